// Reading the raw (UTF-8) names of a native directory, shared by the path
// lookup and the directory listing.
#pragma once

#include <dirent.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace k19::native {

// Calls visit(name) for each name in nativeDir but "." and "..", in no
// particular order, without keeping them; false when the directory cannot be
// opened.
template <typename Visit>
bool ForEachName(const std::string& nativeDir, Visit visit) {
  DIR* dir = opendir(nativeDir.empty() ? "." : nativeDir.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    visit(std::string_view(entry->d_name));
  }
  closedir(dir);
  return true;
}

// The names in nativeDir without "." and "..", in no particular order; false
// when the directory cannot be opened.
bool ReadNames(const std::string& nativeDir, std::vector<std::string>& names);

// Windows-1251 lower case of a whole text, the key of case-insensitive names.
std::string LowerKey(const std::string& cp1251);

}  // namespace k19::native
