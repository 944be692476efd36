// The delivery of --since-last: a file is registered in the ledger as
// pending under its final name, its records are claimed batch by batch and
// only the claimed ones written to its ".tmp", the file is put on the disk,
// renamed to ".csv", and then settled as delivered. A run killed at any point
// leaves a pending file, which a later run settles once the run is known to
// be gone: delivered when the ".csv" is there, else abandoned, its records
// unmarked and its ".tmp" removed. Either way each record ends up in exactly
// one ".csv".
#include "store/since_last_sink.h"

#include <string_view>

#include "archive/csv_files.h"
#include "platform/cp1251.h"
#include "platform/crash_point.h"
#include "output/sink_texts.h"
#include "values/value_text.h"

namespace k19 {
namespace {

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }


}  // namespace

// The connection is the load's too: the ledger is used only once the load's
// rows are in, never while its worker inserts them. Null: the database is lost.
StoreBackend* SinceLastSink::Ledger() {
  if (session_->commitRows) session_->commitRows();
  return session_->Alive() ? session_->backend.get() : nullptr;
}

bool SinceLastSink::BeginRun(const SinkRun& run, SinkReport& report) {
  report_ = &report;
  stamp_ = run.stamp;
  usedStems_.clear();
  inFile_.clear();
  ResetFile();
  files_ = 0;
  stopped_ = false;
  if (!session_->Alive()) {
    Stop();
    return false;
  }
  session_->wantDelivered = true;
  if (!Recover()) {
    report_->Message(texts::SinceLastStopped(report_->MessageLanguage()));
    report_->Log(" error: since-last stopped");
    return false;
  }
  return session_->Alive();
}

// The pending files of runs that are gone, in whatever directory: a file with
// its final name was delivered, any other is abandoned. A running run's files
// are its own business. A file that cannot be judged from here (written on
// another computer, or in a directory this run cannot look into) is named,
// and no file is delivered around it: false.
bool SinceLastSink::Recover() {
  std::optional<std::vector<PendingFile>> pending = session_->backend->PendingFiles();
  if (!pending) {
    session_->Fail(*report_);
    return false;
  }
  bool judged = true;
  for (const PendingFile& f : *pending) {
    if (f.running) continue;
    const std::optional<std::string> path = Utf8ToCp1251(f.file);
    const std::string shown = path ? *path : f.file;
    if (!path || f.elsewhere || !fs_.DirectoryExists(DirectoryOf(*path) + ".")) {
      report_->Fault(texts::PendingNotJudged(report_->MessageLanguage()) + DirectoryOf(shown),
                     " error: pending " + shown + (f.elsewhere ? "  another computer" : ""), true);
      judged = false;
      continue;
    }
    const bool delivered = fs_.FileExists(*path);
    if (!session_->backend->SettleFile(f.file, delivered)) {
      session_->Fail(*report_);
      return false;
    }
    // The name the file had while it was written.
    if (!delivered) RemoveLeftover(WithExtension(*path, ".tmp"));
  }
  return judged;
}

// The ".tmp" of an abandoned file holds records that no ledger counts as
// delivered any more: this run's files deliver them again.
void SinceLastSink::RemoveLeftover(const std::string& tmp) {
  if (!fs_.FileExists(tmp) || !fs_.Delete(tmp)) return;
  report_->Message(texts::LeftoverRemoved(report_->MessageLanguage()) + tmp);
  report_->Log(" info: remove " + tmp);
}

bool SinceLastSink::PrepareArchive(const SinkArchive& archive) {
  archive_ = archive;
  lines_ = 0;
  leftOut_ = 0;
  delivered_.clear();
  // A serial that is not a number has no place in the ledger.
  active_ = !stopped_ && archive.device.serialIsNumber;
  return true;
}

SinceLastSink::TargetKey SinceLastSink::KeyOf(const SinkArchive& archive) const {
  return {archive.device.serial, archive.device.module, static_cast<int>(archive.kind->archive)};
}

void SinceLastSink::BeginArchive(const SinkArchive& archive) {
  if (!stopped_ && !archive.device.serialIsNumber) return SayNoFile(archive.device);
  if (!active_) return;
  if (!session_->Alive()) return Stop();
  // The database sink, before this one in the list, read them with its keys.
  delivered_.swap(session_->delivered);
  // Devices that share serial and module: what the combined file holds
  // already is not written twice.
  auto inFile = inFile_.find(KeyOf(archive));
  if (inFile != inFile_.end()) delivered_.insert(inFile->second.begin(), inFile->second.end());
}

