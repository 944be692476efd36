// Bytes of single archive records built from named field values, for the
// tests, the demo base generator and the benchmarks. v4x records come out
// scrambled with the serial, exactly as the acquisition program stores them.
//
//   std::vector<uint8_t> archive;
//   AppendRecord(archive, DayRecordV4x{.number = 17, .time = 836221500, .vc = 100}, 1234);
//   WriteArchiveFile(deviceDir + "#0/Day.XBB", archive);
//
// Bytes the exporter does not read are set to the record's `fill` (before
// scrambling), so a test can show that they play no part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "values/temp_press_word.h"

namespace k19 {

// The temperature-pressure word: t (14 bits, 0 = none, else °C × 100 + 4315)
// and p (18 bits, units of 0.0001 MPa).
constexpr uint32_t TempPress(uint32_t t, uint32_t p) {
  return t << kTemperatureShift | (p & kPressureMask);
}

// Day record, v4x layout (52 bytes); volumes in 0.1 m³.
struct DayRecordV4x {
  int32_t number = 0;
  uint32_t time = 0;
  uint32_t vk = 0, vw = 0, vc = 0, aw = 0, ac = 0;
  uint32_t tempPress = 0;
  uint8_t fill = 0;
};

// Hour record, v4x layout (38 bytes); k is stored plain, never scrambled.
struct HourRecordV4x {
  int32_t number = 0;
  uint32_t time = 0;
  uint32_t vk = 0, vw = 0, vc = 0, aw = 0, ac = 0;
  uint32_t tempPress = 0;
  float k = 1.0f;
  uint8_t fill = 0;
};

// Day record, v3x layout (58 bytes); awDelta and acDelta in 0.001 m³, the
// others in 0.1 m³.
struct DayRecordV3x {
  int32_t number = 0;
  uint32_t time = 0;
  uint32_t vkGlobal = 0, vkDelta = 0, vwDelta = 0, vcDelta = 0;
  uint32_t awDelta = 0, acDelta = 0;
  uint32_t tempPress = 0;
  uint8_t fill = 0;
};

// Hour record, v3x layout (36 bytes); awDelta and acDelta in 0.001 m³.
struct HourRecordV3x {
  int32_t number = 0;
  uint32_t time = 0;
  uint32_t vk = 0, vw = 0, vc = 0;
  uint32_t awDelta = 0, acDelta = 0;
  uint32_t tempPress = 0;
  float k = 1.0f;
  uint8_t fill = 0;
};

// Error record, v4x layout (22 bytes): event code and its value word.
struct ErrorRecordV4x {
  int32_t number = 0;
  uint32_t time = 0;
  uint8_t code = 0;
  uint32_t value = 0;
  uint8_t fill = 0;
};

// Edit record, v4x layout (20 bytes): event code, new and old value word.
struct EditRecordV4x {
  int32_t number = 0;
  uint32_t time = 0;
  uint8_t code = 0;
  uint32_t newValue = 0, oldValue = 0;
  uint8_t fill = 0;
};

// Error record, v3x layout (30 bytes).
struct ErrorRecordV3x {
  int32_t number = 0;
  uint32_t time = 0;
  uint8_t code = 0;
  uint32_t value = 0;
  uint8_t fill = 0;
};

// Edit record, v3x layout (22 bytes).
struct EditRecordV3x {
  int32_t number = 0;
  uint32_t time = 0;
  uint8_t code = 0;
  uint32_t newValue = 0, oldValue = 0;
  uint8_t fill = 0;
};

// One record's bytes; the v4x forms scramble with the device's SerialDevice.
std::vector<uint8_t> RecordBytes(const DayRecordV4x& r, int32_t serial);
std::vector<uint8_t> RecordBytes(const HourRecordV4x& r, int32_t serial);
std::vector<uint8_t> RecordBytes(const ErrorRecordV4x& r, int32_t serial);
std::vector<uint8_t> RecordBytes(const EditRecordV4x& r, int32_t serial);
std::vector<uint8_t> RecordBytes(const DayRecordV3x& r);
std::vector<uint8_t> RecordBytes(const HourRecordV3x& r);
std::vector<uint8_t> RecordBytes(const ErrorRecordV3x& r);
std::vector<uint8_t> RecordBytes(const EditRecordV3x& r);

// Appends one record to an archive image (a file is records back to back):
// AppendRecord(archive, record, serial) for v4x, AppendRecord(archive, record) for v3x.
template <typename Record, typename... Serial>
void AppendRecord(std::vector<uint8_t>& archive, const Record& r, Serial... serial) {
  const std::vector<uint8_t> bytes = RecordBytes(r, serial...);
  archive.insert(archive.end(), bytes.begin(), bytes.end());
}

// Writes bytes to path (Windows-1251, '/' separators), creating the missing
// directories. False when the file could not be written whole.
bool WriteArchiveFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace k19
