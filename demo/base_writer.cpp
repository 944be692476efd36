// Registry and configuration files of a device base, written as the
// acquisition program would (Windows-1251 INI files).
#include "demo/base_writer.h"

#include <filesystem>
#include <system_error>

#include "platform/cp1251.h"
#include "platform/ini_file.h"

namespace k19 {
namespace {

// Joins with exactly one '/': "a" and "a/" both give "a/file", an empty dir gives the bare file
// name, and an empty file yields the directory with a trailing '/'.
std::string InDirectory(const std::string& dir, const char* file) {
  return dir + (dir.empty() || dir.back() == '/' ? "" : "/") + file;
}

}  // namespace

bool MakeDirectories(const std::string& dir) {
  // The Windows-1251 path becomes UTF-8 for the native file system.
  const std::filesystem::path native(Cp1251ToUtf8(dir));
  std::error_code error;
  // Errors are ignored here; the result comes from is_directory, so a directory that already
  // existed also gives true.
  std::filesystem::create_directories(native, error);
  return std::filesystem::is_directory(native, error);
}

std::string MakeDeviceDirectory(const std::string& base, const std::string& name) {
  // The result of MakeDirectories is not returned; callers get the path either way and see a
  // failure only when writing into it.
  std::string dir = InDirectory(base, "") + name + "/";
  MakeDirectories(dir);
  return dir;
}

void WriteNetQV(const std::string& path, const std::string& netDir, const std::string& logerDir) {
  const size_t slash = path.rfind('/');
  // Only a path with a '/' gets its directory created; a bare file name goes to the current
  // directory.
  if (slash != std::string::npos) MakeDirectories(path.substr(0, slash + 1));
  IniFile ini(path);
  ini.WriteString("Adjustments Main", "PathBazaNet", netDir);
  ini.WriteString("Adjustments Main", "PathBazaLoger", logerDir);
}

void WriteDeviceReestr(const std::string& dir, int32_t serial, int32_t type,
                       const std::string& userDateRead, int32_t modules,
                       const std::string& nameFirm) {
  MakeDirectories(dir);
  // Same DeviceInfo keys as WriteK19Reestr except AllModulesCounter, and no UserInfo section.
  IniFile ini(InDirectory(dir, "DeviceReestr.ini"));
  ini.WriteInteger("DeviceInfo", "SerialDevice", serial);
  ini.WriteInteger("DeviceInfo", "TypeDevice", type);
  ini.WriteString("DeviceInfo", "UserDateRead", userDateRead);
  ini.WriteInteger("DeviceInfo", "AllModulesCounter", modules);
  ini.WriteString("DeviceInfo", "NameFirm", nameFirm);
}

void WriteK19Reestr(const std::string& dir, int32_t serial, int32_t type,
                    const std::string& userDateRead, const std::string& nameFirm,
                    const std::string& nameId) {
  MakeDirectories(dir);
  IniFile ini(InDirectory(dir, "K19Reestr.ini"));
  ini.WriteInteger("DeviceInfo", "SerialDevice", serial);
  ini.WriteInteger("DeviceInfo", "TypeDevice", type);
  ini.WriteString("DeviceInfo", "UserDateRead", userDateRead);
  ini.WriteString("DeviceInfo", "NameFirm", nameFirm);
  // NameID is the only key outside DeviceInfo; for a device described by this file alone it takes
  // the place of a module's ModuleReestr.ini.
  ini.WriteString("UserInfo", "NameID", nameId);
}

void WriteModuleReestr(const std::string& moduleDir, const std::string& nameId) {
  MakeDirectories(moduleDir);
  // moduleDir has no trailing '/', so InDirectory adds one: "K19_1200/#0" gives
  // "K19_1200/#0/ModuleReestr.ini".
  IniFile ini(InDirectory(moduleDir, "ModuleReestr.ini"));
  ini.WriteString("UserInfo", "NameID", nameId);
}

}  // namespace k19
