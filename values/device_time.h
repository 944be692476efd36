// Device time: unsigned seconds since 2000-01-01 00:00:00 of the device clock,
// on the four-year cycle (no century rule); 0 and 0xFFFFFFFF mean no time.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

constexpr uint32_t kNoTimeLow = 0;
constexpr uint32_t kNoTimeHigh = 0xFFFFFFFFu;

// The days of month 1..12 of a year: every fourth year is a leap year, as in
// 2000-2099 the calendar agrees.
inline int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

struct DeviceDateTime {
  uint8_t day, month, year, hour, minute, second;
};

void SecToDateTime_adv(const uint32_t& seconds, DeviceDateTime& out);
// Writes the device time to `seconds` and returns it. No field is range-checked.
uint32_t DateTimeToSec_adv(const DeviceDateTime& dt, uint32_t& seconds);

// "DD/MM/YY HH:MM:SS"; "--/--/-- --:--:--" for no time.
std::string TimeNormal_adv(uint32_t seconds);
// A device time as "YYYY-MM-DD HH:MM:SS", as the data check shows it.
std::string IsoDeviceTime(uint32_t seconds);
// "20YY/MM/DD"; "--/--/--" for no time.
std::string DateNORM(uint32_t seconds);
// "HH:MM:SS"; "--:--:--" for no time.
std::string TimeNORM(uint32_t seconds);

// Appending forms for the record decoders.
void AppendTimeNormal(std::string& out, uint32_t seconds);
void AppendDateNORM(std::string& out, uint32_t seconds);
void AppendTimeNORM(std::string& out, uint32_t seconds);

}  // namespace k19
