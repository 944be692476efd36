// The record pump: one record read per read step, one line appended per write
// step, and the end of an archive with its counts and the final ".csv" name.
#include <algorithm>
#include <cstring>

#include "archive/csv_files.h"
#include "values/value_text.h"
#include "run/export_run.h"
#include "run/run_texts.h"

namespace k19 {
namespace {
constexpr size_t kReadAhead = 64 * 1024;
}

void ExportRun::ReadBaseTimer() {
  pending_.reset();
  const size_t size = kind_->recordSize;
  if (ReadRecord(record_.data()) != size) return EndOfArchive();
  bool inRange = kind_->decoder(record_.data(), context_, recordLine_);
  progress_ += static_cast<int64_t>(size);
  ++RecordIndex_;
  pending_ = inRange ? Timer::WriteBaseExport : Timer::ReadBase;
}

// Copies record RecordIndex_ into `record`; returns the bytes available (a
// failed open or read counts as fewer than a record). The archive is opened at
// the first read of a batch and read ahead; it is closed when the batch ends.
size_t ExportRun::ReadRecord(uint8_t* record) {
  const size_t size = kind_->recordSize;
  const int64_t offset = static_cast<int64_t>(RecordIndex_) * static_cast<int64_t>(size);
  if (archive_ == kNoHandle) {
    if (!fs_.FileExists(ArchiveFileName_)) return 0;
    archive_ = fs_.OpenRead(ArchiveFileName_);
    view_.SetStatus(texts::ConnectedTo() + ArchiveFileName_);
    if (archive_ == kNoHandle) return 0;
    readAhead_.clear();
  }
  int64_t end = readAheadStart_ + static_cast<int64_t>(readAhead_.size());
  if (offset < readAheadStart_ || offset + static_cast<int64_t>(size) > end) {
    readAhead_.resize(kReadAhead - kReadAhead % size);
    int64_t n = -1;
    if (fs_.Seek(archive_, offset, SeekFrom::Start) == offset) {
      n = fs_.Read(archive_, readAhead_.data(), readAhead_.size());
    }
    readAhead_.resize(n > 0 ? static_cast<size_t>(n) : 0);
    readAheadStart_ = offset;
    end = offset + static_cast<int64_t>(readAhead_.size());
  }
  size_t available = static_cast<size_t>(std::clamp<int64_t>(end - offset, 0, size));
  if (available == 0) return 0;
  std::memcpy(record, readAhead_.data() + (offset - readAheadStart_), available);
  return available;
}

void ExportRun::WriteBaseExportTimer() {
  pending_.reset();
  if (!output_.Append(ExportFileName_, recordLine_)) return OutputFailed(), EndOfArchive();
  recordLine_.clear();
  ++LinesWritten_;
  pending_ = Timer::ReadBase;
  if (output_.Full() && !FlushOutput()) EndOfArchive();
}

// Writes the collected lines; false when some did not reach the file whole.
bool ExportRun::FlushOutput() {
  int lost = output_.Flush();
  if (lost == 0) return true;
  LinesWritten_ -= lost;
  OutputFailed();
  return false;
}

void ExportRun::EndOfArchive() {
  if (archive_ != kNoHandle) fs_.Close(archive_);
  archive_ = kNoHandle;
  readAhead_.clear();
  if (output_.Pending()) FlushOutput();
  const bool close = kind_->closeAlways || settings_.TypeExport != 1;
  if (close && !outputFailed_) CloseExportFile(ExportFileName_);
  NextArchive();
  progress_ = 0;
  view_.SetProgressPosition(0);
  AddMessage(texts::ArchiveLabel(kind_->archive) + ViewNumber(RecordIndex_) + texts::Written() +
             ViewNumber(LinesWritten_));
  Log(texts::ArchiveLogPrefix(kind_->archive) + ViewNumber(RecordIndex_) + "  save " +
      ViewNumber(LinesWritten_));
}

// The output of the current archive did not reach the file whole: it keeps its
// ".tmp" name, and the run goes on with the next archive.
void ExportRun::OutputFailed() {
  if (outputFailed_) return;
  outputFailed_ = true;
  ++failures_;
  if (settings_.TypeExport == 1 && !kind_->closeAlways) combinedFailed_ = true;
  AddMessage(texts::WriteError() + ExportFileName_);
  Log(" error: write " + ExportFileName_);
}

void ExportRun::CloseExportFile(const std::string& path) {
  if (!fs_.FileExists(path)) return;
  const std::string final = settings_.exportDir + FileStem(path) + ".csv";
  if (fs_.FileExists(final)) fs_.Delete(final);
  if (fs_.Rename(path, final)) {
    Log(" info: rename " + path + "  to .csv ");
    return;
  }
  ++failures_;
  AddMessage(texts::RenameError() + path);
  Log(" error: rename " + path + "  to .csv ");
}

// No file stays open between two batches of steps.
void ExportRun::CloseSliceFiles() {
  if (archive_ != kNoHandle) fs_.Close(archive_);
  archive_ = kNoHandle;
  readAhead_.clear();
  if (output_.Pending() && !FlushOutput()) {
    pending_.reset();
    EndOfArchive();
  }
}

}  // namespace k19
