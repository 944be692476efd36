// The language of the window and of the event texts, kept in "Export.ini" in a
// section of its own; without a choice the locale's messages language holds.
#pragma once

#include <optional>
#include <string>

#include "values/language.h"

namespace k19 {

struct LanguageSettings {
  std::string Language;  // "ru", "uk", "en"; empty: the locale's
};

LanguageSettings ReadLanguageSettings(const std::string& iniPath);
// Writes nothing while the section is absent and no language was chosen.
void WriteLanguageSettings(const std::string& iniPath, const LanguageSettings& s);

// The language the section names; nullopt when it names none of the three.
std::optional<Language> StoredLanguage(const LanguageSettings& s);

// The language of the locale's messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty; "uk…" Ukrainian, "en…" English, anything
// else (Russian, C, another language) Russian, the program's own.
Language LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// The language in effect: the chosen one, else the locale's.
Language ChosenLanguage(const LanguageSettings& s, const char* lcAll, const char* lcMessages,
                        const char* lang);

}  // namespace k19
