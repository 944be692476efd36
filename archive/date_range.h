// The one date range of the program: the export's filter, the data check's
// and the charts' range, with the two rules the check and the charts apply to
// the export bar's range.
#pragma once

#include <cstdint>

namespace k19 {

// Both ends included, unsigned device seconds.
struct DateRange {
  uint32_t start = 0;
  uint32_t end = 0xFFFFFFFFu;
  bool Contains(uint32_t seconds) const { return start <= seconds && seconds <= end; }
};

// The export bar's range ends at the start of its last hour ("…:23" is 23:00);
// the check and the charts take that hour whole, to …:59:59.
DateRange WholeLastHour(DateRange range);
// The range the data check and the charts read for a range of the export bar
// or the command line: an end at the start of an hour takes that hour whole;
// an end that closes a period already (the command line's ISO dates end at
// …:59:59) stays. The window and --check both read through it, so they count
// the same records.
DateRange CheckedRange(DateRange range);
// The day archive is read from a day earlier, so that the first day of the
// range has the total before it and gets its bar.
DateRange WithDayBefore(DateRange range);

}  // namespace k19
