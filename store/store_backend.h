// What a database must do for the loader: the schema, the run's entry, the
// device rows, the keys a table holds and one transaction of rows. SQLite and
// PostgreSQL implement it; the loader above them is the same for both.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "archive/archive_kinds.h"
#include "archive/record_fields.h"

namespace k19 {

// Rows added per table during a run.
struct RowsAdded {
  int64_t day = 0, hour = 0, error = 0, edit = 0;
};

// One row of a record or event table; texts UTF-8.
struct StoreRow {
  int32_t number = 0;
  uint32_t seconds = 0;
  std::array<std::optional<double>, kValueFields> values{};
  int code = 0;
  std::string message, data, oldData;
  std::string eventClass;  // error events: "alarm", "warning", "restore", "information"
};

// The table rows go to and the columns every row of the archive shares.
struct ArchiveTarget {
  ArchiveOf archive = ArchiveOf::Day;
  int32_t serial = 0;
  std::string module;
  std::string language;  // "en", "ru", "uk"
};

// A row of `devices`; texts UTF-8.
struct DeviceRow {
  int32_t serial = 0;
  std::string module, layout, name, deviceDir;
  int32_t deviceType = 0;
};

// A pending file of the ledger. Only a run that is gone can have its file
// judged, and only on the computer whose disk holds it.
struct PendingFile {
  std::string file;        // UTF-8 path of the final name
  bool running = false;    // its run still goes on (this run's own files too)
  bool elsewhere = false;  // its run was on another computer
};

// The key of a record within its device module.
inline uint64_t RecordKey(uint32_t seconds, int32_t number) {
  return uint64_t{seconds} << 32 | static_cast<uint32_t>(number);
}

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Brings the schema to the newest version, one numbered step at a time.
  virtual bool Migrate() = 0;
  virtual std::optional<int64_t> BeginRun(const std::string& started,
                                          const std::string& options) = 0;
  virtual bool EndRun(int64_t id, const std::string& ended, const RowsAdded& rows,
                      const std::string& outcome) = 0;
  virtual bool SaveDevice(const DeviceRow& device) = 0;
  // The keys the table holds for the target; with `delivered`, also those a
  // delivered (or delivering) file holds, in the same read.
  virtual bool ReadKeys(const ArchiveTarget& target, std::unordered_set<uint64_t>& keys,
                        std::unordered_set<uint64_t>* delivered) = 0;
  // One transaction; the rows the table gained (a key it holds adds none).
  virtual std::optional<int64_t> Insert(const ArchiveTarget& target,
                                        const std::vector<StoreRow>& rows) = 0;

  // Runs that were killed (no end, and nobody running them) get the outcome
  // "interrupted"; the run's own entry never does. Called before a run opens
  // its entry, and again as it closes it: a run killed just before this one
  // started may still have held its session then.
  virtual bool MarkInterrupted() = 0;

  // The delivery ledger. A file is registered "pending" before it is
  // created, its records are claimed batch by batch before their lines are
  // written, and it is settled once its final name is known: so a run killed
  // in between leaves a pending file, which a later run settles by looking
  // for the file.
  // A pending delivery of the target's records into `file` (UTF-8 path); its id.
  virtual std::optional<int64_t> OpenDelivery(int64_t runId, const std::string& file,
                                              const ArchiveTarget& target) = 0;
  // One transaction: each record of `keys` that no delivery holds yet becomes
  // the delivery's, and the delivery counts it. Per key: claimed by this call.
  virtual std::optional<std::vector<bool>> Claim(int64_t delivery, const ArchiveTarget& target,
                                                 const std::vector<uint64_t>& keys) = 0;
  // The pending files of the ledger, with what is known of the runs that wrote them.
  virtual std::optional<std::vector<PendingFile>> PendingFiles() = 0;
  // A pending file is delivered, or (`delivered` false) abandoned: its records
  // are no longer marked and go with the next delivery.
  virtual bool SettleFile(const std::string& file, bool delivered) = 0;
  const std::string& Fault() const { return fault_; }

 protected:
  std::string fault_;
};

}  // namespace k19
