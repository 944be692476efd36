// The current-device record: the registry values of the device read last.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "values/export_type.h"
#include "values/language.h"

namespace k19 {

struct CurrentDevice {
  int32_t SerialDevice = 0;
  int32_t TypeDevice = 0;
  std::string UserDateRead;
  int32_t AllModulesCounter = 0;
  std::string DeviceName;
  std::string ModuleMark = "#0";
  std::string DeviceDir;  // the current device directory, ends with '/'
  // False when the registry's "SerialDevice" is missing or not a number, so
  // that SerialDevice reads as 0 (the text as found in SerialText).
  bool SerialIsNumber = true;
  std::string SerialText;
};

constexpr int32_t kTypeV3x = 1793;

// Reads "DeviceReestr.ini" (or "K19Reestr.ini") of dir into the record; with
// The single-file type resolves the module's user identifier into DeviceName
// (a module without one is named in `language`; the per-archive type reads
// none, so its callers may leave the language out). False when dir holds
// neither file (the device is gone, or dir is none).
bool ControlLoadBaza(FileSystem& fs, const std::string& dir, ExportType typeExport,
                     CurrentDevice& dev, Language language = kDefaultLanguage);
void LoadUserName(FileSystem& fs, const std::string& dir, CurrentDevice& dev, Language language);

}  // namespace k19
