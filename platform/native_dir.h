// Reading the raw (UTF-8) names of a native directory, shared by the path
// lookup and the directory listing.
#pragma once

#include <string>
#include <vector>

namespace k19::native {

// The names in nativeDir without "." and "..", in no particular order; false
// when the directory cannot be opened.
bool ReadNames(const std::string& nativeDir, std::vector<std::string>& names);

// Windows-1251 lower case of a whole text, the key of case-insensitive names.
std::string LowerKey(const std::string& cp1251);

}  // namespace k19::native
