// The language of the message lines and of the event texts: the catalogue's
// three, in the order of its text columns (en, ru, uk), which the values index.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace k19 {

enum class Language { English = 0, Russian = 1, Ukrainian = 2 };

// The described texts are Russian: without a choice the outputs stay theirs.
constexpr Language kDefaultLanguage = Language::Russian;

constexpr bool IsLanguage(Language language) {
  return language == Language::English || language == Language::Russian ||
         language == Language::Ukrainian;
}

// The column of a table of three texts; a value cast from outside the three
// reads the default's.
constexpr size_t LanguageIndex(Language language) {
  return static_cast<size_t>(IsLanguage(language) ? language : kDefaultLanguage);
}

// "en", "ru", "uk" as the command line, Export.ini and the databases name them;
// any other name (another case, a blank, a region) is none of them.
std::optional<Language> LanguageNamed(std::string_view name);
// The name of a language; "" for a value outside the three.
const char* LanguageName(Language language);

}  // namespace k19