// The database sink said why the device is not loaded; this says what
// became of its file.
void SinceLastSink::SayNoFile(const SinkDevice& device) {
  if (device.deviceDir == lastRefusedDir_) return;
  lastRefusedDir_ = device.deviceDir;
  const std::string found = " (SerialDevice=" + device.serialText + ")";
  report_->Fault(
      texts::SerialNotNumberNoFile(report_->MessageLanguage()) + device.deviceDir + found,
      " error: serial, no file " + device.deviceDir + found, false);
}

bool SinceLastSink::Add(const RecordFields& record) {
  if (!active_ || fileFailed_) return true;
  if (!session_->Alive()) {
    Stop();
    return true;
  }
  const uint64_t key = RecordKey(record.deviceSeconds, record.number);
  if (!delivered_.insert(key).second) return true;
  format_->Line(record, archive_, line_);
  batchKeys_.push_back(key);
  batchText_ += line_;
  batchEnds_.push_back(batchText_.size());
  return batchKeys_.size() < kClaimAt || ClaimBatch();
}

// The records of the batch that no other run claimed first become the
// file's, and only their lines are written. A database fault stops the
// deliveries of the run, not the archive's other outputs.
bool SinceLastSink::ClaimBatch() {
  if (batchKeys_.empty()) return true;
  const std::vector<uint64_t>& keys = batchKeys_;
  std::optional<std::vector<bool>> claimed;
  if (Ledger() != nullptr) {
    const std::optional<int64_t> delivery = DeliveryOfArchive();
    const SinkDevice& d = archive_.device;
    const ArchiveTarget target{archive_.kind->archive, d.serial, d.module, ""};
    if (delivery) claimed = session_->backend->Claim(*delivery, target, keys);
    if (!claimed) session_->Fail(*report_);
  }
  if (!claimed) {
    ClearBatch();
    Stop();
    return true;
  }
  CrashPoint();
  if (SingleFile()) {
    auto& inFile = inFile_[KeyOf(archive_)];
    for (size_t i = 0; i < keys.size(); ++i) {
      if ((*claimed)[i]) inFile.insert(keys[i]);
    }
  }
  const bool written = WriteClaimed(*claimed);
  ClearBatch();
  return written;
}

// The file's ledger entry for the current archive, made when the archive's
// first batch is claimed; the file is named (and entered) before it exists,
// so that every ".tmp" of this program is known to the ledger.
std::optional<int64_t> SinceLastSink::DeliveryOfArchive() {
  if (finalPath_.empty()) NameFile();
  const TargetKey key = KeyOf(archive_);
  auto found = deliveries_.find(key);
  if (found != deliveries_.end()) return found->second;
  const SinkDevice& d = archive_.device;
  const ArchiveTarget target{archive_.kind->archive, d.serial, d.module, ""};
  const std::optional<int64_t> id =
      session_->backend->OpenDelivery(*session_->runId, Cp1251ToUtf8(finalPath_), target);
  if (id) deliveries_.emplace(key, *id);
  return id;
}

void SinceLastSink::NameFile() {
  const SinkDevice& d = archive_.device;
  std::string stem;
  if (SingleFile()) {
    stem = UniqueStem(std::string(kCombinedStem) + "_" + stamp_);
  } else {
    stem = FileStem(archive_.kind->outputEnding);
    stem = UniqueStem(NumberToText(d.serial) + d.module + stem + "_" + stamp_);
  }
  finalPath_ = exportDir_ + stem + format_->Extension();
}

// The lines of the claimed records; what another run claimed first is left
// out and counted.
bool SinceLastSink::WriteClaimed(const std::vector<bool>& claimed) {
  size_t begin = 0;
  for (size_t i = 0; i < claimed.size(); begin = batchEnds_[i], ++i) {
    if (!claimed[i]) {
      ++leftOut_;
      continue;
    }
    if (fileFailed_) continue;
    if (tmpPath_.empty() && !CreateFile()) continue;
    const std::string_view line(batchText_.data() + begin, batchEnds_[i] - begin);
    if (!output_.Append(tmpPath_, line)) {
      OutputFailed();
      continue;
    }
    ++lines_;
  }
  if (fileFailed_) return false;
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
  const std::string name = finalPath_.substr(exportDir_.size());
  const std::string stem = name.substr(0, name.size() - std::string(format_->Extension()).size());
  CreateLogFilesInput in{archive_.kind->kind, finalPath_,
                         exportDir_,          d.serial,
                         type_,               report_->Now(),
                         stem};
  const CreateLogFilesResult created = CreateFormatFile(fs_, in, *format_);
  tmpPath_ = created.ExportFileName;
  report_->Log(created.controlLogLine);
  if (created.ok) return true;
  OutputFailed();
  return false;
}

