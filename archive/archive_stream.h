// One archive file as a stream of records: the one reader of the export, the
// data check and the charts. It finds the file of a device module (one rule
// for both layouts), opens it under the shared lock without waiting, reads it
// in blocks of whole records, tells a held file, a failed read and a torn last
// record apart, and decodes each record once.
//
//   ArchiveStream stream(fs);
//   stream.Begin(ArchivePath(dir, "#0", kind), kind, serial);
//   RecordFields r;
//   for (int64_t i = 0; stream.Read(i, r) == ArchiveRead::Record; ++i)
//     if (range.Contains(r.deviceSeconds)) ...
//   if (stream.TornTail()) ...   // the writer stopped mid-record
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/date_range.h"
#include "archive/record_fields.h"
#include "platform/file_system.h"

namespace k19 {

// The archive file of `kind` of a device module: the v4x layout keeps it in
// the module's sub-directory ("#0/Hour.XBB"), the v3x layout in the device
// directory ("Houre.XBB"). `deviceDir` ends with '/'.
std::string ArchivePath(const std::string& deviceDir, const std::string& moduleMark, uint32_t kind);

enum class ArchiveRead {
  Record,  // the record was read whole
  End,     // the end of the file, or a trailing partial record (never exported)
  Held,    // the file is there, but another holder keeps it from being opened
  Failed,  // the file has vanished or is no file, or a seek or read failed
};

class ArchiveStream {
 public:
  // 64 KiB suits the export, which closes the file between batches of steps;
  // a reader of whole archives takes larger blocks. `letGoBetweenBlocks`: the
  // file is closed as soon as a block is read, for a reader that may pause
  // in between (the acquisition program waits while the file is open).
  explicit ArchiveStream(FileSystem& fs, size_t blockBytes = 64 * 1024,
                         bool letGoBetweenBlocks = false)
      : fs_(fs), blockBytes_(blockBytes), letGo_(letGoBetweenBlocks) {}
  ~ArchiveStream() { Close(); }
  ArchiveStream(const ArchiveStream&) = delete;
  ArchiveStream& operator=(const ArchiveStream&) = delete;

  // The archive to read: its file, its kind (layout and record size) and the
  // serial that descrambles the v4x layout. Nothing is opened yet.
  void Begin(const std::string& path, uint32_t kind, uint32_t serial);
  // Record `index` decoded (its words; FillValues adds the values), the file
  // opened first when it is closed.
  ArchiveRead Read(int64_t index, RecordFields& record);
  // After End: the file ends with fewer bytes than a record.
  bool TornTail() const { return tornTail_; }
  bool IsOpen() const { return handle_ != kNoHandle; }
  // The file is let go and the block dropped; the next Read opens the file
  // again where it left off.
  void Close();

 private:
  ArchiveRead Open();
  bool Fill(int64_t offset);

  FileSystem& fs_;
  size_t blockBytes_;
  bool letGo_;
  std::string path_;
  uint32_t kind_ = 0;
  uint32_t serial_ = 0;
  size_t size_ = 0;  // of a record
  FileHandle handle_ = kNoHandle;
  std::vector<uint8_t> block_;
  int64_t blockStart_ = 0;  // file offset of block_[0]
  bool tornTail_ = false;
};

}  // namespace k19
