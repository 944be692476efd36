// The planted faults of the check base; what each record plants is said beside it.
#include "check_fixture/check_base.h"

#include <vector>

#include "demo/base_writer.h"
#include "demo/record_writer.h"

namespace k19::testing {
namespace {

constexpr uint32_t T = kJuly1;

void WriteV4xArchives(const std::string& dir) {
  std::vector<uint8_t> day;  // clean; VK_GLOBAL goes down, which does not count here
  AppendRecord(day, DayRecordV4x{.number = 1, .time = T, .vk = 50, .vc = 500}, 1234);
  AppendRecord(day, DayRecordV4x{.number = 2, .time = T + kDay, .vk = 40, .vc = 510}, 1234);
  AppendRecord(day, DayRecordV4x{.number = 3, .time = T + 2 * kDay, .vk = 30, .vc = 520}, 1234);
  WriteArchiveFile(dir + "#0/Day.XBB", day);

  std::vector<uint8_t> hour;
  const std::pair<uint32_t, uint32_t> hours[] = {
      {T, 100},
      {T + kHour, 110},
      {T + 2 * kHour, 120},
      {T + 5 * kHour, 150},  // gap: 2 hours missing
      {T + 5 * kHour, 150},  // duplicate
      {T + 4 * kHour, 140},  // backwards, counter down
      {0, 0},                // placeholder: left out of every pair
      {T + 6 * kHour, 160},  // gap after the placeholder: 1 hour missing
      {0xFFFFFFFFu, 160},    // placeholder
      {T + 7 * kHour, 155},  // counter down
  };
  int32_t number = 1;
  for (const auto& [time, vc] : hours) {
    AppendRecord(hour, HourRecordV4x{.number = number++, .time = time, .vc = vc}, 1234);
  }
  hour.resize(hour.size() + 10, 0xAA);  // a torn last record
  WriteArchiveFile(dir + "#0/Hour.XBB", hour);

  std::vector<uint8_t> error;
  AppendRecord(error, ErrorRecordV4x{.number = 1, .time = T + 100, .code = 1}, 1234);
  AppendRecord(error, ErrorRecordV4x{.number = 2, .time = T + 50, .code = 2}, 1234);  // backwards
  AppendRecord(error, ErrorRecordV4x{.number = 3, .time = T + 50, .code = 3}, 1234);  // duplicate
  AppendRecord(error, ErrorRecordV4x{.number = 4, .time = 0, .code = 4}, 1234);       // placeholder
  AppendRecord(error, ErrorRecordV4x{.number = 5, .time = T + 10000, .code = 5}, 1234);
  WriteArchiveFile(dir + "#0/Error.XBB", error);

  std::vector<uint8_t> edit;
  AppendRecord(edit, EditRecordV4x{.number = 1, .time = T + 200, .code = 1}, 1234);
  AppendRecord(edit, EditRecordV4x{.number = 2, .time = T + 200, .code = 2}, 1234);  // duplicate
  AppendRecord(edit, EditRecordV4x{.number = 3, .time = T + 100, .code = 3}, 1234);  // backwards
  AppendRecord(edit, EditRecordV4x{.number = 4, .time = 0xFFFFFFFFu, .code = 4},
               1234);               // placeholder
  edit.resize(edit.size() + 3, 0);  // a torn last record
  WriteArchiveFile(dir + "#0/Edit.XBB", edit);
}

void WriteV3xArchives(const std::string& dir) {
  std::vector<uint8_t> day;
  const std::pair<uint32_t, uint32_t> days[] = {
      {T, 1000},
      {T + kDay, 1010},
      {T + 4 * kDay, 1040},         // gap: 2 days missing
      {T + 3 * kDay, 1030},         // backwards, counter down (VK_GLOBAL)
      {T + kDay, 1050},             // backwards, duplicate
      {0, 0},                       // placeholder: left out of every pair
      {T + 5 * kDay + kHour, 1060}  // gap of 4 days and an hour: 4 days missing
  };
  int32_t number = 1;
  for (const auto& [time, vk] : days) {
    AppendRecord(day, DayRecordV3x{.number = number++, .time = time, .vkGlobal = vk});
  }
  WriteArchiveFile(dir + "Day.XBB", day);

  std::vector<uint8_t> hour;
  AppendRecord(hour, HourRecordV3x{.number = 1, .time = T, .vk = 9, .vc = 100});
  AppendRecord(hour, HourRecordV3x{.number = 2, .time = T + kHour, .vk = 8, .vc = 90});      // down
  AppendRecord(hour, HourRecordV3x{.number = 3, .time = T + 3 * kHour, .vk = 7, .vc = 95});  // gap
  hour.resize(hour.size() + 5, 0);  // a torn last record
  WriteArchiveFile(dir + "Houre.XBB", hour);

  std::vector<uint8_t> error;
  AppendRecord(error, ErrorRecordV3x{.number = 1, .time = 0, .code = 1});  // placeholder
  AppendRecord(error, ErrorRecordV3x{.number = 2, .time = T + kHour, .code = 2});
  AppendRecord(error, ErrorRecordV3x{.number = 3, .time = T + 2 * kHour, .code = 3});
  AppendRecord(error, ErrorRecordV3x{.number = 4, .time = T + 2 * kHour, .code = 4});  // duplicate
  AppendRecord(error, ErrorRecordV3x{.number = 5, .time = T + 5, .code = 5});          // backwards
  WriteArchiveFile(dir + "Event.XBB", error);

  std::vector<uint8_t> edit;
  AppendRecord(edit, EditRecordV3x{.number = 1, .time = T + 60, .code = 1});
  AppendRecord(edit, EditRecordV3x{.number = 2, .time = 0xFFFFFFFFu, .code = 2});  // placeholder
  AppendRecord(edit, EditRecordV3x{.number = 3, .time = T + 30, .code = 3});       // backwards
  edit.resize(edit.size() + 7, 0);  // a torn last record
  WriteArchiveFile(dir + "Edit.XBB", edit);
}

}  // namespace

CheckBase::CheckBase() {
  v4x = MakeDeviceDirectory(scratch.path() + "net", "Dev4");
  WriteDeviceReestr(v4x, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
  WriteV4xArchives(v4x);
  v3x = MakeDeviceDirectory(scratch.path() + "net", "Dev3");
  WriteDeviceReestr(v3x, 305, 1793, "01.12.26 10:00:00", 1, "Old");
  WriteV3xArchives(v3x);
  AddEntry(v4x, "#0", 5);
  AddEntry(v3x, "#0", 1793);
}

void CheckBase::AddEntry(const std::string& dir, const std::string& mark, int16_t type,
                         bool ticked) {
  DeviceEntry& entry = table->Devices[table->DeviceCount++];
  entry.DeviceType = type;
  entry.Ticked = ticked ? 1 : 0;
  SetField(entry.DeviceDir, dir);
  SetField(entry.ModuleMark, mark);
  SetField(entry.ListLabel, "device " + mark);
}

}  // namespace k19::testing
