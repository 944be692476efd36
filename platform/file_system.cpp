// The real file system: Windows-1251 paths, listings in a stable order with
// the attribute values of the acquisition computer, and advisory locks that
// stand in for Windows' share modes (readers share, a writer holds alone).
// Only regular files are opened, and never with a blocking open: a FIFO or a
// device in a base must not hang a run.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

// Takes the advisory lock `mode` (LOCK_SH, LOCK_EX); closes fd when another
// holder's lock stands in the way.
FileHandle Locked(int fd, int mode) {
  if (fd < 0) return kNoHandle;
  if (flock(fd, mode | LOCK_NB) != 0) {
    close(fd);
    return kNoHandle;
  }
  return fd;
}

// Opens without waiting (a FIFO without a writer would block a plain open) and
// keeps the descriptor only for a regular file, then in blocking mode again.
int OpenRegular(const std::string& nativePath, int flags, mode_t mode = 0) {
  int fd = open(nativePath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

FileHandle OpenExisting(const std::string& path, int flags, int lockMode) {
  return Locked(OpenRegular(NativePath(path), flags), lockMode);
}

// Takes the lock file at nativeFile (made when `create`). It is opened without
// following a link, so that no file is ever made outside the directory through
// one, and without waiting, so that a FIFO there cannot hang the start; only a
// regular file is taken.
DirectoryLock TakeLockFile(const std::string& nativeFile, bool create) {
  using State = DirectoryLock::State;
  const int fd = open(
      nativeFile.c_str(),
      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  struct stat st;
  if (fd < 0) {
    const int error = errno;
    // A link, a directory or a socket there says "no regular file" better than errno.
    const bool other = lstat(nativeFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    return {State::Unusable, kNoHandle, other ? 0 : error};
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return {State::Unusable, kNoHandle, 0};
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return {State::Busy, kNoHandle, 0};
  }
  return {State::Held, fd, 0};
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

bool NativeFileSystem::PathExists(const std::string& path) {
  struct stat st;
  // A link that loops still names something there: opening it is the fault.
  return StatPath(path, st) || errno == ELOOP;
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
  const int fd = OpenRegular(NativePath(path), O_RDONLY);  // no lock, as the profile API
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[4096];
  int64_t n;
  while ((n = Read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
  close(fd);
  if (n < 0) return std::nullopt;
  return text;
}

FileHandle NativeFileSystem::Create(const std::string& path) {
  // Truncated only once the lock is held, so a file in use is left whole.
  FileHandle h = Locked(OpenRegular(NativePath(path), O_CREAT | O_WRONLY, 0666), LOCK_EX);
  if (h != kNoHandle && ftruncate(h, 0) != 0) {
    close(h);
    return kNoHandle;
  }
  return h;
}

FileHandle NativeFileSystem::OpenRead(const std::string& path) {
  return OpenExisting(path, O_RDONLY, LOCK_SH);
}

FileHandle NativeFileSystem::OpenWrite(const std::string& path) {
  return OpenExisting(path, O_WRONLY, LOCK_EX);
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
  FileHandle h = OpenExisting(path, O_RDONLY, LOCK_EX);  // refused while someone holds it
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
  FileHandle h = OpenExisting(from, O_RDONLY, LOCK_EX);
  if (h == kNoHandle) return false;
  bool renamed = rename(nativeFrom.c_str(), nativeTo.c_str()) == 0;
  close(h);
  return renamed;
}

bool NativeFileSystem::Held(const std::string& path) {
  // Only a holder's lock stood in the way when the file opens without taking one.
  const int fd = OpenRegular(NativePath(path), O_RDONLY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

DirectoryLock NativeFileSystem::LockDirectory(const std::string& dir) {
  using State = DirectoryLock::State;
  const std::string nativeDir = WithoutTrailingSlash(NativePath(dir));
  const std::string lockFile = nativeDir + "/" + kDirectoryLockName;
  const int fd = open(nativeDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Writable but not readable: the lock file inside stands for the directory,
  // and a run that cannot take it cannot tell whether another export runs.
  if (fd < 0 && errno == EACCES) return TakeLockFile(lockFile, true);
  if (fd < 0) return {};  // nothing to hold; the export's own checks speak
  DirectoryLock lock = TakeLockFile(lockFile, false);
  // With no lock file, or none that any export could take, the directory
  // itself is held. A lock file that others may open but this run cannot
  // (another user's, mode 600) refuses the run: holding the directory then
  // would not keep out an export that holds the file.
  const bool noLockFile =
      lock.state == State::Unusable && (lock.error == ENOENT || lock.error == 0);
  if (!noLockFile) {
    close(fd);
    return lock;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return {State::Busy, kNoHandle, 0};
  }
  return {State::Held, fd, 0};
}

}  // namespace k19
