// Lines appended to an output file, collected while a batch of steps runs and
// written in one go; a short write says how many whole lines reached the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace k19 {

class OutputFile {
 public:
  explicit OutputFile(FileSystem& fs) : fs_(fs) {}
  ~OutputFile() { Flush(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Appends line + CR LF. False when the file cannot be opened for appending.
  bool Append(const std::string& path, std::string_view line);
  // Writes what was collected and closes the file. Returns the number of
  // collected lines that did not reach the file whole (0 on success).
  int Flush();
  bool Pending() const { return lines_ > 0; }
  bool Full() const { return buffer_.size() >= kFlushAt; }

  static constexpr size_t kFlushAt = 256 * 1024;

 private:
  bool Open(const std::string& path);

  FileSystem& fs_;
  std::string path_;
  FileHandle handle_ = kNoHandle;
  std::string buffer_;
  int lines_ = 0;
};

}  // namespace k19
