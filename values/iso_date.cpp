// ISO date forms of the command line as device times.
#include "values/iso_date.h"

#include <cstdio>

#include "values/device_time.h"

namespace k19 {
namespace {

// The digits of text[at, at + count) as a number; nullopt for anything else.
std::optional<int> Digits(const std::string& text, size_t at, size_t count) {
  // Checking the length first keeps the loop from reading past the end, and at most four digits
  // are ever asked for, so the value fits an int.
  if (text.size() < at + count) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The day and the hour stay empty when the form leaves them out; IsoRangeSeconds then fills them
// from the chosen end of the range.
struct IsoParts {
  int year = 0, month = 0;
  std::optional<int> day, hour;
};

// The forms by their length: 7 a month, 10 a day, 13 an hour.
std::optional<IsoParts> Parse(const std::string& text) {
  // The length picks the form, and each longer form must also pass every check of the shorter
  // ones.
  if (text.size() != 7 && text.size() != 10 && text.size() != 13) return std::nullopt;
  IsoParts p;
  auto year = Digits(text, 0, 4);
  auto month = Digits(text, 5, 2);
  if (!year || !month || text[4] != '-') return std::nullopt;
  p.year = *year;
  p.month = *month;
  // The year range keeps year - 2000 within the device's one-byte year.
  if (p.year < 2000 || p.year > 2099 || p.month < 1 || p.month > 12) return std::nullopt;
  if (text.size() >= 10) {
    p.day = Digits(text, 8, 2);
    if (text[7] != '-' || !p.day || *p.day < 1 || *p.day > DaysInMonth(p.month, p.year))
      return std::nullopt;
  }
  if (text.size() == 13) {
    p.hour = Digits(text, 11, 2);
    if (text[10] != 'T' || !p.hour || *p.hour > 23) return std::nullopt;
  }
  return p;
}

}  // namespace

bool LooksIso(const std::string& text) {
  return Digits(text, 0, 4).has_value() && text.size() > 4 && text[4] == '-';
}

std::optional<uint32_t> IsoRangeSeconds(const std::string& text, RangeEnd end) {
  const std::optional<IsoParts> p = Parse(text);
  if (!p) return std::nullopt;
  const bool last = end == RangeEnd::Last;
  // For "2024-02", Last gives the day DaysInMonth(2, 2024) at 23:59:59, and First gives day 1 at
  // 00:00:00.
  const int day = p->day.value_or(last ? DaysInMonth(p->month, p->year) : 1);
  const int hour = p->hour.value_or(last ? 23 : 0);
  DeviceDateTime dt{static_cast<uint8_t>(day),
                    static_cast<uint8_t>(p->month),
                    static_cast<uint8_t>(p->year - 2000),
                    static_cast<uint8_t>(hour),
                    static_cast<uint8_t>(last ? 59 : 0),
                    static_cast<uint8_t>(last ? 59 : 0)};
  uint32_t seconds = 0;
  return DateTimeToSec_adv(dt, seconds);
}

std::string IsoDayBefore(int year, int month, int day) {
  // Stepping back across a month or a year: 2024-01-01 becomes month 0, so month 12 of 2023, with
  // the day taken from DaysInMonth, which gives "2023-12-31".
  if (--day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    day = DaysInMonth(month, year);
  }
  // This is room for "YYYY-MM-DD" and its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace k19
