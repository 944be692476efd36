// The archive file of the current archive, read record by record: opened at the
// first read of a batch of steps, read ahead, closed when the batch ends. A
// read tells the end of the file from a failure, as the output file tells a
// whole line from a lost one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace k19 {

enum class ArchiveRead {
  Record,  // the record was read whole
  End,     // the end of the file, or a trailing partial record (never exported)
  Held,    // the file is there, but another holder keeps it from being opened
  Failed,  // the file has vanished or is no file, or a seek or read failed
};

class ArchiveReader {
 public:
  explicit ArchiveReader(FileSystem& fs) : fs_(fs) {}

  // Reads record `index` of `size` bytes of the archive at path into `record`,
  // opening the file first when it is closed.
  ArchiveRead Read(const std::string& path, int64_t index, size_t size, uint8_t* record);
  bool IsOpen() const { return handle_ != kNoHandle; }
  void Close();

 private:
  ArchiveRead Open(const std::string& path);

  FileSystem& fs_;
  FileHandle handle_ = kNoHandle;
  std::vector<uint8_t> ahead_;
  int64_t aheadStart_ = 0;  // file offset of ahead_[0]
};

}  // namespace k19
