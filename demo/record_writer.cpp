// Archive record bytes from named fields, laid out and scrambled as the
// acquisition program stores them.
#include "demo/record_writer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "archive/record_layout.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

// memcpy copies the float's bits into an integer without breaking aliasing rules.
uint32_t FloatBits(float k) {
  uint32_t bits;
  std::memcpy(&bits, &k, sizeof bits);
  return bits;
}

// The serial converted modulo 2^32 is the scrambling pattern; a negative serial becomes a large
// unsigned value.
uint32_t Pattern(int32_t serial) { return static_cast<uint32_t>(serial); }

}  // namespace

std::vector<uint8_t> RecordBytes(const DayRecordV4x& r, int32_t serial) {
  // Every byte first takes r.fill, so bytes that no field covers keep that value before
  // scrambling.
  std::vector<uint8_t> b(kDayV4xSize, r.fill);
  WriteU32(&b[kDayV4xNumber], static_cast<uint32_t>(r.number));
  WriteU32(&b[kDayV4xTime], r.time);
  WriteU32(&b[kDayV4xVkGlobal], r.vk);
  WriteU32(&b[kDayV4xVwGlobal], r.vw);
  WriteU32(&b[kDayV4xVcGlobal], r.vc);
  WriteU32(&b[kDayV4xAwGlobal], r.aw);
  WriteU32(&b[kDayV4xAcGlobal], r.ac);
  WriteU32(&b[kDayV4xTempPress], r.tempPress);
  // Scrambling comes after all fields are written, so each of them is stored scrambled; the same
  // record under another serial gives other bytes.
  ScrambleDayHourV4x(b.data(), Pattern(serial));
  return b;
}

std::vector<uint8_t> RecordBytes(const HourRecordV4x& r, int32_t serial) {
  std::vector<uint8_t> b(kHourV4xSize, r.fill);
  WriteU32(&b[kHourV4xNumber], static_cast<uint32_t>(r.number));
  WriteU32(&b[kHourV4xTime], r.time);
  WriteU32(&b[kHourV4xVkGlobal], r.vk);
  WriteU32(&b[kHourV4xVwGlobal], r.vw);
  WriteU32(&b[kHourV4xVcGlobal], r.vc);
  WriteU32(&b[kHourV4xAwGlobal], r.aw);
  WriteU32(&b[kHourV4xAcGlobal], r.ac);
  WriteU32(&b[kHourV4xTempPress], r.tempPress);
  ScrambleDayHourV4x(b.data(), Pattern(serial));
  WriteU32(&b[kHourV4xK], FloatBits(r.k));  // after the scrambled words, stored plain
  return b;
}

// The code is one byte written directly, not a 32-bit word.
std::vector<uint8_t> RecordBytes(const ErrorRecordV4x& r, int32_t serial) {
  std::vector<uint8_t> b(kErrorV4xSize, r.fill);
  WriteU32(&b[kErrorV4xNumber], static_cast<uint32_t>(r.number));
  WriteU32(&b[kErrorV4xTime], r.time);
  WriteU32(&b[kErrorV4xValue], r.value);
  b[kErrorV4xCode] = r.code;
  ScrambleErrorV4x(b.data(), Pattern(serial));
  return b;
}

// Each archive kind has its own scramble function matched to its layout, all taking the same
// serial pattern.
std::vector<uint8_t> RecordBytes(const EditRecordV4x& r, int32_t serial) {
  std::vector<uint8_t> b(kEditV4xSize, r.fill);
  WriteU32(&b[kEditV4xNumber], static_cast<uint32_t>(r.number));
  WriteU32(&b[kEditV4xTime], r.time);
  WriteU32(&b[kEditV4xNew], r.newValue);
  WriteU32(&b[kEditV4xOld], r.oldValue);
  b[kEditV4xCode] = r.code;
  ScrambleEditV4x(b.data(), Pattern(serial));
  return b;
}

// v3x records take no serial and are stored unscrambled; every field, the number included, goes to
// its layout offset.
std::vector<uint8_t> RecordBytes(const DayRecordV3x& r) {
  std::vector<uint8_t> b(kDayV3xSize, r.fill);
  WriteU32(&b[kDayV3xTime], r.time);
  WriteU32(&b[kDayV3xVkGlobal], r.vkGlobal);
  WriteU32(&b[kDayV3xVkDelta], r.vkDelta);
  WriteU32(&b[kDayV3xVwDelta], r.vwDelta);
  WriteU32(&b[kDayV3xVcDelta], r.vcDelta);
  WriteU32(&b[kDayV3xAwDelta], r.awDelta);
  WriteU32(&b[kDayV3xAcDelta], r.acDelta);
  WriteU32(&b[kDayV3xTempPress], r.tempPress);
  WriteU32(&b[kDayV3xNumber], static_cast<uint32_t>(r.number));
  return b;
}

std::vector<uint8_t> RecordBytes(const HourRecordV3x& r) {
  std::vector<uint8_t> b(kHourV3xSize, r.fill);
  WriteU32(&b[kHourV3xTime], r.time);
  WriteU32(&b[kHourV3xVkGlobal], r.vk);
  WriteU32(&b[kHourV3xVwGlobal], r.vw);
  WriteU32(&b[kHourV3xVcGlobal], r.vc);
  WriteU32(&b[kHourV3xAwDelta], r.awDelta);
  WriteU32(&b[kHourV3xAcDelta], r.acDelta);
  WriteU32(&b[kHourV3xTempPress], r.tempPress);
  // k is stored as the float's raw bits.
  WriteU32(&b[kHourV3xK], FloatBits(r.k));
  WriteU32(&b[kHourV3xNumber], static_cast<uint32_t>(r.number));
  return b;
}

std::vector<uint8_t> RecordBytes(const ErrorRecordV3x& r) {
  std::vector<uint8_t> b(kErrorV3xSize, r.fill);
  WriteU32(&b[kErrorV3xTime], r.time);
  WriteU32(&b[kErrorV3xValue], r.value);
  b[kErrorV3xCode] = r.code;
  WriteU32(&b[kErrorV3xNumber], static_cast<uint32_t>(r.number));
  return b;
}

std::vector<uint8_t> RecordBytes(const EditRecordV3x& r) {
  std::vector<uint8_t> b(kEditV3xSize, r.fill);
  WriteU32(&b[kEditV3xTime], r.time);
  WriteU32(&b[kEditV3xNew], r.newValue);
  WriteU32(&b[kEditV3xOld], r.oldValue);
  b[kEditV3xCode] = r.code;
  WriteU32(&b[kEditV3xNumber], static_cast<uint32_t>(r.number));
  return b;
}

// path is Windows-1251; it is converted to UTF-8 for the native path.
bool WriteArchiveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path native(Cp1251ToUtf8(path));
  std::error_code error;
  // Missing parent directories are created with errors ignored; a failure shows as a failed open
  // below.
  if (native.has_parent_path()) std::filesystem::create_directories(native.parent_path(), error);
  // trunc replaces any existing archive rather than appending to it.
  std::ofstream out(native, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // False when the file could not be opened or written: a stream that failed to open also fails
  // the write and the flush.
  return static_cast<bool>(out.flush());
}

}  // namespace k19
