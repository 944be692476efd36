// The temperature-pressure word of the day and hour records: the temperature
// in its top 14 bits, the pressure in its low 18 bits.
#pragma once

#include <cstdint>

namespace k19 {

constexpr unsigned kTemperatureShift = 18;
constexpr uint32_t kPressureMask = 0x3FFFF;  // ten-thousandths of a MPa
// A temperature t > 0 is °C × 100 + 4315; t = 0 stands for absolute zero.
constexpr int32_t kTemperatureOffsetHundredths = 4315;
constexpr int32_t kAbsoluteZeroHundredths = -27315;

// The word's temperature in hundredths of a degree Celsius.
constexpr int32_t TemperatureHundredths(uint32_t word) {
  const uint32_t t = word >> kTemperatureShift;
  return t == 0 ? kAbsoluteZeroHundredths : static_cast<int32_t>(t) - kTemperatureOffsetHundredths;
}

constexpr uint32_t PressureTenThousandths(uint32_t word) { return word & kPressureMask; }

}  // namespace k19
