// A small device base held in memory, for the targets that export or scan:
// a v4x device with two modules and a v3x device, each with all four archives.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory_file_system.h"

namespace k19::fuzz {

constexpr char kNetQV[] = "/base/NetQV.ini";
constexpr char kNetBase[] = "/base/net/";
constexpr char kLogerBase[] = "/base/loger/";
constexpr char kV4xDevice[] = "/base/net/Dev_A/";    // serial 1234, type 5, modules #0 and #1
constexpr char kV3xDevice[] = "/base/loger/dev_b/";  // serial 77, type 1793
constexpr char kExportDir[] = "/out/";
constexpr char kSettingsDir[] = "/settings/";
// A file outside the export directory that a crafted module marker could reach
// ("/out/" + "1234" + "/../../x" + "_DayLog.csv").
constexpr char kBystander[] = "/x_DayLog.csv";

// Writes the base, an empty export directory, the settings directory and the
// bystander file into fs.
void AddMemoryBase(MemoryFileSystem& fs);

// True when path, made plain, lies inside dir (a directory ending with '/').
bool Inside(const std::string& path, const std::string& dir);

}  // namespace k19::fuzz
