// The database load of the window, kept in "Export.ini" in a section of its
// own so that the operator's section stays as it is.
#pragma once

#include <string>

namespace k19 {

struct DatabaseSettings {
  bool LoadDatabase = false;
  std::string DatabaseTarget;  // Windows-1251, like every value of the file
};

DatabaseSettings ReadDatabaseSettings(const std::string& iniPath);
// Writes nothing while the section is absent and the settings are the
// defaults, so that a window that never loaded a database leaves the file as
// it always was. A target with a CR, LF or NUL is not written: the stored one
// stays.
void WriteDatabaseSettings(const std::string& iniPath, const DatabaseSettings& s);

}  // namespace k19
