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

// The database a run loads into: `target` (UTF-8) without the blanks around
// it, or, when that leaves nothing, "archive.db" in `settingsDir` (Windows-1251,
// ends with '/'), beside "Export.ini": for the window and the command line alike.
std::string DatabaseTargetOrDefault(const std::string& target, const std::string& settingsDir);

}  // namespace k19
