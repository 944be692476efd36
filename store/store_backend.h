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
#include "store/record_sink.h"

namespace k19 {

// One row of a record or event table; texts UTF-8.
struct StoreRow {
  int32_t number = 0;
  uint32_t seconds = 0;
  std::string deviceTime;  // "YYYY-MM-DD HH:MM:SS"; empty for no time (NULL)
  std::array<std::optional<double>, kValueFields> values{};
  int code = 0;
  std::string message, data, oldData;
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
  virtual bool ReadKeys(const ArchiveTarget& target, std::unordered_set<uint64_t>& keys) = 0;
  // One transaction; the rows the table gained (a key it holds adds none).
  virtual std::optional<int64_t> Insert(const ArchiveTarget& target,
                                        const std::vector<StoreRow>& rows) = 0;
  const std::string& Fault() const { return fault_; }

 protected:
  std::string fault_;
};

}  // namespace k19
