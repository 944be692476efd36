// An export run over a file layer in memory, driven to its end as the command
// line drives it, with what every run keeps to checked on the way.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/memory_file_system.h"
#include "run/export_run.h"

namespace k19::fuzz {

// The timestamp text of the fixed clock the runs see.
constexpr char kNow[] = "01.07.26 12:00:00";

struct InMemoryRun {
  bool refused = false;  // the start was refused (a date field, no device …)
  bool whole = true;     // every archive exported whole
  std::vector<std::string> messages;
  std::vector<std::string> controlLog;
};

// Runs the export to its end with batches of the given budget (zero: one step
// each). Checks that no file stays open between two batches, that every
// message line opens with the timestamp text and every control-log line with
// " info: " or " error: " (or "error: " for a reversed range), and that the
// run ends.
InMemoryRun RunInMemory(MemoryFileSystem& fs, DeviceTable& table, const RunSettings& settings,
                        std::chrono::steady_clock::duration budget);

// Checks that every file outside `dir` is as it was in `before` (none added,
// changed, moved or deleted).
void RequireOnlyInside(const std::map<std::string, std::vector<uint8_t>>& before,
                       const MemoryFileSystem& fs, const std::string& dir);

}  // namespace k19::fuzz
