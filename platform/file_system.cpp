// The real file system: Windows-1251 paths, listings in a stable order with
// the attribute values of the acquisition computer, and opens that share
// nothing (an exclusive advisory lock stands in for Windows' share mode).
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/cp1251.h"
#include "platform/native_dir.h"

namespace k19 {
namespace {

bool StatPath(const std::string& path, struct stat& st) {
  return stat(NativePath(path).c_str(), &st) == 0;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

uint32_t AttributesOf(const std::string& nativeFile, const std::string& name) {
  struct stat st;
  bool isDir = stat(nativeFile.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  uint32_t attributes = isDir ? kAttrDirectory : kAttrArchive;
  if (!name.empty() && name.front() == '.') attributes |= kAttrHidden;
  return attributes;
}

bool ByNameIgnoringCase(const DirEntry& a, const DirEntry& b) {
  const std::string ka = native::LowerKey(a.name);
  const std::string kb = native::LowerKey(b.name);
  // Compared as unsigned bytes so that Cyrillic sorts after Latin.
  auto less = [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  };
  if (ka != kb)
    return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(), less);
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      less);
}

// Takes the lock that makes an open exclusive; closes fd when another holder has it.
FileHandle Locked(int fd) {
  if (fd < 0) return kNoHandle;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return kNoHandle;
  }
  return fd;
}

FileHandle OpenExisting(const std::string& path, int flags) {
  int fd = open(NativePath(path).c_str(), flags | O_CLOEXEC);
  if (fd < 0) return kNoHandle;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return kNoHandle;
  }
  return Locked(fd);
}

}  // namespace

std::optional<std::string> FileSystem::ReadWhole(const std::string& path) {
  const FileHandle h = OpenRead(path);
  if (h == kNoHandle) return std::nullopt;
  std::string text;
  char chunk[4096];
  int64_t n;
  while ((n = Read(h, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
  Close(h);
  if (n < 0) return std::nullopt;
  return text;
}

bool NativeFileSystem::FileExists(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool NativeFileSystem::DirectoryExists(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::vector<DirEntry> NativeFileSystem::ListDirectory(const std::string& dir) {
  const std::string nativeDir = WithoutTrailingSlash(NativePath(dir));
  std::vector<std::string> names;
  if (!DirectoryExists(dir) || !native::ReadNames(nativeDir, names)) return {};
  std::vector<DirEntry> entries;
  for (const std::string& name : names) {
    auto cp = Utf8ToCp1251(name);
    if (!cp) continue;  // reported by PassedOverNames
    entries.push_back({*cp, AttributesOf(nativeDir + "/" + name, name)});
  }
  std::sort(entries.begin(), entries.end(), ByNameIgnoringCase);
  entries.insert(entries.begin(),
                 {{".", kAttrDirectory | kAttrHidden}, {"..", kAttrDirectory | kAttrHidden}});
  return entries;
}

std::vector<std::string> NativeFileSystem::PassedOverNames(const std::string& dir) {
  std::vector<std::string> names;
  native::ReadNames(WithoutTrailingSlash(NativePath(dir)), names);
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    if (!Utf8ToCp1251(name)) shown.push_back(W(name));
  }
  std::sort(shown.begin(), shown.end());
  return shown;
}

std::optional<std::string> NativeFileSystem::ReadWhole(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

FileHandle NativeFileSystem::Create(const std::string& path) {
  // Truncated only once the lock is held, so a file in use is left whole.
  FileHandle h = Locked(open(NativePath(path).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666));
  if (h != kNoHandle && ftruncate(h, 0) != 0) {
    close(h);
    return kNoHandle;
  }
  return h;
}

FileHandle NativeFileSystem::OpenRead(const std::string& path) {
  return OpenExisting(path, O_RDONLY);
}

FileHandle NativeFileSystem::OpenWrite(const std::string& path) {
  return OpenExisting(path, O_WRONLY);
}

int64_t NativeFileSystem::Seek(FileHandle h, int64_t offset, SeekFrom from) {
  if (h < 0) return -1;
  off_t pos = lseek(h, offset, from == SeekFrom::Start ? SEEK_SET : SEEK_END);
  return pos < 0 ? -1 : static_cast<int64_t>(pos);
}

int64_t NativeFileSystem::Read(FileHandle h, void* buffer, size_t count) {
  if (h < 0) return -1;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(h, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? static_cast<int64_t>(done) : -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t NativeFileSystem::Write(FileHandle h, const void* buffer, size_t count) {
  if (h < 0) return -1;
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(h, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<int64_t>(done) : -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

void NativeFileSystem::Close(FileHandle h) {
  if (h >= 0) close(h);
}

bool NativeFileSystem::Sync(FileHandle h) { return h >= 0 && fsync(h) == 0; }

bool NativeFileSystem::SyncDirectory(const std::string& dir) {
  int fd = open(NativePath(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

bool NativeFileSystem::Delete(const std::string& path) {
  FileHandle h = OpenExisting(path, O_RDONLY);  // refused while someone holds it
  if (h == kNoHandle) return false;
  bool deleted = unlink(NativePath(path).c_str()) == 0;
  close(h);
  return deleted;
}

bool NativeFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string nativeFrom = NativePath(from);
  const std::string nativeTo = NativePath(to);
  struct stat st;
  if (nativeTo != nativeFrom && lstat(nativeTo.c_str(), &st) == 0) return false;
  FileHandle h = OpenExisting(from, O_RDONLY);
  if (h == kNoHandle) return false;
  bool renamed = rename(nativeFrom.c_str(), nativeTo.c_str()) == 0;
  close(h);
  return renamed;
}

bool NativeFileSystem::LockDirectory(const std::string& dir, FileHandle& lock) {
  lock = kNoHandle;
  int fd = open(NativePath(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing to hold; the export's own checks speak
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  lock = fd;
  return true;
}

}  // namespace k19
