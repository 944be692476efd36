// The device time as database columns show it: "YYYY-MM-DD HH:MM:SS".
#pragma once

#include <cstddef>
#include <cstdint>

namespace k19 {

constexpr size_t kDeviceTimeTextSize = 19;

// Writes 19 characters to `out`; false (nothing written) for the placeholders
// 0 and 4294967295, which are no time (NULL).
bool DeviceTimeText(uint32_t seconds, char* out);

}  // namespace k19