bool SinceLastSink::EndBatch() {
  const bool claimed = ClaimBatch();
  return (!output_.Pending() || Flush()) && claimed;
}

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
  report_->Fault(texts::WriteError(report_->MessageLanguage()) + tmpPath_,
                 " error: write " + tmpPath_, true);
}

void SinceLastSink::EndArchive(bool whole) {
  ClaimBatch();
  if (output_.Pending()) Flush();
  // What was not read whole is not delivered: the next run delivers the
  // records again.
  if (!whole && !finalPath_.empty()) fileFailed_ = true;
  if (SingleFile() || finalPath_.empty()) return;
  if (fileFailed_ || tmpPath_.empty()) return Abandon();
  Deliver();
}

void SinceLastSink::ReportArchive() {
  if (leftOut_ == 0) return;
  report_->Message(texts::ClaimedByAnotherRun(report_->MessageLanguage()) +
                   std::to_string(leftOut_));
  report_->Log(" info: left out " + std::to_string(leftOut_) + " delivered by another run");
}

void SinceLastSink::EndRun(const std::string& outcome) {
  ClaimBatch();
  if (finalPath_.empty()) return;
  if (output_.Pending()) Flush();
  const bool whole = SingleFile() && outcome != "stopped" && !fileFailed_ && !tmpPath_.empty();
  if (whole) {
    Deliver();
  } else {
    Abandon();
  }
}

// Each step is taken only when the one before it is on the disk.
bool SinceLastSink::Deliver() {
  if (!session_->Alive()) return Stop(), false;
  const FileHandle h = fs_.OpenWrite(tmpPath_);
  const bool synced = h != kNoHandle && fs_.Sync(h);
  if (h != kNoHandle) fs_.Close(h);
  if (!synced) {
    report_->Fault(texts::WriteError(report_->MessageLanguage()) + tmpPath_,
                   " error: write " + tmpPath_, true);
    return Abandon(), false;
  }
  CrashPoint();
  if (!fs_.Rename(tmpPath_, finalPath_)) {
    report_->Fault(texts::RenameError(report_->MessageLanguage()) + tmpPath_,
                   " error: rename " + tmpPath_ + "  to " + format_->Extension() + " ", true);
    return Abandon(), false;
  }
  // A new name not yet on the disk is said, and the file stays pending: a
  // later run settles it by what it finds.
  const bool named = fs_.SyncDirectory(exportDir_);
  if (!named) {
    report_->Fault(texts::WriteError(report_->MessageLanguage()) + exportDir_,
                   " error: write " + exportDir_, true);
  }
  CrashPoint();
  // A fault here leaves the file pending: a later run finds it and settles it.
  const std::string file = Cp1251ToUtf8(finalPath_);
  StoreBackend* ledger = named ? Ledger() : nullptr;
  if (ledger != nullptr && !ledger->SettleFile(file, true)) session_->Fail(*report_);
  ++files_;
  report_->Log(" info: rename " + tmpPath_ + "  to " + format_->Extension() + " ");
  ResetFile();
  CrashPoint();
  return true;
}

// A file that will not be delivered goes, and its records lose their claim:
// a later run writes them again. Without the database the claim stays, and
// the next run that finds this one gone lets it go.
void SinceLastSink::Abandon() {
  StoreBackend* ledger = finalPath_.empty() ? nullptr : Ledger();
  if (ledger != nullptr && !ledger->SettleFile(Cp1251ToUtf8(finalPath_), false)) {
    session_->Fail(*report_);
  }
  Discard();
}

void SinceLastSink::Discard() {
  output_.Flush();
  if (!tmpPath_.empty() && fs_.FileExists(tmpPath_) && fs_.Delete(tmpPath_)) {
    report_->Message(texts::NotDelivered(report_->MessageLanguage()) + tmpPath_);
    report_->Log(" error: not delivered " + tmpPath_);
  }
  ResetFile();
  lines_ = 0;
}

void SinceLastSink::ResetFile() {
  finalPath_.clear();
  tmpPath_.clear();
  deliveries_.clear();
  fileFailed_ = false;
  ClearBatch();
}

void SinceLastSink::ClearBatch() {
  batchKeys_.clear();
  batchText_.clear();
  batchEnds_.clear();
}

// The database is lost: no file of this run can be delivered any more, and
// none is written; the next run delivers what this one did not.
void SinceLastSink::Stop() {
  active_ = false;
  if (stopped_) return;
  stopped_ = true;
  Discard();
  report_->Message(texts::SinceLastStopped(report_->MessageLanguage()));
  report_->Log(" error: since-last stopped");
}

}  // namespace k19
