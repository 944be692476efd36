// The file operations the exporter needs, behind an interface so that a test
// can make the 3rd write fail or an open refuse. Paths are Windows-1251 texts
// with '/' separators; NativeFileSystem converts them to UTF-8 file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace k19 {

using FileHandle = int;
constexpr FileHandle kNoHandle = -1;

enum class SeekFrom { Start, End };

// Attribute values as the acquisition computer's file system reports them.
constexpr uint32_t kAttrHidden = 2;
constexpr uint32_t kAttrDirectory = 16;
constexpr uint32_t kAttrArchive = 32;

struct DirEntry {
  std::string name;  // Windows-1251
  uint32_t attributes;
  bool operator==(const DirEntry&) const = default;
};

// The file that stands for an export directory when the directory cannot be
// read (write and search only). Once it exists, every export takes it, so that
// the exports of users who can and cannot read the directory exclude each other.
constexpr char kDirectoryLockName[] = ".k19export.lock";

// What LockDirectory found.
struct DirectoryLock {
  enum class State {
    Held,      // the export may go on; nothing was taken when handle is kNoHandle
               // (a layer without locks, or no such directory)
    Busy,      // another export holds it
    Unusable,  // the lock file is there but cannot be taken
  };
  State state = State::Held;
  FileHandle handle = kNoHandle;
  // Unusable: the errno of opening the lock file; 0 when it is no regular file.
  int error = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool FileExists(const std::string& path) = 0;
  virtual bool DirectoryExists(const std::string& path) = 0;
  // Anything at path: a file, a directory, a link that loops. An archive named
  // there that is no readable file is an open fault, not a missing archive.
  virtual bool PathExists(const std::string& path) {
    return FileExists(path) || DirectoryExists(path);
  }
  // "." and ".." first, then the entries sorted by name case-insensitively.
  // A plain directory is exactly kAttrDirectory; a dot-name gets kAttrHidden
  // too; a file gets kAttrArchive. Names with no Windows-1251 form are passed over.
  virtual std::vector<DirEntry> ListDirectory(const std::string& dir) = 0;
  // The names of dir that ListDirectory passes over, each with '?' for what
  // Windows-1251 cannot show, so that the caller can say so.
  virtual std::vector<std::string> PassedOverNames(const std::string& /*dir*/) { return {}; }

  // The whole of a small file, read at once and without taking the lock, as the
  // profile API reads an INI file; nullopt when it cannot be read or is no
  // regular file.
  virtual std::optional<std::string> ReadWhole(const std::string& path);

  // Create or truncate, opened for writing.
  virtual FileHandle Create(const std::string& path) = 0;
  // Open an existing regular file for reading, shared with other readers:
  // kNoHandle while a writer holds it, when it does not exist or is no
  // regular file (a FIFO, socket, device or directory).
  virtual FileHandle OpenRead(const std::string& path) = 0;
  // The same for writing, sharing nothing: kNoHandle while anyone holds it.
  virtual FileHandle OpenWrite(const std::string& path) = 0;
  // The new position from the start, or -1.
  virtual int64_t Seek(FileHandle h, int64_t offset, SeekFrom from) = 0;
  // Bytes read or written (fewer at the end or on failure; -1 on failure).
  virtual int64_t Read(FileHandle h, void* buffer, size_t count) = 0;
  virtual int64_t Write(FileHandle h, const void* buffer, size_t count) = 0;
  virtual void Close(FileHandle h) = 0;
  // Puts what was written to h on the disk (fsync); false when it could not.
  virtual bool Sync(FileHandle /*h*/) { return true; }
  // Puts the names of dir (a rename, a new file) on the disk.
  virtual bool SyncDirectory(const std::string& /*dir*/) { return true; }
  // Both fail while another holder has the file open; Rename fails when the
  // target exists, as on the acquisition computer.
  virtual bool Delete(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;

  // Holds the directory dir for one export until the lock's handle is closed,
  // so that two exports do not write the same files at once. A directory that
  // may be written but not read is held through its lock file
  // (kDirectoryLockName), and so is every directory where that file is; a
  // lock file there that this run cannot take makes the lock Unusable, unless
  // no export could take it and the directory can be held instead.
  virtual DirectoryLock LockDirectory(const std::string& /*dir*/) { return {}; }
  // After OpenRead failed: true when path is a regular file that opens but for
  // the lock of another holder (who may have let go since), so that a later
  // try may open it. A layer that cannot tell says so of every file there.
  virtual bool Held(const std::string& path) { return FileExists(path); }
  // A file system of the same files for another thread to read from alone;
  // nullptr when this layer cannot be shared so.
  virtual std::unique_ptr<FileSystem> ForAnotherThread() const { return nullptr; }
};

// The real file system. Methods are virtual so that a test can derive and fail
// one of them. When an exact name does not exist, each path component is looked
// up case-insensitively in its directory (a base copied from the acquisition
// computer keeps its Windows spelling).
class NativeFileSystem : public FileSystem {
 public:
  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  std::vector<DirEntry> ListDirectory(const std::string& dir) override;
  std::vector<std::string> PassedOverNames(const std::string& dir) override;
  std::optional<std::string> ReadWhole(const std::string& path) override;
  FileHandle Create(const std::string& path) override;
  FileHandle OpenRead(const std::string& path) override;
  FileHandle OpenWrite(const std::string& path) override;
  int64_t Seek(FileHandle h, int64_t offset, SeekFrom from) override;
  int64_t Read(FileHandle h, void* buffer, size_t count) override;
  int64_t Write(FileHandle h, const void* buffer, size_t count) override;
  void Close(FileHandle h) override;
  bool Sync(FileHandle h) override;
  bool SyncDirectory(const std::string& dir) override;
  bool Delete(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  DirectoryLock LockDirectory(const std::string& dir) override;
  bool Held(const std::string& path) override;
  std::unique_ptr<FileSystem> ForAnotherThread() const override {
    return std::make_unique<NativeFileSystem>();
  }
};

// The native (UTF-8) file name of a Windows-1251 path, with the case-insensitive
// fallback applied to every component that does not exist exactly.
std::string NativePath(const std::string& path);

// Where "Export.ini" and "select.dat" live, ending with '/': $K19EXPORT_HOME
// when set; else the executable's directory when writable and no system
// directory (SettingsBesideProgram); else
// $XDG_CONFIG_HOME (default ~/.config) + "/k19export/" (created).
std::string ProgramDirectory();

// The user's home directory + '/', Windows-1251.
std::string HomeDirectory();

}  // namespace k19
