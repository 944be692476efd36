// A file layer held in memory, for fuzzing and tests: the same contract as the
// native one (readers share, a writer holds alone, Rename refusing an existing
// target, listings in case-insensitive order), and no disk touched.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace k19 {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  // Paths are made absolute and plain ("//", "." and ".." resolved), so that a
  // caller can tell where a crafted path really lands; "" stays "" and names
  // nothing.
  static std::string Normal(const std::string& path);

  // Setting up: a file (its parent directories made too) and a directory.
  void AddFile(const std::string& path, std::vector<uint8_t> bytes);
  void AddFile(const std::string& path, const std::string& bytes);
  void AddDirectory(const std::string& path);
  // Removes a directory and everything below it.
  void RemoveDirectory(const std::string& path);

  // Inspecting: every file by its normal path, and the handles still open.
  const std::map<std::string, std::vector<uint8_t>>& Files() const { return files_; }
  size_t OpenHandles() const { return handles_.size(); }

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  std::vector<DirEntry> ListDirectory(const std::string& dir) override;
  std::optional<std::string> ReadWhole(const std::string& path) override;
  FileHandle Create(const std::string& path) override;
  FileHandle OpenRead(const std::string& path) override;
  FileHandle OpenWrite(const std::string& path) override;
  int64_t Seek(FileHandle h, int64_t offset, SeekFrom from) override;
  int64_t Read(FileHandle h, void* buffer, size_t count) override;
  int64_t Write(FileHandle h, const void* buffer, size_t count) override;
  void Close(FileHandle h) override;
  bool Delete(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;

 private:
  struct Open {
    std::string path;
    int64_t position = 0;
    bool writable = false;
  };
  bool InUse(const std::string& normal) const;
  bool HeldByWriter(const std::string& normal) const;
  FileHandle OpenHandle(const std::string& normal, bool writable);
  Open* Handle(FileHandle h);

  std::map<std::string, std::vector<uint8_t>> files_;
  std::set<std::string> directories_;
  std::map<FileHandle, Open> handles_;
  FileHandle nextHandle_ = 3;
};

}  // namespace k19
