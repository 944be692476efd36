// The rule that puts the settings beside the program or in the user's
// configuration directory (ProgramDirectory in file_system.h applies it).
#pragma once

#include <string>

namespace k19 {

// True for the root directory and a directory under /usr, /bin, /sbin,
// /lib…, /opt or /etc.
bool IsSystemDirectory(const std::string& nativeDir);

// True when the settings live in the executable's directory nativeExeDir
// (ending with '/'): it is writable, no system directory, and has a
// Windows-1251 name.
bool SettingsBesideProgram(const std::string& nativeExeDir);

// $XDG_CONFIG_HOME (default ~/.config) + "/k19export/", made when missing;
// Windows-1251.
std::string UserSettingsDirectory();

}  // namespace k19
