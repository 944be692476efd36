// The record pump: one record read and decoded per read step, handed to the
// sinks per write step, and the end of an archive with its counts.
#include "platform/crash_point.h"
#include "run/export_run.h"
#include "run/run_texts.h"
#include "values/value_text.h"

namespace k19 {

ExportRun::Next ExportRun::ReadBaseTimer() {
  if (opening_) return OpenArchive();  // the first open waits for a holder too
  // The archive is opened at the first read of a batch.
  if (!archive_.IsOpen())
    view_.SetStatus(texts::ConnectedTo(settings_.language) + ArchiveFileName_);
  switch (archive_.Read(RecordIndex_, decoded_)) {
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
  progress_ += static_cast<int64_t>(kind_->recordSize);
  ++RecordIndex_;
  return InRange(decoded_.deviceSeconds, context_) ? Timer::WriteBaseExport : Timer::ReadBase;
}

// True while a holder of the archive is still given time to let go; from the
// first held try on, the run waits (Waiting()) and the front end comes back later.
bool ExportRun::HolderGivenTime() {
  const auto now = std::chrono::steady_clock::now();
  if (!heldSince_) heldSince_ = now;
  return now - *heldSince_ < heldWait_;
}

// The acquisition program holds an archive only while it appends a record:
// the read is tried again on later ticks, for a bounded time.
ExportRun::Next ExportRun::WaitForHolder() {
  if (HolderGivenTime()) return Timer::ReadBase;
  return ReadFailed();
}

// What was not read is not exported: the sinks are told the archive is not whole.
ExportRun::Next ExportRun::ReadFailed() {
  heldSince_.reset();
  ++outcome_.faults;
  AddFault(texts::ReadError(settings_.language) + ArchiveFileName_);
  Log(" error: read " + ArchiveFileName_);
  return EndOfArchive(false);
}

ExportRun::Next ExportRun::WriteBaseExportTimer() {
  if (!SendRecord()) return EndOfArchive();
  return Timer::ReadBase;
}

ExportRun::Next ExportRun::EndOfArchive(bool whole) {
  archive_.Close();
  for (auto& sink : sinks_) sink->EndArchive(whole);
  LinesWritten_ = SinkLines();
  Next next = NextArchive();
  progress_ = 0;
  view_.SetProgressPosition(0);
  // Without CSV files the count is of the records that went to the database.
  const Language language = settings_.language;
  AddMessage(texts::ArchiveLabel(kind_->archive, language) + ViewNumber(RecordIndex_) +
             (settings_.csv ? texts::Written(language) : texts::Loaded(language)) +
             ViewNumber(LinesWritten_));
  Log(texts::ArchiveLogPrefix(kind_->archive) + ViewNumber(RecordIndex_) +
      (settings_.csv ? "  save " : "  load ") + ViewNumber(LinesWritten_));
  for (auto& sink : sinks_) sink->ReportArchive();
  return next;
}

// No file stays open and nothing uncommitted between two batches of steps.
ExportRun::Next ExportRun::CloseSliceFiles(Next next) {
  archive_.Close();
  bool whole = true;
  for (auto& sink : sinks_) whole = sink->EndBatch() && whole;
  if (next) CrashPoint();
  if (!whole && next) return EndOfArchive();
  return next;
}

}  // namespace k19
