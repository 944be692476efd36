// Loading: known keys first, so that a record already in the table costs a
// lookup rather than a statement; the database's unique key still decides
// when another loader added the same record meanwhile.
#include "store/store_loader.h"

#include "platform/cp1251.h"

namespace k19 {
namespace {

constexpr const char* kLanguages[] = {"en", "ru", "uk"};

// A catalogue text as UTF-8 without the blanks that set it apart from its
// neighbours in the CSV line, so that a query can match its first word.
std::string Unpadded(const std::string& cp1251) {
  const size_t start = cp1251.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  const size_t end = cp1251.find_last_not_of(' ');
  return Cp1251ToUtf8(std::string_view(cp1251).substr(start, end + 1 - start));
}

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

}  // namespace

bool StoreLoader::BeginRun(const std::string& started, const std::string& options) {
  rows_ = RowsAdded{};
  runId_ = backend_->BeginRun(started, options);
  return runId_.has_value();
}

bool StoreLoader::BeginArchive(const SinkDevice& device, ArchiveOf archive, int language) {
  pending_.clear();
  known_.clear();
  archiveRows_ = 0;
  archiveFailed_ = false;
  target_ = ArchiveTarget{archive, device.serial, device.module,
                          language >= 0 && language < 3 ? kLanguages[language] : ""};
  DeviceRow row{device.serial,
                device.module,
                device.v3x ? "v3x" : "v4x",
                Cp1251ToUtf8(device.name),
                Cp1251ToUtf8(device.deviceDir),
                device.deviceType};
  archiveFailed_ = !backend_->SaveDevice(row) || !backend_->ReadKeys(target_, known_);
  return !archiveFailed_;
}

bool StoreLoader::IsNew(const RecordFields& fields) const {
  return known_.count(RecordKey(fields.deviceSeconds, fields.number)) == 0;
}

void StoreLoader::Add(const RecordFields& fields, const SinkEvent& event) {
  if (!known_.insert(RecordKey(fields.deviceSeconds, fields.number)).second) return;
  if (pending_.capacity() == 0) pending_.reserve(4096);
  StoreRow& row = pending_.emplace_back();
  row.number = fields.number;
  row.seconds = fields.deviceSeconds;
  if (target_.archive == ArchiveOf::Day || target_.archive == ArchiveOf::Hour) {
    row.values = fields.values;
    return;
  }
  row.code = fields.code;
  row.message = Unpadded(event.message);
  row.data = Unpadded(event.data);
  row.oldData = Unpadded(event.oldData);
}

bool StoreLoader::EndBatch() {
  if (archiveFailed_) return false;
  if (pending_.empty()) return true;
  std::optional<int64_t> added = backend_->Insert(target_, pending_);
  pending_.clear();
  if (!added) {
    archiveFailed_ = true;
    return false;
  }
  archiveRows_ += *added;
  RowsOf(rows_, target_.archive) += *added;
  return true;
}

std::optional<int64_t> StoreLoader::EndArchive() {
  if (!EndBatch()) return std::nullopt;
  return archiveRows_;
}

bool StoreLoader::EndRun(const std::string& ended, const std::string& outcome) {
  pending_.clear();
  return runId_ && backend_->EndRun(*runId_, ended, rows_, outcome);
}

}  // namespace k19
