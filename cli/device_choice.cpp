// Ticking the devices named on the command line.
#include "cli/device_choice.h"

#include <algorithm>
#include <sstream>

#include "devices/current_device.h"
#include "devices/device_base.h"

namespace k19 {
namespace {

std::optional<DeviceName> ParseOne(const std::string& item) {
  const size_t hash = item.find('#');
  // The '#' must follow one to nine characters: "12345#1" passes, "#0" and "1234567890#0" fail.
  // Nine digits at most keep the serial below 2^31.
  if (hash == 0 || hash == std::string::npos || hash > 9) return std::nullopt;
  const std::string module = item.substr(hash);
  // The module keeps its '#'; only "#0" and "#1" are accepted.
  if (module != "#0" && module != "#1") return std::nullopt;
  int32_t serial = 0;
  for (size_t i = 0; i < hash; ++i) {
    if (item[i] < '0' || item[i] > '9') return std::nullopt;
    serial = serial * 10 + (item[i] - '0');
  }
  return DeviceName{serial, module};
}

// The serial number from the entry's registry (the list label may be cut).
DeviceName NameOf(FileSystem& fs, const DeviceEntry& entry) {
  CurrentDevice device;
  // Loads the entry's registry only to read its serial number for the match.
  ControlLoadBaza(fs, FieldText(entry.DeviceDir), ExportType::FilePerArchive, device);
  return {device.SerialDevice, FieldText(entry.ModuleMark)};
}

}  // namespace

std::optional<std::vector<DeviceName>> ParseDeviceNames(const std::string& list) {
  std::vector<DeviceName> names;
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    auto name = ParseOne(item);
    if (!name) return std::nullopt;
    names.push_back(*name);
  }
  // An empty list is refused; any empty item, as in "1#0,,2#1", is refused by ParseOne.
  if (names.empty()) return std::nullopt;
  return names;
}

std::vector<DeviceName> TickNamedDevices(FileSystem& fs, DeviceTable& table,
                                         const std::vector<DeviceName>& names) {
  std::vector<DeviceName> unmatched = names;
  for (int i = 0; i < table.DeviceCount; ++i) {
    DeviceEntry& entry = table.Entry(i);
    // With no names, every entry is ticked and no registry is read.
    if (names.empty()) {
      entry.Ticked = 1;
      continue;
    }
    const DeviceName name = NameOf(fs, entry);
    const bool named = std::find(names.begin(), names.end(), name) != names.end();
    entry.Ticked = named ? 1 : 0;
    // Removes every copy of a matched name; what is left are the names that no entry of the table
    // carries.
    std::erase(unmatched, name);
  }
  return unmatched;
}

}  // namespace k19
