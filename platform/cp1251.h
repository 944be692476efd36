// Windows-1251 text: the code page of every text the system defines or stores
// (the acquisition program and the device base were written on Russian Windows).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k19 {

// Each byte becomes its Unicode character, encoded as UTF-8. 0x98 (unassigned
// in Windows-1251) maps to U+FFFD so that every byte yields a visible character.
std::string Cp1251ToUtf8(std::string_view cp1251);

// nullopt when the text is not valid UTF-8 or holds a character that has no
// Windows-1251 form.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

// For the program's own literals, written in the source as readable UTF-8:
// W("Экспорт") is the Windows-1251 text. A literal must be fully convertible
// (checked by the tests); an unconvertible character becomes '?'.
std::string W(std::string_view utf8);

// Lower case of one Windows-1251 byte (Latin and Cyrillic letters), for the
// case-insensitive file name match.
char Cp1251ToLower(char c);

}  // namespace k19
