// The device calendar counted day by day, as the oracle of the date targets:
// every fourth year from 2000 is a leap year (the same as the Gregorian
// calendar for 2000-2099; the device keeps the rule past 2100 too).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace k19::fuzz {

struct CalendarDate {
  unsigned year;  // years since 2000
  unsigned month, day;
};

inline unsigned MonthLength(unsigned year, unsigned month) {
  static constexpr unsigned kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : kLengths[month - 1];
}

inline unsigned YearLength(unsigned year) { return year % 4 == 0 ? 366 : 365; }

// The date `days` days after 1 January 2000.
inline CalendarDate DateOfDay(uint32_t days) {
  CalendarDate date{0, 1, 1};
  while (days >= YearLength(date.year)) days -= YearLength(date.year++);
  while (days >= MonthLength(date.year, date.month)) days -= MonthLength(date.year, date.month++);
  date.day = days + 1;
  return date;
}

// Days from 1 January 2000 to the date (fields in range).
inline uint32_t DayOfDate(const CalendarDate& date) {
  uint32_t days = 0;
  for (unsigned y = 0; y < date.year; ++y) days += YearLength(y);
  for (unsigned m = 1; m < date.month; ++m) days += MonthLength(date.year, m);
  return days + date.day - 1;
}

// "DD/MM/YY HH:MM:SS" of a device time that is a time (not 0 or 0xFFFFFFFF).
inline std::string CalendarText(uint32_t seconds) {
  const CalendarDate date = DateOfDay(seconds / 86400);
  const uint32_t s = seconds % 86400;
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%02u %02u:%02u:%02u", date.day, date.month,
                date.year % 100, s / 3600, s / 60 % 60, s % 60);
  return text;
}

}  // namespace k19::fuzz
