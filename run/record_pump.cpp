// The record pump: one record read per read step, one line appended per write
// step, and the end of an archive with its counts and the final ".csv" name.
#include "archive/csv_files.h"
#include "run/export_run.h"
#include "run/run_texts.h"
#include "values/value_text.h"

namespace k19 {

ExportRun::Next ExportRun::ReadBaseTimer() {
  const size_t size = kind_->recordSize;
  // The archive is opened at the first read of a batch.
  if (!archive_.IsOpen()) view_.SetStatus(texts::ConnectedTo() + ArchiveFileName_);
  switch (archive_.Read(ArchiveFileName_, RecordIndex_, size, record_.data())) {
    case ArchiveRead::Record:
      break;
    case ArchiveRead::End:
      return EndOfArchive();
    case ArchiveRead::Held:
      return WaitForHolder();
    case ArchiveRead::Failed:
      return ReadFailed();
  }
  heldSince_.reset();
  bool inRange = DecodeRecord();
  progress_ += static_cast<int64_t>(size);
  ++RecordIndex_;
  return inRange ? Timer::WriteBaseExport : Timer::ReadBase;
}

// The acquisition program holds an archive only while it appends a record:
// the read is tried again on later ticks, for a bounded time.
ExportRun::Next ExportRun::WaitForHolder() {
  const auto now = std::chrono::steady_clock::now();
  if (!heldSince_) heldSince_ = now;
  if (now - *heldSince_ < heldWait_) return Timer::ReadBase;
  return ReadFailed();
}

// What was not read is not exported: the output keeps its ".tmp" name.
ExportRun::Next ExportRun::ReadFailed() {
  heldSince_.reset();
  AddFault(texts::ReadError() + ArchiveFileName_);
  Log(" error: read " + ArchiveFileName_);
  OutputIncomplete();
  return EndOfArchive();
}

ExportRun::Next ExportRun::WriteBaseExportTimer() {
  if (!output_.Append(ExportFileName_, recordLine_)) {
    OutputFailed();
    return EndOfArchive();
  }
  recordLine_.clear();
  ++LinesWritten_;
  StoreHeldRecord();
  if (output_.Full() && !FlushOutput()) return EndOfArchive();
  return Timer::ReadBase;
}

// Writes the collected lines; false when some did not reach the file whole.
bool ExportRun::FlushOutput() {
  int lost = output_.Flush();
  if (lost == 0) return true;
  LinesWritten_ -= lost;
  OutputFailed();
  return false;
}

ExportRun::Next ExportRun::EndOfArchive() {
  archive_.Close();
  if (output_.Pending()) FlushOutput();
  const bool close = kind_->closeAlways || settings_.TypeExport != ExportType::SingleFile;
  // A deferred output that got no record was never created: nothing to close.
  if (close && !outputFailed_ && !outputDeferred_) CloseExportFile(ExportFileName_);
  Next next = NextArchive();
  progress_ = 0;
  view_.SetProgressPosition(0);
  AddMessage(texts::ArchiveLabel(kind_->archive) + ViewNumber(RecordIndex_) + texts::Written() +
             ViewNumber(LinesWritten_));
  Log(texts::ArchiveLogPrefix(kind_->archive) + ViewNumber(RecordIndex_) + "  save " +
      ViewNumber(LinesWritten_));
  EndArchiveStore();
  return next;
}

// The output of the current archive is not whole: it keeps its ".tmp" name (in
// the single-file type the combined file keeps it too), and the run goes on.
void ExportRun::OutputIncomplete() {
  ++outcome_.faults;
  outputFailed_ = true;
  if (settings_.TypeExport == ExportType::SingleFile && !kind_->closeAlways) combinedFailed_ = true;
}

// Lines did not reach the output file.
void ExportRun::OutputFailed() {
  if (outputFailed_) return;
  OutputIncomplete();
  if (settings_.TypeExport == ExportType::SingleFile && !kind_->closeAlways)
    combinedLostLines_ = true;
  AddFault(texts::WriteError() + ExportFileName_);
  Log(" error: write " + ExportFileName_);
}

void ExportRun::CloseExportFile(const std::string& path) {
  if (!fs_.FileExists(path)) return;
  const std::string final = settings_.exportDir + FileStem(path) + ".csv";
  if (fs_.FileExists(final)) fs_.Delete(final);
  if (fs_.Rename(path, final)) {
    ++outcome_.filesWritten;
    Log(" info: rename " + path + "  to .csv ");
    return;
  }
  ++outcome_.faults;
  AddFault(texts::RenameError() + path);
  Log(" error: rename " + path + "  to .csv ");
}

// No file stays open between two batches of steps.
ExportRun::Next ExportRun::CloseSliceFiles(Next next) {
  EndBatchStore();
  archive_.Close();
  if (output_.Pending() && !FlushOutput()) return EndOfArchive();
  return next;
}

}  // namespace k19
