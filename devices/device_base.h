// Finding the device base through "NetQV.ini" and scanning its directories
// into the device table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/file_system.h"

namespace k19 {

struct BaseDirectories {
  std::string PathBazaNet;  // '\' read as '/'
  std::string PathBazaLoger;
};

// Section "Adjustments Main" of the acquisition program's configuration file.
BaseDirectories ReadNetQV(FileSystem& fs, const std::string& netqvPath);

enum class BaseKind { Network, Logger };

// "[ COM  ] K19 № " / "[ K19A ] K19 № " + serial (width 6) + " [ " + read date
// + " ] " + module marker + "  " + name. Windows-1251.
std::string BuildLabel(BaseKind kind, int32_t serial, const std::string& userDateRead,
                       const std::string& moduleMark, const std::string& name);

struct ScanResult {
  std::vector<std::string> addedLabels;  // in table order, for the device list
  std::vector<std::string> messages;     // texts for the message list (e.g. table full)
  int leftOut = 0;                       // device modules of the bases that are not in the table
};

// Appends the devices of one base directory to the table (from DeviceCount on).
// An empty base directory value is skipped. A module that does not fit (table
// full, directory over 511 or label over 255 characters) is not added and
// named in messages (in `language`) and counted in leftOut; once the table is
// full, the rest of the base is only counted.
ScanResult AddViewDev(FileSystem& fs, const std::string& baseDir, BaseKind kind,
                      ExportType typeExport, DeviceTable& table, CurrentDevice& dev,
                      Language language);

// Reads both base directories from netqvPath, empties the table (DeviceCount 0)
// and scans the network base, then the logger base. A netqvPath that does not
// exist changes nothing.
ScanResult RebuildDeviceTable(FileSystem& fs, const std::string& netqvPath, ExportType typeExport,
                              DeviceTable& table, CurrentDevice& dev, Language language);

// Builds every entry's label afresh for typeExport (firm name or the module's
// user identifier) from its registry files, keeping its tick, directory, module
// and base kind. An entry whose registry cannot be read keeps its label.
void RelabelDeviceTable(FileSystem& fs, ExportType typeExport, DeviceTable& table,
                        CurrentDevice& dev, Language language);

}  // namespace k19
