#include "archive/date_range.h"

namespace k19 {
namespace {

constexpr uint32_t kHour = 3600;
constexpr uint32_t kDay = 86400;
constexpr uint32_t kEnd = 0xFFFFFFFFu;

}  // namespace

DateRange WholeLastHour(DateRange range) {
  if (range.end <= kEnd - (kHour - 1)) range.end += kHour - 1;
  else range.end = kEnd;
  return range;
}

// Device time 0 is a midnight: whole hours are whole multiples of an hour.
DateRange CheckedRange(DateRange range) {
  return range.end % kHour == 0 ? WholeLastHour(range) : range;
}

DateRange WithDayBefore(DateRange range) {
  range.start = range.start >= kDay ? range.start - kDay : 0;
  return range;
}

}  // namespace k19
