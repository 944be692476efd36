// ISO date and time of the device clock, from the device calendar's fields.
#include "output/device_time_text.h"

#include "values/device_time.h"

namespace k19 {
namespace {

void Digits(char* out, unsigned value, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

bool DeviceTimeText(uint32_t seconds, char* out) {
  if (seconds == kNoTimeLow || seconds == kNoTimeHigh) return false;
  DeviceDateTime dt;
  SecToDateTime_adv(seconds, dt);
  Digits(out, 2000u + dt.year, 4);
  out[4] = '-';
  Digits(out + 5, dt.month, 2);
  out[7] = '-';
  Digits(out + 8, dt.day, 2);
  out[10] = ' ';
  Digits(out + 11, dt.hour, 2);
  out[13] = ':';
  Digits(out + 14, dt.minute, 2);
  out[16] = ':';
  Digits(out + 17, dt.second, 2);
  return true;
}

}  // namespace k19
