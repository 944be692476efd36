// Windows-1251 paths to native file names. The device base is copied from a
// Windows computer, where names match whatever their case: when a component
// does not exist as spelled, its directory is searched case-insensitively.
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/native_dir.h"

namespace k19 {
namespace {

bool Exists(const std::string& nativePath) {
  struct stat st;
  return lstat(nativePath.c_str(), &st) == 0;
}

// The native name in nativeDir that equals component (Windows-1251) but for
// case; the smallest such name when several differ only in case.
std::optional<std::string> FindIgnoringCase(const std::string& nativeDir,
                                            const std::string& component) {
  const std::string key = native::LowerKey(component);
  // Case pairs of the code page take as many UTF-8 bytes as each other, so a
  // name of another length cannot match: most names are passed over unread.
  const size_t length = Cp1251ToUtf8(component).size();
  std::optional<std::string> found;
  native::ForEachName(nativeDir, [&](std::string_view name) {
    if (name.size() != length) return;
    auto cp = Utf8ToCp1251(name);
    if (!cp || native::LowerKey(*cp) != key) return;
    if (!found || name < *found) found = std::string(name);
  });
  return found;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::string NativePath(const std::string& path) {
  const std::string exact = Cp1251ToUtf8(path);
  if (path.empty() || Exists(exact)) return exact;

  std::string resolved = path.front() == '/' ? "/" : "";
  bool missing = false;  // once a component is absent, nothing below it exists
  const auto parts = SplitComponents(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string name = Cp1251ToUtf8(part);
    if (!missing && part != "." && part != ".." && !Exists(resolved + name)) {
      if (auto match = FindIgnoringCase(resolved, part)) {
        name = *match;
      } else {
        missing = true;
      }
    }
    resolved += name;
    if (i + 1 < parts.size()) resolved += '/';
  }
  if (path.back() == '/' && !parts.empty()) resolved += '/';
  return resolved;
}

}  // namespace k19
