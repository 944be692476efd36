// Device time <-> calendar fields and the three timestamp texts of the CSV rows
// and logs. The device calendar makes every fourth year a leap year.
#include "values/device_time.h"

#include <cstdio>

namespace k19 {
namespace {

constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kFourYears = 126230400;  // 1461 days
constexpr uint32_t kAfterYear1 = 31622400;  // 366 days
constexpr uint32_t kAfterYear2 = 63158400;  // 731 days
constexpr uint32_t kAfterYear3 = 94694400;  // 1096 days
constexpr uint32_t kMarch1 = 5097600;       // 59 days into a common year

// Seconds from 1 January to the first of month m of a common year; [0] unused.
constexpr int32_t kMonthStart[13] = {0,        0,        2678400,  5097600,  7776000,
                                     10368000, 13046400, 15638400, 18316800, 20995200,
                                     23587200, 26265600, 28857600};

bool IsNoTime(uint32_t seconds) { return seconds == kNoTimeLow || seconds == kNoTimeHigh; }

// Two characters '0' + v / 10 and '0' + v % 10; fields are 0..99 here.
void AppendTwoDigits(std::string& out, unsigned v) {
  const char digits[2] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  out.append(digits, 2);
}

// From 2100 on the year offset reaches 100 and more; the two-digit forms show
// it modulo 100 so that no non-digit ever stands in a digit place.
unsigned TwoDigitYear(const DeviceDateTime& dt) { return dt.year % 100u; }

}  // namespace

void SecToDateTime_adv(const uint32_t& seconds, DeviceDateTime& out) {
  const uint32_t a = seconds;
  uint32_t s = a % kSecondsPerDay;
  const uint32_t hour = s / 3600;
  s -= hour * 3600;
  const uint32_t minute = s / 60;
  out.hour = static_cast<uint8_t>(hour);
  out.minute = static_cast<uint8_t>(minute);
  out.second = static_cast<uint8_t>(s - minute * 60);

  uint32_t year = (a / kFourYears) * 4;
  uint32_t b = a % kFourYears;
  if (b >= kAfterYear3) {
    year += 3;
    b -= kAfterYear3;
  } else if (b >= kAfterYear2) {
    year += 2;
    b -= kAfterYear2;
  } else if (b >= kAfterYear1) {
    year += 1;
    b -= kAfterYear1;
  }
  out.year = static_cast<uint8_t>(year);

  // In a leap year every date from 1 March on is one day further into the year
  // than in the common-year table; 29 February itself is put back afterwards.
  bool leap = false;
  if (year % 4 == 0 && b >= kMarch1) {
    leap = true;
    b -= kSecondsPerDay;
  }
  int month = 12;
  while (month > 1 && b < static_cast<uint32_t>(kMonthStart[month])) --month;
  if (leap && b < kMarch1) b += kSecondsPerDay;
  out.month = static_cast<uint8_t>(month);
  out.day =
      static_cast<uint8_t>((b - static_cast<uint32_t>(kMonthStart[month])) / kSecondsPerDay + 1);
}

uint32_t DateTimeToSec_adv(const DeviceDateTime& dt, uint32_t& seconds) {
  // A month outside 1..12 adds nothing rather than reading past the table.
  const uint32_t monthStart = dt.month <= 12 ? static_cast<uint32_t>(kMonthStart[dt.month]) : 0;
  uint32_t r = dt.second + dt.minute * 60u + dt.hour * 3600u +
               (static_cast<uint32_t>(dt.day) - 1u) * kSecondsPerDay + monthStart;
  if (dt.month > 2 && dt.year % 4 == 0) r += kSecondsPerDay;
  r += (dt.year / 4u) * kFourYears;
  static constexpr uint32_t kYearInCycle[4] = {0, kAfterYear1, kAfterYear2, kAfterYear3};
  r += kYearInCycle[dt.year % 4];
  seconds = r;
  return r;
}

void AppendTimeNormal(std::string& out, uint32_t seconds) {
  if (IsNoTime(seconds)) {
    out += "--/--/-- --:--:--";
    return;
  }
  DeviceDateTime dt;
  SecToDateTime_adv(seconds, dt);
  AppendTwoDigits(out, dt.day);
  out += '/';
  AppendTwoDigits(out, dt.month);
  out += '/';
  AppendTwoDigits(out, TwoDigitYear(dt));
  out += ' ';
  AppendTwoDigits(out, dt.hour);
  out += ':';
  AppendTwoDigits(out, dt.minute);
  out += ':';
  AppendTwoDigits(out, dt.second);
}

void AppendDateNORM(std::string& out, uint32_t seconds) {
  if (IsNoTime(seconds)) {
    out += "--/--/--";
    return;
  }
  DeviceDateTime dt;
  SecToDateTime_adv(seconds, dt);
  // The century is the text "20" up to 2099; later years keep four true digits.
  AppendTwoDigits(out, 20 + dt.year / 100u);
  AppendTwoDigits(out, TwoDigitYear(dt));
  out += '/';
  AppendTwoDigits(out, dt.month);
  out += '/';
  AppendTwoDigits(out, dt.day);
}

void AppendTimeNORM(std::string& out, uint32_t seconds) {
  if (IsNoTime(seconds)) {
    out += "--:--:--";
    return;
  }
  DeviceDateTime dt;
  SecToDateTime_adv(seconds, dt);
  AppendTwoDigits(out, dt.hour);
  out += ':';
  AppendTwoDigits(out, dt.minute);
  out += ':';
  AppendTwoDigits(out, dt.second);
}

std::string TimeNormal_adv(uint32_t seconds) {
  std::string out;
  AppendTimeNormal(out, seconds);
  return out;
}

std::string DateNORM(uint32_t seconds) {
  std::string out;
  AppendDateNORM(out, seconds);
  return out;
}

std::string TimeNORM(uint32_t seconds) {
  std::string out;
  AppendTimeNORM(out, seconds);
  return out;
}

std::string IsoDeviceTime(uint32_t seconds) {
  DeviceDateTime dt;
  SecToDateTime_adv(seconds, dt);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", 2000 + dt.year, dt.month,
                dt.day, dt.hour, dt.minute, dt.second);
  return text;
}

}  // namespace k19
