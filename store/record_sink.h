// Where the run sends every record it exports besides the CSV file: a database
// table per archive, loaded one transaction per batch of the run's steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "archive/archive_kinds.h"
#include "archive/record_fields.h"

namespace k19 {

// The device module whose archive is loaded; texts Windows-1251.
struct SinkDevice {
  int32_t serial = 0;
  std::string module;  // "#0" / "#1"
  int32_t deviceType = 0;
  bool v3x = false;
  std::string name;
  std::string deviceDir;
};

// The event texts of an error or edit record as its CSV line shows them
// (Windows-1251, padding included or not).
struct SinkEvent {
  std::string message, data, oldData;
};

// Rows added per table during a run.
struct RowsAdded {
  int64_t day = 0, hour = 0, error = 0, edit = 0;
};

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Opens the run's entry in export_runs; `started` is "YYYY-MM-DD HH:MM:SS".
  virtual bool BeginRun(const std::string& started, const std::string& options) = 0;
  // Starts one archive of one device module and reads the keys its table holds.
  virtual bool BeginArchive(const SinkDevice& device, ArchiveOf archive, int language) = 0;
  // False when the table holds a record of this key already, or it was added
  // since the archive began.
  virtual bool IsNew(const RecordFields& fields) const = 0;
  virtual void Add(const RecordFields& fields, const SinkEvent& event) = 0;
  // Commits the rows added since the last batch, whole or not at all.
  virtual bool EndBatch() = 0;
  // Commits; the rows the archive added to its table (none on a fault).
  virtual std::optional<int64_t> EndArchive() = 0;
  // Closes the run's entry: `ended` as `started`, `outcome` "done", "stopped"
  // or "faults".
  virtual bool EndRun(const std::string& ended, const std::string& outcome) = 0;
  // What went wrong last, UTF-8.
  virtual const std::string& Fault() const = 0;
};

}  // namespace k19
