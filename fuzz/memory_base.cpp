// The in-memory device base of the fuzz targets, built from the same record
// writers as the tests' fixtures.
#include "fuzz/memory_base.h"

#include <vector>

#include "demo/record_writer.h"
#include "platform/cp1251.h"

namespace k19::fuzz {
namespace {

// Every v4x record below is written with this serial, which is also the SerialDevice of
// DeviceReestr().
constexpr int32_t kV4xSerial = 1234;
constexpr uint32_t kJuly1st = 836221500;  // 01/07/26 11:45:00
constexpr uint32_t kHour = 3600;

// The v4x registry: AllModulesCounter=2 is the count under which the base-scan target accepts a
// "#1" entry for this device, and both module directories are filled below.
std::string DeviceReestr() {
  return "[DeviceInfo]\r\nSerialDevice=1234\r\nTypeDevice=5\r\n"
         "UserDateRead=05.03.26 10:15:00\r\nAllModulesCounter=2\r\nNameFirm=Gas\r\n";
}

// The v3x registry has no AllModulesCounter, so it stands for a single module, and its NameID is a
// Windows-1251 text built with W().
std::string K19Reestr() {
  return "[DeviceInfo]\r\nSerialDevice=77\r\nTypeDevice=1793\r\n"
         "UserDateRead=05.03.26 10:15:00\r\nNameFirm=Plant\r\n[UserInfo]\r\nNameID=" +
         W("Котельная") + "\r\n";
}

// Writes three records to each of the four archives, with the day, error and edit records at
// kJuly1st plus i whole days and each hour record one hour later. moduleDir has no trailing slash,
// so each file name adds one.
void AddV4xArchives(MemoryFileSystem& fs, const std::string& moduleDir) {
  std::vector<uint8_t> day, hour, error, edit;
  for (uint32_t i = 0; i < 3; ++i) {
    // i * 24 * kHour is one day per record: i = 2 gives kJuly1st + 172800.
    const uint32_t time = kJuly1st + i * 24 * kHour;
    AppendRecord(day,
                 DayRecordV4x{.number = static_cast<int32_t>(i),
                              .time = time,
                              .vk = 123456 + i,
                              .vc = 4000000000u,
                              .tempPress = TempPress(6315, 1013)},
                 kV4xSerial);
    AppendRecord(hour,
                 HourRecordV4x{.number = static_cast<int32_t>(i),
                               .time = time + kHour,
                               .vw = 7 * i,
                               .tempPress = TempPress(1, 262143),
                               .k = 0.997654f},
                 kV4xSerial);
    AppendRecord(error,
                 ErrorRecordV4x{.number = static_cast<int32_t>(i),
                                .time = time,
                                .code = static_cast<uint8_t>(1 + 7 * i),
                                .value = 12345},
                 kV4xSerial);
    AppendRecord(edit,
                 EditRecordV4x{.number = static_cast<int32_t>(i),
                               .time = time,
                               .code = static_cast<uint8_t>(2 + 5 * i),
                               .newValue = 2,
                               .oldValue = 1},
                 kV4xSerial);
  }
  // A record without a time, and a record cut short by a writer that died.
  AppendRecord(day, DayRecordV4x{.number = 9, .time = 0}, kV4xSerial);
  // The 20 bytes of 0xAB after the timeless record make a tail shorter than one record.
  day.resize(day.size() + 20, 0xAB);
  fs.AddFile(moduleDir + "/Day.XBB", day);
  fs.AddFile(moduleDir + "/Hour.XBB", hour);
  fs.AddFile(moduleDir + "/Error.XBB", error);
  fs.AddFile(moduleDir + "/Edit.XBB", edit);
}

// dir already ends with '/', and the v3x archives are named Houre.XBB and Event.XBB rather than
// the v4x Hour.XBB and Error.XBB.
void AddV3xArchives(MemoryFileSystem& fs, const std::string& dir) {
  std::vector<uint8_t> day, hour, error, edit;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t time = kJuly1st + i * 24 * kHour;
    AppendRecord(day, DayRecordV3x{.number = static_cast<int32_t>(i),
                                   .time = time,
                                   .vkGlobal = 99999999,
                                   .awDelta = 5,
                                   .tempPress = TempPress(4315, 0)});
    AppendRecord(hour,
                 HourRecordV3x{
                     .number = static_cast<int32_t>(i), .time = time, .acDelta = 1001, .k = -1.5f});
    AppendRecord(error, ErrorRecordV3x{.number = static_cast<int32_t>(i),
                                       .time = time,
                                       .code = static_cast<uint8_t>(3 + 11 * i),
                                       .value = 7});
    AppendRecord(edit, EditRecordV3x{.number = static_cast<int32_t>(i),
                                     .time = time,
                                     .code = static_cast<uint8_t>(4 + 13 * i),
                                     .newValue = 300,
                                     .oldValue = 5});
  }
  fs.AddFile(dir + "Day.XBB", day);
  fs.AddFile(dir + "Houre.XBB", hour);
  fs.AddFile(dir + "Event.XBB", error);
  fs.AddFile(dir + "Edit.XBB", edit);
}

}  // namespace

// NetQV gives the net base in backslash form and the loger base in slash form. Module #1 has an
// empty NameID, and empty_dir is a directory of the net base with no registry in it.
void AddMemoryBase(MemoryFileSystem& fs) {
  fs.AddFile(kNetQV,
             "[Adjustments Main]\r\nPathBazaNet=\\base\\net\\\r\nPathBazaLoger=/base/loger\r\n");
  fs.AddFile(std::string(kV4xDevice) + "DeviceReestr.ini", DeviceReestr());
  fs.AddFile(std::string(kV4xDevice) + "#0/ModuleReestr.ini",
             "[UserInfo]\r\nNameID=Boiler one\r\n");
  fs.AddFile(std::string(kV4xDevice) + "#1/ModuleReestr.ini", "[UserInfo]\r\nNameID=\r\n");
  AddV4xArchives(fs, std::string(kV4xDevice) + "#0");
  AddV4xArchives(fs, std::string(kV4xDevice) + "#1");
  fs.AddFile(std::string(kV3xDevice) + "K19Reestr.ini", K19Reestr());
  AddV3xArchives(fs, kV3xDevice);
  fs.AddDirectory(std::string(kNetBase) + "empty_dir");
  fs.AddDirectory(kExportDir);
  fs.AddDirectory(kSettingsDir);
  // Nothing in the base refers to this file, so the targets can check that a run leaves it as it
  // was.
  fs.AddFile(kBystander, "not the exporter's");
}

// The slash after the normalised directory stops a sibling such as "/outside/x" from matching
// "/out/". It also means the directory itself is not inside. A root of "/" is used as it stands so
// that the prefix does not become "//".
bool Inside(const std::string& path, const std::string& dir) {
  const std::string normal = MemoryFileSystem::Normal(dir);
  return MemoryFileSystem::Normal(path).starts_with(normal == "/" ? normal : normal + "/");
}

}  // namespace k19::fuzz
