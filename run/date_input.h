// Texts of the export bar and the clock turned into what the run needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace k19 {

// A date field "DD.MM.YY:HH" (the characters at 3, 6 and 9 are not looked at)
// as the device time of that full hour. nullopt when a field is not a decimal
// number (leading blanks allowed) or the day, month or hour is out of range
// (a day beyond the length of its month too).
std::optional<uint32_t> ConvertInPutDate(const std::string& text);

// "20YYMMDD-HHMMSS" from a timestamp text "DD.MM.YY HH:MM:SS".
std::string ConvertNowDateTime(const std::string& timestamp);

}  // namespace k19
