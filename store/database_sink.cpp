// Loading: known keys first, so that a record already in the table costs a
// lookup rather than a statement; the database's unique key still decides
// when another loader added the same record meanwhile.
#include "store/database_sink.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "platform/cp1251.h"
#include "output/event_texts.h"
#include "output/open_record.h"
#include "output/sink_texts.h"
#include "store/store_target.h"
#include "values/value_text.h"

namespace k19 {
namespace {

int64_t& RowsOf(RowsAdded& rows, ArchiveOf archive) {
  switch (archive) {
    case ArchiveOf::Day:
      return rows.day;
    case ArchiveOf::Hour:
      return rows.hour;
    case ArchiveOf::Error:
      return rows.error;
    default:
      return rows.edit;
  }
}

// The event texts of an error or edit record, as its CSV line shows them.
void EventRow(const RecordFields& r, const DecodeContext& c, StoreRow& row) {
  EventTexts texts = EventTextsOf(r, c.language, c.separator);
  row.message = std::move(texts.message);
  row.data = std::move(texts.data);
  row.oldData = std::move(texts.oldData);
  if (KindInfo(r.kind).archive == ArchiveOf::Error) {
    row.eventClass = EventClassName(ErrorEventClass(r.code));
  }
}

// The rows in the order of the table's key: each lands at the right edge of
// the key's b-tree (SQLite) or index (PostgreSQL). An archive is mostly in
// that order already: then the rows are only looked over. Its keys are distinct.
void InKeyOrder(std::vector<StoreRow>& rows) {
  const auto before = [](const StoreRow& a, const StoreRow& b) {
    return RecordKey(a.seconds, a.number) < RecordKey(b.seconds, b.number);
  };
  if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
}

}  // namespace

bool DatabaseSink::BeginRun(const SinkRun& run, SinkReport& report) {
  report_ = &report;
  rows_ = {};
  rowsTotal_ = 0;
  OpenedStore opened = OpenStore(session_->target);
  session_->backend = std::move(opened.backend);
  if (!session_->backend) {
    report.DatabaseFault(opened.fault);
    return false;
  }
  if (!session_->backend->MarkInterrupted()) return Failed(), false;
  session_->runId = session_->backend->BeginRun(run.started, run.options);
  if (!session_->runId) return Failed(), false;
  return true;
}

void DatabaseSink::BeginArchive(const SinkArchive& archive) {
  pending_.clear();
  known_.clear();
  archiveRows_ = 0;
  lines_ = 0;
  active_ = false;
  if (!session_->Alive()) return;
  const SinkDevice& d = archive.device;
  if (!d.serialIsNumber) return SayNotANumber(d);
  context_ = archive.context;
  target_ = ArchiveTarget{archive.kind->archive, d.serial, d.module,
                          LanguageName(context_.language)};
  DeviceRow row{d.serial,
                d.module,
                d.v3x ? "v3x" : "v4x",
                Cp1251ToUtf8(d.name),
                Cp1251ToUtf8(d.deviceDir),
                d.deviceType};
  StoreBackend& db = *session_->backend;
  session_->delivered.clear();
  std::unordered_set<uint64_t>* delivered =
      session_->wantDelivered ? &session_->delivered : nullptr;
  if (!db.SaveDevice(row) || !db.ReadKeys(target_, known_, delivered)) return Failed();
  active_ = true;
}

// Its rows would take the key of every other device whose serial reads as 0.
void DatabaseSink::SayNotANumber(const SinkDevice& device) {
  if (device.deviceDir == lastRefusedDir_) return;
  lastRefusedDir_ = device.deviceDir;
  const std::string found = " (SerialDevice=" + device.serialText + ")";
  report_->Fault(texts::SerialNotNumber(report_->MessageLanguage()) + device.deviceDir + found,
                 " error: serial " + device.deviceDir + found, true);
}

bool DatabaseSink::Add(const RecordFields& record) {
  if (!active_) return true;
  ++lines_;
  if (!known_.insert(RecordKey(record.deviceSeconds, record.number)).second) return true;
  if (pending_.capacity() == 0) pending_.reserve(4096);
  StoreRow& row = pending_.emplace_back();
  row.number = record.number;
  row.seconds = record.deviceSeconds;
  if (target_.archive == ArchiveOf::Day || target_.archive == ArchiveOf::Hour) {
    StructuredValues(record, row.values);
  } else {
    row.code = record.code;
    EventRow(record, context_, row);
  }
  // With the worker the run reads faster than a database takes rows: the
  // rows in memory stay bounded, whatever a batch of steps reads.
  if (worker_ && pending_.size() >= kRowsPerHand) Hand();
  return true;
}

bool DatabaseSink::EndBatch() {
  if (worker_) {
    Hand();
  } else {
    Commit();
  }
  return true;  // a database fault ends the load, not the archive's other outputs
}

// The batch goes to the worker once the one before it is in.
void DatabaseSink::Hand() {
  if (!Drain() || !active_ || pending_.empty()) return;
  // Sorted here, on the run's thread, which waits for the database anyway.
  InKeyOrder(pending_);
  inflight_.swap(pending_);
  pending_.clear();
  inflightTarget_ = target_;
  inflightBusy_ = true;
  worker_->Start(
      [this] { inflightAdded_ = session_->backend->Insert(inflightTarget_, inflight_); });
}

// Waits for the worker's batch; false when it failed.
bool DatabaseSink::Drain() {
  if (!inflightBusy_) return true;
  worker_->Wait();
  inflightBusy_ = false;
  inflight_.clear();
  if (!inflightAdded_) return Failed(), false;
  Counted(*inflightAdded_);
  return true;
}

// Everything added so far is in the database (or the load has failed).
bool DatabaseSink::Commit() {
  if (worker_) {
    Hand();
    return Drain() && active_;
  }
  if (!active_) return false;
  if (pending_.empty()) return true;
  InKeyOrder(pending_);
  std::optional<int64_t> added = session_->backend->Insert(target_, pending_);
  pending_.clear();
  if (!added) return Failed(), false;
  Counted(*added);
  return true;
}

void DatabaseSink::Counted(int64_t added) {
  archiveRows_ += added;
  rowsTotal_ += added;
  RowsOf(rows_, target_.archive) += added;
}

void DatabaseSink::EndArchive(bool) { Commit(); }

void DatabaseSink::ReportArchive() {
  if (!active_) return;
  const int32_t rows = static_cast<int32_t>(archiveRows_);
  report_->Message(texts::DatabaseLabel(report_->MessageLanguage()) + ViewNumber(rows) +
                   texts::NewRows(report_->MessageLanguage()));
  report_->Log(" info:  >           db rows       " + ViewNumber(rows));
}

void DatabaseSink::EndRun(const std::string& outcome) {
  Drain();
  if (!session_->Alive()) return;
  pending_.clear();
  StoreBackend& db = *session_->backend;
  // A run killed just before this one started is marked now, not a day later.
  if (!db.MarkInterrupted() || !db.EndRun(*session_->runId, report_->IsoNow(), rows_, outcome)) {
    Failed();
  }
}

// A fault ends the load for the rest of the run; the batch in flight was
// rolled back whole.
void DatabaseSink::Failed() {
  active_ = false;
  pending_.clear();
  session_->Fail(*report_, rows_);
}

}  // namespace k19
