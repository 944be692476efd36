// Fuzz target: the date fields of the export bar ("DD.MM.YY:HH") against the
// calendar: a real date and hour gives the device time of that hour, anything
// else is refused.
#include <optional>
#include <string>

#include "fuzz/device_calendar.h"
#include "fuzz/fuzz_check.h"
#include "run/date_input.h"

namespace {

// A two-character field: leading blanks, then at least one digit to its end.
std::optional<unsigned> Field(const std::string& text, size_t at) {
  size_t i = at;
  while (i < at + 2 && text[i] == ' ') ++i;
  if (i == at + 2) return std::nullopt;
  unsigned value = 0;
  for (; i < at + 2; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

std::optional<uint32_t> Expected(const std::string& text) {
  if (text.size() < 11) return std::nullopt;
  const auto day = Field(text, 0), month = Field(text, 3), year = Field(text, 6),
             hour = Field(text, 9);
  if (!day || !month || !year || !hour) return std::nullopt;
  if (*month < 1 || *month > 12 || *hour > 23) return std::nullopt;
  if (*day < 1 || *day > k19::fuzz::MonthLength(*year, *month)) return std::nullopt;
  return k19::fuzz::DayOfDate({*year, *month, *day}) * 86400u + *hour * 3600u;
}

std::string Shown(std::optional<uint32_t> time) {
  return time ? std::to_string(*time) : std::string("refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<uint32_t> actual = k19::ConvertInPutDate(text);
  const std::optional<uint32_t> expected = Expected(text);
  K19_REQUIRE(actual == expected, k19::fuzz::Shown(text) + " gives " + Shown(actual) +
                                      ", the calendar " + Shown(expected));
  // Only the first 11 characters are the field.
  if (size > 11) {
    K19_REQUIRE(k19::ConvertInPutDate(text.substr(0, 11)) == actual, k19::fuzz::Shown(text));
  }
  return 0;
}
