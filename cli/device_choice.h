// --devices SERIAL#M,…: which devices of the bases a saved select.dat ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devices/device_table.h"
#include "platform/file_system.h"

namespace k19 {

struct DeviceName {
  int32_t serial = 0;
  std::string module;  // "#0" or "#1"
  bool operator==(const DeviceName&) const = default;
};

// "1234#0,99#1" → its names; nullopt when an item is not SERIAL#0 or SERIAL#1.
std::optional<std::vector<DeviceName>> ParseDeviceNames(const std::string& list);

// Ticks the entries of the table that `names` name (every entry when names is
// empty) and clears the others; returns the names that no entry has.
std::vector<DeviceName> TickNamedDevices(FileSystem& fs, DeviceTable& table,
                                         const std::vector<DeviceName>& names);

}  // namespace k19
