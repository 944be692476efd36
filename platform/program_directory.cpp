// Where the program keeps "Export.ini" and "select.dat", and the user's home.
#include "platform/program_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/cp1251.h"
#include "platform/file_system.h"

namespace k19 {
namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void MakeDirectories(const std::string& nativeDir) {
  for (size_t slash = nativeDir.find('/', 1); slash != std::string::npos;
       slash = nativeDir.find('/', slash + 1)) {
    mkdir(nativeDir.substr(0, slash).c_str(), 0777);
  }
  mkdir(nativeDir.c_str(), 0777);
}

std::string ExecutableDirectory() {
  std::string exe(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  if (n <= 0) return "";
  exe.resize(static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::string NativeHome() {
  std::string home = Env("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return home;
}

// Program paths are Windows-1251; a directory without that form is written
// with '?' (it cannot be named faithfully, and the program must still start).
std::string ToProgramText(const std::string& nativeDir) {
  if (auto cp = Utf8ToCp1251(nativeDir)) return *cp;
  return W(nativeDir);
}

// Directories that the system's packages own: settings never go there, even
// for root, who may write anywhere (and an `apt-get remove` would leave them).
constexpr const char* kSystemDirectories[] = {"/usr/",   "/bin/",    "/sbin/", "/lib/", "/lib32/",
                                              "/lib64/", "/libx32/", "/opt/",  "/etc/"};

}  // namespace

bool IsSystemDirectory(const std::string& nativeDir) {
  const std::string dir = WithSlash(nativeDir);
  // The root itself: a program copied there and run as root would leave its
  // files among the system's top directories. Matched exactly, as every
  // directory lies under it.
  if (dir == "/") return true;
  for (const char* system : kSystemDirectories) {
    if (dir.rfind(system, 0) == 0) return true;
  }
  return false;
}

bool SettingsBesideProgram(const std::string& nativeExeDir) {
  return !nativeExeDir.empty() && !IsSystemDirectory(nativeExeDir) &&
         access(nativeExeDir.c_str(), W_OK) == 0 && Utf8ToCp1251(nativeExeDir).has_value();
}

std::string ProgramDirectory() {
  if (std::string home = Env("K19EXPORT_HOME"); !home.empty()) {
    home = WithSlash(home);
    MakeDirectories(home);
    return ToProgramText(home);
  }
  if (std::string exeDir = ExecutableDirectory(); SettingsBesideProgram(exeDir)) {
    return *Utf8ToCp1251(exeDir);
  }
  return UserSettingsDirectory();
}

std::string UserSettingsDirectory() {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = NativeHome() + "/.config";
  std::string dir = WithSlash(config) + "k19export/";
  MakeDirectories(dir);
  return ToProgramText(dir);
}

std::string HomeDirectory() { return ToProgramText(WithSlash(NativeHome())); }

}  // namespace k19
