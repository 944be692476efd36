// Reading a device directory's registry INI files into the current-device
// record: serial, type, read date, module count and the name shown in lists.
#include <string>

#include "devices/current_device.h"
#include "devices/device_texts.h"
#include "platform/ini_file.h"
#include "values/value_text.h"

namespace k19 {
namespace {

constexpr char kDeviceReestr[] = "DeviceReestr.ini";
constexpr char kK19Reestr[] = "K19Reestr.ini";
constexpr char kModuleReestr[] = "ModuleReestr.ini";
constexpr char kDeviceInfo[] = "DeviceInfo";
constexpr char kUserInfo[] = "UserInfo";
constexpr char kNameId[] = "NameID";
constexpr size_t kDateWidth = 17;

// The name shown when a module has no user identifier.
std::string MissingNameId(int32_t serial, const std::string& mark, Language language) {
  return texts::NameIdMissing(language) + NumberToText(serial) + mark;
}

std::string NameIdOr(const IniFile& ini, int32_t serial, const std::string& mark,
                     Language language) {
  std::string name = ini.ReadString(kUserInfo, kNameId, "");
  return name.empty() ? MissingNameId(serial, mark, language) : name;
}

void ReadDeviceValues(const IniFile& ini, CurrentDevice& dev) {
  dev.SerialDevice = ini.ReadInteger(kDeviceInfo, "SerialDevice", 0);
  dev.SerialText = ini.ReadString(kDeviceInfo, "SerialDevice", "");
  dev.SerialIsNumber = ini.ReadNumber(kDeviceInfo, "SerialDevice").has_value();
  dev.TypeDevice = ini.ReadInteger(kDeviceInfo, "TypeDevice", 0);
  dev.UserDateRead = ini.ReadString(kDeviceInfo, "UserDateRead", "");
}

}  // namespace

bool ControlLoadBaza(FileSystem& fs, const std::string& dir, ExportType typeExport,
                     CurrentDevice& dev, Language language) {
  dev.SerialDevice = 0;
  dev.SerialIsNumber = true;
  dev.SerialText.clear();
  bool found = true;
  dev.TypeDevice = 0;
  if (fs.FileExists(dir + kDeviceReestr)) {
    IniFile ini(fs, dir + kDeviceReestr);
    ReadDeviceValues(ini, dev);
    dev.AllModulesCounter = ini.ReadInteger(kDeviceInfo, "AllModulesCounter", 0);
    dev.DeviceName = ini.ReadString(kDeviceInfo, "NameFirm", "");
    if (typeExport == ExportType::SingleFile) LoadUserName(fs, dir, dev, language);
  } else if (fs.FileExists(dir + kK19Reestr)) {
    IniFile ini(fs, dir + kK19Reestr);
    ReadDeviceValues(ini, dev);
    // This file names no module count: one module, rather than whatever the
    // device read before happened to have.
    dev.AllModulesCounter = 1;
    dev.DeviceName = typeExport == ExportType::SingleFile
                         ? NameIdOr(ini, dev.SerialDevice, "#0", language)
                         : ini.ReadString(kDeviceInfo, "NameFirm", "");
  } else {
    dev.UserDateRead.clear();
    dev.DeviceName.clear();
    found = false;
  }
  if (dev.UserDateRead.empty()) dev.UserDateRead.assign(kDateWidth, ' ');
  return found;
}

void LoadUserName(FileSystem& fs, const std::string& dir, CurrentDevice& dev, Language language) {
  const std::string modulePath = dir + dev.ModuleMark + "/" + kModuleReestr;
  if (fs.FileExists(modulePath)) {
    dev.DeviceName = NameIdOr(IniFile(fs, modulePath), dev.SerialDevice, dev.ModuleMark, language);
  } else if (fs.FileExists(dir + kK19Reestr)) {
    // The device-wide file stands for the first module whatever is asked.
    dev.DeviceName = NameIdOr(IniFile(fs, dir + kK19Reestr), dev.SerialDevice, "#0", language);
  }
}

}  // namespace k19
