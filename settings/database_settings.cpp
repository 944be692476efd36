// "Export.ini", section "Database".
#include "settings/database_settings.h"

#include "platform/cp1251.h"
#include "platform/ini_file.h"

namespace k19 {
namespace {

const std::string kSection = "Database";

}  // namespace

DatabaseSettings ReadDatabaseSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  DatabaseSettings s;
  // A missing section or key gives false and an empty target, the same values as a default
  // DatabaseSettings.
  s.LoadDatabase = ini.ReadBool(kSection, "LoadDatabase", false);
  s.DatabaseTarget = ini.ReadString(kSection, "DatabaseTarget", "");
  return s;
}

void WriteDatabaseSettings(const std::string& iniPath, const DatabaseSettings& s) {
  IniFile ini(iniPath);
  // The key is read as an integer with -1 as the fallback, so -1 means the key, and with it the
  // section, is not in the file yet.
  const bool present = ini.ReadInteger(kSection, "LoadDatabase", -1) != -1;
  // Once the section exists, it is rewritten on every call, even when the values return to the
  // defaults.
  if (!present && !s.LoadDatabase && s.DatabaseTarget.empty()) return;
  ini.WriteBool(kSection, "LoadDatabase", s.LoadDatabase);
  ini.WriteString(kSection, "DatabaseTarget", s.DatabaseTarget);
}

std::string DatabaseTargetOrDefault(const std::string& target, const std::string& settingsDir) {
  constexpr const char* kBlanks = " \t\r\n\v\f";
  const size_t first = target.find_first_not_of(kBlanks);
  // An empty or all-blank target falls back to the settings directory, converted from Windows-1251
  // to UTF-8, followed by "archive.db".
  if (first == std::string::npos) return Cp1251ToUtf8(settingsDir) + "archive.db";
  // Length is last minus first plus one, so "  /srv/a.db\n" becomes "/srv/a.db"; blanks inside the
  // path are kept.
  return target.substr(first, target.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace k19
