// Raw directory reading for the file system layer.
#include "platform/native_dir.h"

#include "platform/cp1251.h"

namespace k19::native {

bool ReadNames(const std::string& nativeDir, std::vector<std::string>& names) {
  return ForEachName(nativeDir, [&](std::string_view name) { names.emplace_back(name); });
}

std::string LowerKey(const std::string& cp1251) {
  std::string key = cp1251;
  for (char& c : key) c = Cp1251ToLower(c);
  return key;
}

}  // namespace k19::native
