// The ISO forms of the ends of a date range: "YYYY-MM" a month,
// "YYYY-MM-DD" a day, "YYYY-MM-DDTHH" an hour; each end names a whole
// period, from its first second or to its last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace k19 {

enum class RangeEnd { First, Last };

// True when `text` starts as an ISO date does ("YYYY-"): no text of the
// "DD.MM.YY:HH" form does.
bool LooksIso(const std::string& text);

// The device time of the first or the last second of the period, nullopt
// when the text is no such date or lies outside the device clock's years
// (2000 to 2099).
std::optional<uint32_t> IsoRangeSeconds(const std::string& text, RangeEnd end);

// "YYYY-MM-DD" of the day before year-month-day.
std::string IsoDayBefore(int year, int month, int day);

}  // namespace k19
