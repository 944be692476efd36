// Reading an archive ahead in blocks of whole records; a short read is read
// on until the block is full or the file ends, so that only the file's end
// can end the stream.
#include "archive/archive_stream.h"

#include "archive/archive_kinds.h"

namespace k19 {

std::string ArchivePath(const std::string& deviceDir, const std::string& moduleMark,
                        uint32_t kind) {
  const ArchiveKindInfo& info = KindInfo(kind);
  return deviceDir + (info.v3x ? std::string() : moduleMark) + info.archiveFile;
}

void ArchiveStream::Begin(const std::string& path, uint32_t kind, uint32_t serial) {
  Close();
  path_ = path;
  kind_ = kind;
  serial_ = serial;
  size_ = KindInfo(kind).recordSize;
  tornTail_ = false;
}

// The open fails while the acquisition program holds the file to append.
ArchiveRead ArchiveStream::Open() {
  handle_ = fs_.OpenRead(path_);
  block_.clear();
  blockStart_ = 0;
  if (handle_ != kNoHandle) return ArchiveRead::Record;
  return fs_.Held(path_) ? ArchiveRead::Held : ArchiveRead::Failed;
}

// The block of whole records from `offset`, as far as the file goes.
bool ArchiveStream::Fill(int64_t offset) {
  block_.resize(blockBytes_ - blockBytes_ % size_);
  blockStart_ = offset;
  if (fs_.Seek(handle_, offset, SeekFrom::Start) != offset) {
    block_.clear();
    return false;
  }
  size_t got = 0;
  while (got < block_.size()) {
    const int64_t n = fs_.Read(handle_, block_.data() + got, block_.size() - got);
    if (n < 0) {
      block_.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  block_.resize(got);
  return true;
}

ArchiveRead ArchiveStream::Read(int64_t index, RecordFields& record) {
  const auto size = static_cast<int64_t>(size_);
  const int64_t offset = index * size;
  const bool inBlock = !block_.empty() && offset >= blockStart_ &&
                       offset + size <= blockStart_ + static_cast<int64_t>(block_.size());
  if (!inBlock) {
    if (handle_ == kNoHandle) {
      if (ArchiveRead opened = Open(); opened != ArchiveRead::Record) return opened;
    }
    if (!Fill(offset)) return ArchiveRead::Failed;
    if (letGo_) {
      fs_.Close(handle_);
      handle_ = kNoHandle;
    }
  }
  const int64_t left = blockStart_ + static_cast<int64_t>(block_.size()) - offset;
  // Fewer bytes than a record: the file ends here.
  if (left < size) {
    tornTail_ = left > 0;
    return ArchiveRead::End;
  }
  DecodeWordsInto(kind_, block_.data() + (offset - blockStart_), serial_, record);
  return ArchiveRead::Record;
}

void ArchiveStream::Close() {
  if (handle_ != kNoHandle) fs_.Close(handle_);
  handle_ = kNoHandle;
  block_.clear();
}

}  // namespace k19
