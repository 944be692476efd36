// "Export.ini", section "Database".
#include "settings/database_settings.h"

#include "platform/ini_file.h"

namespace k19 {
namespace {

const std::string kSection = "Database";

}  // namespace

DatabaseSettings ReadDatabaseSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  DatabaseSettings s;
  s.LoadDatabase = ini.ReadBool(kSection, "LoadDatabase", false);
  s.DatabaseTarget = ini.ReadString(kSection, "DatabaseTarget", "");
  return s;
}

void WriteDatabaseSettings(const std::string& iniPath, const DatabaseSettings& s) {
  IniFile ini(iniPath);
  const bool present = ini.ReadInteger(kSection, "LoadDatabase", -1) != -1;
  if (!present && !s.LoadDatabase && s.DatabaseTarget.empty()) return;
  ini.WriteBool(kSection, "LoadDatabase", s.LoadDatabase);
  ini.WriteString(kSection, "DatabaseTarget", s.DatabaseTarget);
}

}  // namespace k19
