// "Export.ini", section "Language", and the locale's language.
#include "settings/language_settings.h"

#include <cstring>

#include "platform/ini_file.h"

namespace k19 {
namespace {

const std::string kSection = "Language";

}  // namespace

LanguageSettings ReadLanguageSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  // A missing section or key gives an empty Language, which ChosenLanguage treats as no choice, so
  // the locale decides.
  return LanguageSettings{ini.ReadString(kSection, "Language", "")};
}

void WriteLanguageSettings(const std::string& iniPath, const LanguageSettings& s) {
  IniFile ini(iniPath);
  // "?" is the fallback that marks the key as absent; any stored value, even an empty one, counts
  // as present.
  const bool present = ini.ReadString(kSection, "Language", "?") != "?";
  // Once present, the key is rewritten on every call, so clearing the choice stores an empty value
  // rather than removing the key.
  if (!present && s.Language.empty()) return;
  ini.WriteString(kSection, "Language", s.Language);
}

std::optional<Language> StoredLanguage(const LanguageSettings& s) {
  // Anything LanguageNamed does not recognise, the empty string included, gives nullopt.
  return LanguageNamed(s.Language);
}

Language LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // Null and empty variables are skipped, but the first one that is set decides: LC_ALL "" with
    // LC_MESSAGES "uk_UA.UTF-8" gives Ukrainian.
    if (value == nullptr || *value == '\0') continue;
    if (std::strncmp(value, "uk", 2) == 0) return Language::Ukrainian;
    if (std::strncmp(value, "en", 2) == 0) return Language::English;
    // A set value that is neither "uk…" nor "en…" ends the search here. With LC_MESSAGES "C" and
    // LANG "en_US.UTF-8", the result is Russian, because LANG is never reached.
    return Language::Russian;
  }
  return Language::Russian;
}

Language ChosenLanguage(const LanguageSettings& s, const char* lcAll, const char* lcMessages,
                        const char* lang) {
  // The locale is consulted as the fallback: a stored "en" wins over an LC_ALL of "uk_UA", while
  // an empty or unknown stored value leaves the choice to the locale.
  return StoredLanguage(s).value_or(LocaleLanguage(lcAll, lcMessages, lang));
}

}  // namespace k19
