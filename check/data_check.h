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
  // The device time of the record after which the first gap opens.
  std::optional<uint32_t> firstGapAfter;

  // Nothing to report: no gap, duplicate, backward step, counter going down
  // or torn record, and the archive could be read.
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

// The row of one archive over the records in `range`.
CheckRow CheckArchive(FileSystem& fs, const CheckTarget& target, DateRange range);

// Every row, one archive after another.
std::vector<CheckRow> RunDataCheck(FileSystem& fs, const DeviceTable& table,
                                   const CheckChoice& choice, DateRange range);

}  // namespace k19
