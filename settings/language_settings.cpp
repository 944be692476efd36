// "Export.ini", section "Language", and the locale's language.
#include "settings/language_settings.h"

#include <cstring>

#include "platform/ini_file.h"

namespace k19 {
namespace {

const std::string kSection = "Language";

struct LanguageRow {
  const char* name;
  int code;
};
constexpr LanguageRow kLanguages[] = {{"en", 0}, {"ru", 1}, {"uk", 2}};

}  // namespace

LanguageSettings ReadLanguageSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  return LanguageSettings{ini.ReadString(kSection, "Language", "")};
}

void WriteLanguageSettings(const std::string& iniPath, const LanguageSettings& s) {
  IniFile ini(iniPath);
  const bool present = ini.ReadString(kSection, "Language", "?") != "?";
  if (!present && s.Language.empty()) return;
  ini.WriteString(kSection, "Language", s.Language);
}

std::optional<int> LanguageCode(const std::string& name) {
  for (const LanguageRow& row : kLanguages) {
    if (name == row.name) return row.code;
  }
  return std::nullopt;
}

int LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    if (std::strncmp(value, "uk", 2) == 0) return 2;
    if (std::strncmp(value, "en", 2) == 0) return 0;
    return 1;
  }
  return 1;
}

int ChosenLanguage(const LanguageSettings& s, const char* lcAll, const char* lcMessages,
                   const char* lang) {
  return LanguageCode(s.Language).value_or(LocaleLanguage(lcAll, lcMessages, lang));
}

}  // namespace k19
