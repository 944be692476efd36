// Collected output lines, written at the end of a batch or when enough piled up.
#include "output/output_file.h"

#include <algorithm>

namespace k19 {

bool OutputFile::Open(const std::string& path) {
  if (handle_ != kNoHandle) return true;
  handle_ = fs_.OpenWrite(path);
  if (handle_ == kNoHandle || fs_.Seek(handle_, 0, SeekFrom::End) < 0) {
    if (handle_ != kNoHandle) fs_.Close(handle_);
    handle_ = kNoHandle;
    return false;
  }
  path_ = path;
  return true;
}

bool OutputFile::Append(const std::string& path, std::string_view line) {
  if (!Open(path)) return false;
  buffer_ += line;
  buffer_ += "\r\n";
  ++lines_;
  return true;
}

int OutputFile::Flush() {
  int lost = 0;
  if (handle_ != kNoHandle && !buffer_.empty()) {
    int64_t written = fs_.Write(handle_, buffer_.data(), buffer_.size());
    if (written < static_cast<int64_t>(buffer_.size())) {
      size_t whole = written > 0 ? static_cast<size_t>(written) : 0;
      // Lines whose CR LF reached the file are whole.
      int reached = static_cast<int>(
          std::count(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(whole), '\n'));
      lost = lines_ - reached;
    }
  }
  if (handle_ != kNoHandle) fs_.Close(handle_);
  handle_ = kNoHandle;
  buffer_.clear();
  lines_ = 0;
  return lost;
}

}  // namespace k19
