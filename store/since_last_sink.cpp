// The delivery of --since-last: a file is written as ".tmp", put on the disk,
// registered with its records in the ledger as pending, renamed to ".csv",
// and then settled as delivered. A run killed at any point leaves a pending
// file that the next run settles by looking for it, or a ".tmp" that the next
// run removes; either way each record ends up in exactly one ".csv".
#include "store/since_last_sink.h"

#include <regex>

#include "archive/csv_files.h"
#include "platform/cp1251.h"
#include "platform/crash_point.h"
#include "store/sink_texts.h"
#include "values/value_text.h"

namespace k19 {
namespace {

// A name this sink gives its files while they are written.
bool IsStampedTmp(const std::string& name) {
  static const std::regex stamped(R"(.*_20\d{6}-\d{6}(_\d+)?\.tmp)");
  return std::regex_match(name, stamped);
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace

bool SinceLastSink::BeginRun(const SinkRun& run, SinkReport& report) {
  report_ = &report;
  stamp_ = run.stamp;
  usedStems_.clear();
  parts_.clear();
  inFile_.clear();
  tmpPath_.clear();
  files_ = 0;
  stopped_ = fileFailed_ = false;
  if (!session_->Alive()) {
    Stop();
    return false;
  }
  session_->wantDelivered = true;
  Recover();
  RemoveLeftovers();
  return session_->Alive();
}

// Files of an earlier run into this directory that were registered but not
// settled: delivered when they got their ".csv" name, else abandoned. The
// directory is locked for this run, so no other run is writing there.
void SinceLastSink::Recover() {
  std::optional<std::vector<std::string>> pending = session_->backend->PendingFiles();
  if (!pending) return session_->Fail(*report_);
  for (const std::string& file : *pending) {
    const std::optional<std::string> path = Utf8ToCp1251(file);
    if (!path || DirectoryOf(*path) != exportDir_) continue;
    if (!session_->backend->SettleFile(file, fs_.FileExists(*path))) return session_->Fail(*report_);
  }
}

// The ".tmp" of an interrupted run holds records that no ledger counts as
// delivered: this run's files deliver them again.
void SinceLastSink::RemoveLeftovers() {
  for (const DirEntry& entry : fs_.ListDirectory(exportDir_)) {
    if ((entry.attributes & kAttrDirectory) != 0 || !IsStampedTmp(entry.name)) continue;
    const std::string path = exportDir_ + entry.name;
    if (!fs_.Delete(path)) continue;
    report_->Message(texts::LeftoverRemoved() + path);
    report_->Log(" info: remove " + path);
  }
}

bool SinceLastSink::PrepareArchive(const SinkArchive& archive) {
  archive_ = archive;
  lines_ = 0;
  keys_.clear();
  delivered_.clear();
  if (!SingleFile()) {
    tmpPath_.clear();
    fileFailed_ = false;
  }
  // A serial that is not a number has no place in the ledger (the database
  // sink says so).
  active_ = !stopped_ && archive.device.serialIsNumber;
  return true;
}

void SinceLastSink::BeginArchive(const SinkArchive& archive) {
  if (!active_) return;
  if (!session_->Alive()) return Stop();
  const SinkDevice& d = archive.device;
  // The database sink, before this one in the list, read them with its keys.
  delivered_.swap(session_->delivered);
  // Devices that share serial and module: what the combined file holds
  // already is not written twice.
  auto inFile = inFile_.find({d.serial, d.module, static_cast<int>(archive.kind->archive)});
  if (inFile != inFile_.end()) delivered_.insert(inFile->second.begin(), inFile->second.end());
}

bool SinceLastSink::Add(const RecordFields& record) {
  if (!active_ || fileFailed_) return true;
  if (!session_->Alive()) {
    Stop();
    return true;
  }
  const uint64_t key = RecordKey(record.deviceSeconds, record.number);
  if (!delivered_.insert(key).second) return true;
  if (tmpPath_.empty() && !CreateFile()) return false;
  std::string line;
  format_->Line(record, archive_, line);
  if (!output_.Append(tmpPath_, line)) {
    OutputFailed();
    return false;
  }
  keys_.push_back(key);
  ++lines_;
  return !output_.Full() || Flush();
}

// A stem that no file of this run and no ".csv" in the directory has.
std::string SinceLastSink::UniqueStem(const std::string& stem) {
  std::string unique = stem;
  for (int n = 2;
       usedStems_.count(unique) != 0 || fs_.FileExists(exportDir_ + unique + format_->Extension());
       ++n) {
    unique = stem + "_" + std::to_string(n);
  }
  usedStems_.insert(unique);
  return unique;
}

bool SinceLastSink::CreateFile() {
  const SinkDevice& d = archive_.device;
  std::string stem;
  if (SingleFile()) {
    stem = UniqueStem(std::string(kCombinedStem) + "_" + stamp_);
  } else {
    stem = FileStem(archive_.kind->outputEnding);
    stem = UniqueStem(NumberToText(d.serial) + d.module + stem + "_" + stamp_);
  }
  const std::string final = exportDir_ + stem + format_->Extension();
  CreateLogFilesInput in{archive_.kind->kind, final,
                         exportDir_,          d.serial,
                         type_,               report_->Now(),
                         stem};
  const CreateLogFilesResult created = CreateFormatFile(fs_, in, *format_);
  tmpPath_ = created.ExportFileName;
  finalPath_ = final;
  report_->Log(created.controlLogLine);
  if (created.ok) return true;
  OutputFailed();
  return false;
}

bool SinceLastSink::EndBatch() { return !output_.Pending() || Flush(); }

bool SinceLastSink::Flush() {
  const int lost = output_.Flush();
  if (lost == 0) return true;
  lines_ -= lost;
  OutputFailed();
  return false;
}

void SinceLastSink::OutputFailed() {
  if (fileFailed_) return;
  fileFailed_ = true;
  report_->Fault(texts::WriteError() + tmpPath_, " error: write " + tmpPath_, true);
}

void SinceLastSink::EndArchive(bool whole) {
  if (output_.Pending()) Flush();
  // What was not read whole is not delivered: its ".tmp" stays until the
  // next run removes it, and that run delivers the records again.
  if (!whole && !tmpPath_.empty()) fileFailed_ = true;
  if (tmpPath_.empty() || keys_.empty()) return;
  const SinkDevice& d = archive_.device;
  DeliveryPart part{{archive_.kind->archive, d.serial, d.module, ""}, std::move(keys_)};
  keys_.clear();
  if (!SingleFile()) {
    if (!fileFailed_) Deliver({part});
    return;
  }
  auto& inFile = inFile_[{d.serial, d.module, static_cast<int>(part.target.archive)}];
  inFile.insert(inFile.end(), part.keys.begin(), part.keys.end());
  parts_.push_back(std::move(part));
}

void SinceLastSink::EndRun(const std::string& outcome) {
  if (!SingleFile() || tmpPath_.empty() || outcome == "stopped") return;
  if (output_.Pending()) Flush();
  if (!fileFailed_ && !parts_.empty()) Deliver(parts_);
}

// The file holds `parts`; each step is taken only when the one before it is
// on the disk.
bool SinceLastSink::Deliver(const std::vector<DeliveryPart>& parts) {
  if (!session_->Alive()) return Stop(), false;
  const FileHandle h = fs_.OpenWrite(tmpPath_);
  const bool synced = h != kNoHandle && fs_.Sync(h);
  if (h != kNoHandle) fs_.Close(h);
  if (!synced) {
    report_->Fault(texts::WriteError() + tmpPath_, " error: write " + tmpPath_, true);
    return Discard(), false;
  }
  CrashPoint();
  const std::string file = Cp1251ToUtf8(finalPath_);
  if (!session_->backend->RegisterDelivery(*session_->runId, file, parts)) {
    session_->Fail(*report_);
    return Stop(), false;
  }
  CrashPoint();
  if (!fs_.Rename(tmpPath_, finalPath_)) {
    report_->Fault(texts::RenameError() + tmpPath_,
                   " error: rename " + tmpPath_ + "  to " + format_->Extension() + " ", true);
    if (!session_->backend->SettleFile(file, false)) session_->Fail(*report_);
    return Discard(), false;
  }
  // A new name not yet on the disk is said, and the file stays pending: the
  // next run settles it by what it finds.
  const bool named = fs_.SyncDirectory(exportDir_);
  if (!named) report_->Fault(texts::WriteError() + exportDir_, " error: write " + exportDir_, true);
  CrashPoint();
  // A fault here leaves the file pending: the next run finds it and settles it.
  if (named && !session_->backend->SettleFile(file, true)) session_->Fail(*report_);
  ++files_;
  report_->Log(" info: rename " + tmpPath_ + "  to " + format_->Extension() + " ");
  tmpPath_.clear();
  CrashPoint();
  return true;
}

// A file that will not be delivered goes: the next run writes its records again.
void SinceLastSink::Discard() {
  output_.Flush();
  if (!tmpPath_.empty() && fs_.FileExists(tmpPath_) && fs_.Delete(tmpPath_)) {
    report_->Message(texts::NotDelivered() + tmpPath_);
    report_->Log(" error: not delivered " + tmpPath_);
  }
  tmpPath_.clear();
  lines_ = 0;
}

// The database is lost: no file of this run can be delivered any more, and
// none is written; the next run delivers what this one did not.
void SinceLastSink::Stop() {
  active_ = false;
  if (stopped_) return;
  stopped_ = true;
  Discard();
  report_->Message(texts::SinceLastStopped());
  report_->Log(" error: since-last stopped");
}

}  // namespace k19
