// The device base of the tests where since-last runs are killed or meet:
// v4x devices with day and hour archives of consecutive records, and what a
// directory of exported files holds, record line by record line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace k19::testing {

// Devices "Dev0"… under root + "net/" (serials from `firstSerial`), `hours`
// hour and `days` day records each, and root + "NetQV.ini" naming them.
bool WriteDayHourBase(const std::string& root, int devices, int32_t firstSerial, int hours,
                      int days);

// Every file of a directory by name, with its bytes.
std::map<std::string, std::string> FilesWithBytes(const std::string& dir);

// The record lines (headers left out) of `files` per device and archive (the
// file's name up to "Log"), sorted, so that a record written twice shows as a
// line too many.
std::map<std::string, std::vector<std::string>> RecordLines(
    const std::map<std::string, std::string>& files);

}  // namespace k19::testing
