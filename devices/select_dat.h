// "select.dat": the device table image, count plus 256 entries of 792 bytes,
// little-endian, written and read as one block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/file_system.h"
#include "values/language.h"

namespace k19 {

constexpr size_t kEntryImageSize = 792;
constexpr size_t kSelectDatSize = 4 + kEntryImageSize * kMaxDevices;  // 202756

std::vector<uint8_t> SelectDatImage(const DeviceTable& table);
// False when the image is shorter than kSelectDatSize or its count lies outside
// 0..256; the table is then emptied (DeviceCount 0, entries cleared). An entry
// that cannot be right (a module marker other than "#0"/"#1", a control
// character in its device directory) is dropped, the entries after it move
// up, and a message for the message list goes to `refused`, in `language`.
bool ParseSelectDat(const std::vector<uint8_t>& bytes, DeviceTable& table,
                    std::vector<std::string>* refused = nullptr,
                    Language language = kDefaultLanguage);

// Reads path into the table; false (table emptied) when missing, short or bad.
bool LoadSelectDat(FileSystem& fs, const std::string& path, DeviceTable& table,
                   std::vector<std::string>* refused = nullptr,
                   Language language = kDefaultLanguage);
// Writes the image at offset 0; a longer older file is not shortened.
void SaveSelectDat(FileSystem& fs, const std::string& path, const DeviceTable& table);

// The start-up refresh of the read-date column: for every entry, reads its
// registry and writes the first 15 characters of the fresh read date at label
// positions 24..38 (a shorter date ends the label with its NUL).
void RefreshReadDates(FileSystem& fs, ExportType typeExport, DeviceTable& table, CurrentDevice& dev,
                      Language language);

}  // namespace k19
