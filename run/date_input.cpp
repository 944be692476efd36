// Date field conversion and the file stamp of the single-file control log.
#include "run/date_input.h"

#include "values/device_time.h"

namespace k19 {
namespace {

// A two-character field as a decimal integer: leading blanks, then digits up
// to the end of the field.
std::optional<int> FieldValue(const std::string& text, size_t at) {
  if (text.size() < at + 2) return std::nullopt;
  size_t i = at;
  while (i < at + 2 && text[i] == ' ') ++i;
  if (i == at + 2) return std::nullopt;
  int value = 0;
  for (; i < at + 2; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<uint32_t> ConvertInPutDate(const std::string& text) {
  auto day = FieldValue(text, 0);
  auto month = FieldValue(text, 3);
  auto year = FieldValue(text, 6);
  auto hour = FieldValue(text, 9);
  if (!day || !month || !year || !hour) return std::nullopt;
  // Out-of-range fields would index past the month table, and a day beyond
  // its month's length would silently become a day of the next month.
  if (*month < 1 || *month > 12 || *hour > 23) return std::nullopt;
  if (*day < 1 || *day > DaysInMonth(*month, *year)) return std::nullopt;
  DeviceDateTime dt{static_cast<uint8_t>(*day),
                    static_cast<uint8_t>(*month),
                    static_cast<uint8_t>(*year),
                    static_cast<uint8_t>(*hour),
                    0,
                    0};
  uint32_t seconds = 0;
  return DateTimeToSec_adv(dt, seconds);
}

std::string ConvertNowDateTime(const std::string& timestamp) {
  if (timestamp.size() < 17) return std::string();
  // 1-based positions 7-8 year, 4-5 month, 1-2 day, 10-11, 13-14, 16-17 time.
  return "20" + timestamp.substr(6, 2) + timestamp.substr(3, 2) + timestamp.substr(0, 2) + "-" +
         timestamp.substr(9, 2) + timestamp.substr(12, 2) + timestamp.substr(15, 2);
}

}  // namespace k19
