// The data check: per ticked device, module and chosen archive, the counts of
// what an operator looks for before sending the data on (gaps, duplicates,
// clock steps backwards, counters going down, placeholders, a torn record),
// over the records that an export with the same settings would write.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "check/archive_records.h"
#include "check/check_findings.h"
#include "platform/clock.h"

namespace k19 {

// One row of the check. The optional counts are empty where they do not
// apply (gaps and counters for the error and edit archives) and, for an
// archive that could not be read, all of them are left empty.
struct CheckRow {
  int entry = -1;  // the device-table entry checked
  ArchiveSource source;
  ReadEnd readEnd = ReadEnd::Whole;
  std::optional<uint64_t> records;
  std::optional<uint32_t> first, last;  // earliest and latest device time, placeholders left out
  std::optional<uint64_t> gaps, missing;
  std::optional<uint64_t> duplicates, backwards;
  std::optional<uint64_t> counterDown;
  std::optional<uint64_t> placeholders;
  std::optional<bool> partial;
  // Records dated after the computer's clock plus a day: a device clock set
  // wrong, or a record that is not what it seems.
  std::optional<uint64_t> future;
  // The device time of the record after which the first gap opens.
  std::optional<uint32_t> firstGapAfter;

  // Nothing to report: no gap, duplicate, backward step, counter going down,
  // torn record or record from the future, and the archive could be read.
  bool Clean() const;
};

// The archives that the check goes through, in the export's order.
struct CheckChoice {
  std::array<bool, 4> archives{};  // indexed by ArchiveOf: day, hour, error, edit
};

// One archive to check, and the device-table entry it belongs to.
struct CheckTarget {
  int entry = -1;
  ArchiveSource source;
};

// The archives of the ticked entries of `table` (entries of device type 0
// are not devices), in table order, day to edit, located as the export does.
std::vector<CheckTarget> CheckTargets(FileSystem& fs, const DeviceTable& table,
                                      const CheckChoice& choice);

// The period of an archive's records in seconds; 0 where records are events.
uint32_t ArchivePeriod(ArchiveOf archive);

// What one check is asked: the export's date range, the latest device time
// that is not in the future, and who hears of each finding as it is found.
struct CheckRequest {
  DateRange range;
  uint32_t futureAfter = 0xFFFFFFFFu;
  FindingSink findings;  // may be empty
};

// The latest device time that is not "future": the clock's time plus one day.
uint32_t FutureAfter(const LocalTime& now);

// The row of one archive over the records in the request's range.
CheckRow CheckArchive(FileSystem& fs, const CheckTarget& target, const CheckRequest& request);
CheckRow CheckArchive(FileSystem& fs, const CheckTarget& target, DateRange range);

// Every row, one archive after another.
std::vector<CheckRow> RunDataCheck(FileSystem& fs, const DeviceTable& table,
                                   const CheckChoice& choice, const CheckRequest& request);
std::vector<CheckRow> RunDataCheck(FileSystem& fs, const DeviceTable& table,
                                   const CheckChoice& choice, DateRange range);

}  // namespace k19
