/*
 * Writes a test base of numbered devices, each with hour and day archives, and a NetQV.ini that
 * names the network directory. It also reads an export directory back as sorted record lines,
 * keyed by device and archive.
 */
#include "day_hour_base.h"

#include <algorithm>
#include <sstream>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "run/run_fixture.h"

namespace k19::testing {

bool WriteDayHourBase(const std::string& root, int devices, int32_t firstSerial, int hours,
                      int days) {
  const std::string net = root + "net/";
  for (int d = 0; d < devices; ++d) {
    const int32_t serial = firstSerial + d;
    const std::string dev = MakeDeviceDirectory(net, "Dev" + std::to_string(d));
    WriteDeviceReestr(dev, serial, 5, "01.12.26 10:00:00", 1, "Gas");
    std::vector<uint8_t> hourBytes, dayBytes;
    // Records are numbered 1..hours, and record i is stamped 800000000 + 3600·i, so record 2 gets
    // 800007200. Its third field is also i. Day records step by 86400 instead.
    for (int i = 1; i <= hours; ++i) {
      AppendRecord(hourBytes,
                   HourRecordV4x{i, 800000000u + 3600u * static_cast<uint32_t>(i),
                                 static_cast<uint32_t>(i)},
                   serial);
    }
    for (int i = 1; i <= days; ++i) {
      AppendRecord(dayBytes,
                   DayRecordV4x{i, 800000000u + 86400u * static_cast<uint32_t>(i),
                                static_cast<uint32_t>(i)},
                   serial);
    }
    // The first failed write returns false, leaving the earlier devices on disk and no NetQV.ini.
    if (!WriteArchiveFile(dev + "#0/Hour.XBB", hourBytes) ||
        !WriteArchiveFile(dev + "#0/Day.XBB", dayBytes))
      return false;
  }
  WriteNetQV(root + "NetQV.ini", net, root + "loger/");
  return true;
}

std::map<std::string, std::string> FilesWithBytes(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : FilesIn(dir)) files[name] = ReadFile(dir + name);
  return files;
}

std::map<std::string, std::vector<std::string>> RecordLines(
    const std::map<std::string, std::string>& files) {
  std::map<std::string, std::vector<std::string>> lines;
  for (const auto& [name, bytes] : files) {
    std::istringstream text(bytes);
    std::string line;
    // This discards the first line as the header, so an empty file adds no lines.
    std::getline(text, line);
    // The stem runs through "Log": "1200#0_HoureLog_20261206-180500.csv" becomes
    // "1200#0_HoureLog". Files from several runs therefore merge under one key.
    auto& into = lines[name.substr(0, name.find("Log") + 3)];
    while (std::getline(text, line)) into.push_back(line);
  }
  // Sorting removes the dependence on file and run order, so equal lists mean the same records,
  // and a duplicate shows as an extra line.
  for (auto& [stem, list] : lines) std::sort(list.begin(), list.end());
  return lines;
}

}  // namespace k19::testing
