// The base directories named in the acquisition program's "NetQV.ini".
#include <algorithm>

#include "devices/device_base.h"
#include "platform/ini_file.h"

namespace k19 {
namespace {

// The file comes from a Windows computer: its separators are backslashes.
std::string WithNativeSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

BaseDirectories ReadNetQV(FileSystem& fs, const std::string& netqvPath) {
  IniFile ini(fs, netqvPath);
  return {WithNativeSeparators(ini.ReadString("Adjustments Main", "PathBazaNet", "")),
          WithNativeSeparators(ini.ReadString("Adjustments Main", "PathBazaLoger", ""))};
}

}  // namespace k19
