// Fuzz target: "NetQV.ini" and the three registry files ("DeviceReestr.ini",
// "K19Reestr.ini", "ModuleReestr.ini") through the base scan. The input is a
// flag byte (bit 0: the single-file type), then the five files separated by
// NUL bytes: NetQV.ini, the v4x device's DeviceReestr.ini, the v3x device's
// K19Reestr.ini, the ModuleReestr.ini of "#0" and of "#1".
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devices/device_base.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_base.h"
#include "fuzz/run_in_memory.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"

namespace {

using namespace k19;
using k19::fuzz::Shown;

std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() < count) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  parts.resize(count);
  return parts;
}

// The profile API's integer: blanks, a sign, then decimal digits or "0x"/"$"
// and hexadecimal ones naming the 32 bits; anything else is not a number.
std::optional<int32_t> ProfileInteger(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  int base = 10;
  if (text.compare(i, 1, "$") == 0) {
    base = 16, i += 1;
  } else if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
    base = 16, i += 2;
  }
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const std::string digits = "0123456789abcdef";
    const size_t digit =
        digits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    if (digit == std::string::npos || static_cast<int>(digit) >= base) return std::nullopt;
    value = value * base + static_cast<int64_t>(digit);
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  if (base == 16) value = static_cast<int32_t>(static_cast<uint32_t>(value));
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// A device's registry as the scan must have read it, from the same file.
struct Registry {
  std::optional<int32_t> serial, type, modules;
  bool rawForm = true;  // no enclosing quotation marks, so the text is the value
};

Registry ReadRegistry(FileSystem& fs, const std::string& path) {
  IniFile ini(fs, path);
  Registry r;
  auto value = [&](const char* key) -> std::optional<int32_t> {
    const std::string text = ini.ReadString("DeviceInfo", key, "");
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) r.rawForm = false;
    // The text is read once with quotation marks dropped; a quoted value is
    // judged by ReadInteger alone.
    return ProfileInteger(text);
  };
  r.serial = value("SerialDevice");
  r.type = value("TypeDevice");
  r.modules = value("AllModulesCounter");
  K19_REQUIRE(
      !r.rawForm || ini.ReadInteger("DeviceInfo", "SerialDevice", 0) == r.serial.value_or(0),
      "SerialDevice read as " + std::to_string(ini.ReadInteger("DeviceInfo", "SerialDevice", 0)));
  K19_REQUIRE(
      !r.rawForm || ini.ReadInteger("DeviceInfo", "TypeDevice", 0) == r.type.value_or(0),
      "TypeDevice read as " + std::to_string(ini.ReadInteger("DeviceInfo", "TypeDevice", 0)));
  return r;
}

std::string SerialColumn(int32_t serial) {
  std::string text = std::to_string(serial);
  if (text.size() < 6) text.append(6 - text.size(), ' ');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const ExportType typeExport = ExportTypeOf(data[0] & 1);
  const std::vector<std::string> files = Parts(data + 1, size - 1, 5);
  const std::string v4xDir = fuzz::kV4xDevice, v3xDir = fuzz::kV3xDevice;
  MemoryFileSystem fs;
  fs.AddFile(fuzz::kNetQV, files[0]);
  fs.AddFile(v4xDir + "DeviceReestr.ini", files[1]);
  fs.AddFile(v3xDir + "K19Reestr.ini", files[2]);
  fs.AddFile(v4xDir + "#0/ModuleReestr.ini", files[3]);
  fs.AddFile(v4xDir + "#1/ModuleReestr.ini", files[4]);
  fs.AddDirectory(std::string(fuzz::kNetBase) + "no_registry");
  const auto before = fs.Files();

  auto table = std::make_unique<DeviceTable>();
  table->DeviceCount = 3;  // a table from before, replaced by the scan
  CurrentDevice device;
  const ScanResult scan =
      RebuildDeviceTable(fs, fuzz::kNetQV, typeExport, *table, device, kDefaultLanguage);
  fuzz::RequireOnlyInside(before, fs, "/nothing written/");
  K19_REQUIRE(fs.OpenHandles() == 0, std::string("a file left open"));

  K19_REQUIRE(table->DeviceCount >= 0 && table->DeviceCount <= kMaxDevices,
              std::to_string(table->DeviceCount));
  K19_REQUIRE(scan.addedLabels.size() == static_cast<size_t>(table->DeviceCount),
              std::to_string(scan.addedLabels.size()) + " labels");
  const Registry v4x = ReadRegistry(fs, v4xDir + "DeviceReestr.ini");
  const Registry v3x = ReadRegistry(fs, v3xDir + "K19Reestr.ini");
  const std::string tags[] = {W("[ COM  ] K19 № "), W("[ K19A ] K19 № ")};
  for (int i = 0; i < table->DeviceCount; ++i) {
    const DeviceEntry& entry = table->Devices[i];
    const std::string label = FieldText(entry.ListLabel);
    const std::string dir = FieldText(entry.DeviceDir);
    const std::string mark = FieldText(entry.ModuleMark);
    const std::string where =
        "entry " + std::to_string(i) + " " + Shown(dir) + Shown(mark) + " " + Shown(label);
    K19_REQUIRE(label == scan.addedLabels[i], where);
    K19_REQUIRE(entry.Ticked == 0, where);
    K19_REQUIRE(mark == "#0" || mark == "#1", where);
    K19_REQUIRE(dir.ends_with("/"), where);
    const std::string normal = MemoryFileSystem::Normal(dir) + "/";
    K19_REQUIRE(normal == v4xDir || normal == v3xDir, "no device there: " + where);
    const Registry& registry = normal == v4xDir ? v4x : v3x;
    K19_REQUIRE(registry.type.value_or(0) != 0 || !registry.rawForm, "not a device: " + where);
    // K19Reestr.ini names one module; DeviceReestr.ini two when it says 2.
    K19_REQUIRE(mark == "#0" || (normal == v4xDir && (registry.modules == 2 || !registry.rawForm)),
                where);
    if (registry.rawForm) {
      const std::string serial = SerialColumn(registry.serial.value_or(0));
      K19_REQUIRE(label.starts_with(tags[0] + serial) || label.starts_with(tags[1] + serial),
                  where + "\nserial " + serial);
    }
    K19_REQUIRE(label.find(" ] " + mark + "  ") != std::string::npos, where);
  }
  return 0;
}
