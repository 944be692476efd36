// Reading the records of an archive file ahead, in blocks of whole records.
#include "run/archive_reader.h"

#include <algorithm>
#include <cstring>

namespace k19 {
namespace {
constexpr size_t kReadAhead = 64 * 1024;
}

ArchiveRead ArchiveReader::Open(const std::string& path) {
  // The open fails while the acquisition program holds the file to append.
  handle_ = fs_.OpenRead(path);
  ahead_.clear();
  aheadStart_ = 0;
  if (handle_ != kNoHandle) return ArchiveRead::Record;
  return fs_.Held(path) ? ArchiveRead::Held : ArchiveRead::Failed;
}

ArchiveRead ArchiveReader::Read(const std::string& path, int64_t index, size_t size,
                                uint8_t* record) {
  if (handle_ == kNoHandle) {
    if (ArchiveRead opened = Open(path); opened != ArchiveRead::Record) return opened;
  }
  const int64_t offset = index * static_cast<int64_t>(size);
  int64_t end = aheadStart_ + static_cast<int64_t>(ahead_.size());
  if (offset < aheadStart_ || offset + static_cast<int64_t>(size) > end) {
    ahead_.resize(kReadAhead - kReadAhead % size);
    const bool sought = fs_.Seek(handle_, offset, SeekFrom::Start) == offset;
    const int64_t n = sought ? fs_.Read(handle_, ahead_.data(), ahead_.size()) : -1;
    if (n < 0) {
      ahead_.clear();
      return ArchiveRead::Failed;
    }
    ahead_.resize(static_cast<size_t>(n));
    aheadStart_ = offset;
    end = offset + n;
  }
  // Fewer bytes than a record: the file ends here.
  if (end - offset < static_cast<int64_t>(size)) return ArchiveRead::End;
  std::memcpy(record, ahead_.data() + (offset - aheadStart_), size);
  return ArchiveRead::Record;
}

void ArchiveReader::Close() {
  if (handle_ != kNoHandle) fs_.Close(handle_);
  handle_ = kNoHandle;
  ahead_.clear();
}

}  // namespace k19
