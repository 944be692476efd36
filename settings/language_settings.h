// The language of the window and of the event texts, kept in "Export.ini" in a
// section of its own; without a choice the locale's messages language holds.
#pragma once

#include <optional>
#include <string>

namespace k19 {

struct LanguageSettings {
  std::string Language;  // "ru", "uk", "en"; empty: the locale's
};

LanguageSettings ReadLanguageSettings(const std::string& iniPath);
// Writes nothing while the section is absent and no language was chosen.
void WriteLanguageSettings(const std::string& iniPath, const LanguageSettings& s);

// The catalogue's code of a language name (0 English, 1 Russian, 2 Ukrainian).
std::optional<int> LanguageCode(const std::string& name);

// The language of the locale's messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty; "uk…" Ukrainian, "en…" English, anything
// else (Russian, C, another language) Russian, the program's own.
int LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// The language in effect: the chosen one, else the locale's.
int ChosenLanguage(const LanguageSettings& s, const char* lcAll, const char* lcMessages,
                   const char* lang);

}  // namespace k19
