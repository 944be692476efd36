// Device time: unsigned seconds since 2000-01-01 00:00:00 of the device clock,
// on the four-year cycle (no century rule); 0 and 0xFFFFFFFF mean no time.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

constexpr uint32_t kNoTimeLow = 0;
constexpr uint32_t kNoTimeHigh = 0xFFFFFFFFu;

struct DeviceDateTime {
  uint8_t day, month, year, hour, minute, second;
};

void SecToDateTime_adv(const uint32_t& seconds, DeviceDateTime& out);
// Writes the device time to `seconds` and returns it. No field is range-checked.
uint32_t DateTimeToSec_adv(const DeviceDateTime& dt, uint32_t& seconds);

// "DD/MM/YY HH:MM:SS"; "--/--/-- --:--:--" for no time.
std::string TimeNormal_adv(uint32_t seconds);
// "20YY/MM/DD"; "--/--/--" for no time.
std::string DateNORM(uint32_t seconds);
// "HH:MM:SS"; "--:--:--" for no time.
std::string TimeNORM(uint32_t seconds);

// Appending forms for the record decoders.
void AppendTimeNormal(std::string& out, uint32_t seconds);
void AppendDateNORM(std::string& out, uint32_t seconds);
void AppendTimeNORM(std::string& out, uint32_t seconds);

}  // namespace k19
