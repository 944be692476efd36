// The run's side of the database load: the sink opened at the start, fed where
// a record is accepted, committed when a batch of steps ends, and the CSV file
// of --since-last created at the archive's first new record.
#include <cstdio>

#include "archive/csv_files.h"
#include "catalogue/catalogue.h"
#include "platform/cp1251.h"
#include "run/export_run.h"
#include "run/run_texts.h"
#include "store/store_target.h"
#include "values/device_time.h"
#include "values/value_text.h"

namespace k19 {
namespace {

// "YYYY-MM-DD HH:MM:SS" of the computer's clock, for export_runs.
std::string IsoTime(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// The texts of an event record, as the decoder built them into its line.
SinkEvent EventTexts(ArchiveOf archive, const RecordFields& f, const DecodeContext& c) {
  if (archive == ArchiveOf::Error) {
    return {CommentErrorLog(f.code, c.language),
            DATAErrorLog(f.code, f.newWord, c.language, c.separator), ""};
  }
  return {CommentEditLog(f.code, c.language),
          DATAEditLog(f.code, f.newWord, c.language, c.separator),
          DATAEditLog(f.code, f.oldWord, c.language, c.separator)};
}

}  // namespace

void ExportRun::OpenStore() {
  store_.reset();
  heldRecord_.reset();
  if (settings_.database.empty()) return;
  OpenedStore opened = k19::OpenStore(settings_.database);
  if (!opened.sink) return StoreFailed(opened.fault);
  store_ = std::move(opened.sink);
  if (!store_->BeginRun(IsoTime(clock_.Now()), StoreOptions())) StoreFailed(store_->Fault());
}

std::string ExportRun::StoreOptions() const {
  const RunSettings& s = settings_;
  std::string archives;
  for (auto [on, name] : {std::pair{s.DayExport, "day"}, std::pair{s.HoureExport, "hour"},
                          std::pair{s.ErrorExport, "error"}, std::pair{s.EditExport, "edit"}}) {
    if (!on) continue;
    if (!archives.empty()) archives += ',';
    archives += name;
  }
  const char* languages[] = {"en", "ru", "uk"};
  std::string options = "archives=" + archives;
  if (s.TypeExport == ExportType::SingleFile) options += " single-file";
  if (s.SelectDate) {
    options += " from=" + Cp1251ToUtf8(TimeNormal_adv(RangeStart_));
    options += " to=" + Cp1251ToUtf8(TimeNormal_adv(RangeEnd_));
  }
  options += " language=";
  options += s.language >= 0 && s.language < 3 ? languages[s.language] : "?";
  if (!s.csv) options += " no-csv";
  if (s.sinceLast) options += " since-last";
  return options;
}

std::string ExportRun::CombinedStem() const {
  const std::string stem = kCombinedStem;
  return settings_.sinceLast ? stem + "_" + runStamp_ : stem;
}

void ExportRun::BeginArchiveStore() {
  if (!store_) return;
  SinkDevice d{device_.SerialDevice, device_.ModuleMark, device_.TypeDevice, v3x_,
               device_.DeviceName,   device_.DeviceDir};
  if (!store_->BeginArchive(d, kind_->archive, settings_.language)) StoreFailed(store_->Fault());
}

// Decodes the record for its line and, with a database, for its row. True
// when the line is to be written.
bool ExportRun::DecodeRecord() {
  if (!store_ && settings_.csv) return kind_->decoder(record_.data(), context_, recordLine_);
  RecordFields fields;
  // The decoder descrambles the record in place: take the fields first.
  if (store_) {
    fields = DecodeFields(kind_->kind, record_.data(), static_cast<uint32_t>(device_.SerialDevice));
  }
  bool accepted = kind_->decoder(record_.data(), context_, recordLine_);
  if (accepted && store_) {
    if (settings_.sinceLast && !store_->IsNew(fields)) return false;
    const bool event = kind_->archive == ArchiveOf::Error || kind_->archive == ArchiveOf::Edit;
    heldRecord_.emplace(fields, event ? EventTexts(kind_->archive, fields, context_) : SinkEvent{});
  }
  if (!settings_.csv) {
    // Counted as the records that went to the database.
    if (accepted && store_) ++LinesWritten_;
    StoreHeldRecord();
    return false;
  }
  if (accepted && outputDeferred_) CreateStampedOutput();
  return accepted;
}

// A record goes to the database with its CSV line: a stop between the read
// and the write step leaves it for the next run, in the file and the table.
void ExportRun::StoreHeldRecord() {
  if (!heldRecord_) return;
  if (store_) store_->Add(heldRecord_->first, heldRecord_->second);
  heldRecord_.reset();
}

// The file of --since-last, named with the run's stamp so that it replaces none.
bool ExportRun::CreateStampedOutput() {
  outputDeferred_ = false;
  std::string name = kind_->outputEnding;
  name.insert(name.rfind('.'), "_" + runStamp_);
  CreateLogFilesInput in{
      kind_->kind,
      settings_.exportDir + NumberToText(device_.SerialDevice) + device_.ModuleMark + name,
      settings_.exportDir,
      device_.SerialDevice,
      settings_.TypeExport,
      Now(),
      CombinedStem()};
  CreateLogFilesResult created = CreateLogFiles(fs_, in);
  ExportFileName_ = created.ExportFileName;
  Log(created.controlLogLine);
  if (!created.ok) OutputFailed();
  return created.ok;
}

void ExportRun::EndBatchStore() {
  if (store_ && !store_->EndBatch()) StoreFailed(store_->Fault());
}

void ExportRun::EndArchiveStore() {
  if (!store_) return;
  std::optional<int64_t> added = store_->EndArchive();
  if (!added) return StoreFailed(store_->Fault());
  outcome_.rowsNew += *added;
  const int32_t rows = static_cast<int32_t>(*added);
  AddMessage(texts::DatabaseLabel() + ViewNumber(rows) + texts::NewRows());
  Log(" info:  >           db rows       " + ViewNumber(rows));
}

void ExportRun::CloseStore(const std::string& outcome) {
  if (!store_) return;
  if (!store_->EndRun(IsoTime(clock_.Now()), outcome)) StoreFailed(store_->Fault());
  store_.reset();
}

// A fault ends the load for the rest of the run; the CSV files go on. The
// batch in flight was rolled back whole.
void ExportRun::StoreFailed(const std::string& fault) {
  if (storeFault_.empty()) storeFault_ = fault;
  ++outcome_.faults;
  AddFault(texts::DatabaseError() + W(fault));
  Log(" error: database " + W(fault));
  if (store_) store_->EndRun(IsoTime(clock_.Now()), "faults");
  store_.reset();
}

}  // namespace k19
