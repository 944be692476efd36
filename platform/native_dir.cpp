// Raw directory reading for the file system layer.
#include "platform/native_dir.h"

#include <dirent.h>

#include <cstring>

#include "platform/cp1251.h"

namespace k19::native {

bool ReadNames(const std::string& nativeDir, std::vector<std::string>& names) {
  DIR* dir = opendir(nativeDir.empty() ? "." : nativeDir.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return true;
}

std::string LowerKey(const std::string& cp1251) {
  std::string key = cp1251;
  for (char& c : key) c = Cp1251ToLower(c);
  return key;
}

}  // namespace k19::native
