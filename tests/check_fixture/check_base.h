// A small device base with one v4x device (serial 1234, module "#0") and one
// v3x device (serial 305) whose archives hold planted faults, and the table
// that ticks them both, as a scan of the base would build it.
#pragma once

#include <memory>
#include <string>

#include "devices/device_table.h"
#include "platform/scratch_dir.h"

namespace k19::testing {

// 2026-07-01 00:00:00 in device seconds, and the two periods.
constexpr uint32_t kJuly1 = 836179200;
constexpr uint32_t kHour = 3600;
constexpr uint32_t kDay = 86400;

struct CheckBase {
  CheckBase();
  // Adds a table entry (ticked unless told).
  void AddEntry(const std::string& dir, const std::string& mark, int16_t type, bool ticked = true);

  ScratchDir scratch;
  std::string v4x, v3x;  // the device directories
  std::unique_ptr<DeviceTable> table = std::make_unique<DeviceTable>();
};

}  // namespace k19::testing
