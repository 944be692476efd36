// Binary COPY: every field is its length (big-endian int32, -1 for NULL) and
// its bytes in the type's network form.
#include "store/copy_binary.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "values/device_time.h"

namespace k19 {
namespace {

constexpr char kSignature[] = "PGCOPY\n\377\r\n";  // 11 bytes with its NUL
constexpr int64_t kMicroseconds = 1000000;

template <typename T>
void PutBigEndian(std::string& out, T value) {
  using U = std::make_unsigned_t<T>;
  // Converting to unsigned makes the right shifts logical: an int32 of -1 gives four 0xFF bytes,
  // and 0x01020304 gives 01 02 03 04.
  U bits = static_cast<U>(value);
  char bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i)
    bytes[i] = static_cast<char>(bits >> (8 * (sizeof(T) - 1 - i)));
  out.append(bytes, sizeof(T));
}

template <typename T>
void Field(std::string& out, T value) {
  // The length prefix is the value's own size, for example 8 for an int64 or 2 for an int16.
  PutBigEndian<int32_t>(out, sizeof(T));
  PutBigEndian(out, value);
}

void Null(std::string& out) { PutBigEndian<int32_t>(out, -1); }

void Text(std::string& out, const std::string& text) {
  PutBigEndian<int32_t>(out, static_cast<int32_t>(text.size()));
  out += text;
}

void Double(std::string& out, const std::optional<double>& value) {
  if (!value) return Null(out);
  // bit_cast keeps the IEEE-754 bits unchanged, so writing them big-endian yields the float8
  // network form.
  Field(out, std::bit_cast<int64_t>(*value));
}

// A timestamp is microseconds since 2000-01-01 00:00:00, the device clock's own
// origin; the two calendars agree up to 28 February 2100.
void DeviceTime(std::string& out, uint32_t seconds) {
  // Either of the two no-time values becomes NULL instead of a timestamp.
  if (seconds == kNoTimeLow || seconds == kNoTimeHigh) return Null(out);
  // For example, 86400 seconds gives 86400000000 microseconds, one day after the origin.
  Field(out, static_cast<int64_t>(seconds) * kMicroseconds);
}

}  // namespace

std::string CopyBinaryRows(const ArchiveTarget& target, const std::vector<StoreRow>& rows) {
  const bool values = target.archive == ArchiveOf::Day || target.archive == ArchiveOf::Hour;
  // Day and hour rows have five leading fields plus kValueFields. Error and edit rows have the
  // same five plus code, message, data, language and one of oldData or eventClass, which makes
  // ten.
  const int16_t fields = values ? 5 + kValueFields : 10;
  std::string out(kSignature, sizeof kSignature);
  PutBigEndian<int32_t>(out, 0);  // flags
  PutBigEndian<int32_t>(out, 0);  // header extension
  // This is only a capacity estimate per row; appends still grow the string past it.
  out.reserve(rows.size() * (values ? 200 : 160));
  for (const StoreRow& row : rows) {
    PutBigEndian(out, fields);
    Field(out, target.serial);
    Text(out, target.module);
    Field(out, row.number);
    // The raw device seconds are written as an int64 and then again as a timestamp.
    Field(out, static_cast<int64_t>(row.seconds));
    DeviceTime(out, row.seconds);
    if (values) {
      for (const std::optional<double>& v : row.values) Double(out, v);
      continue;
    }
    Field(out, static_cast<int16_t>(row.code));
    Text(out, row.message);
    Text(out, row.data);
    if (target.archive == ArchiveOf::Edit) Text(out, row.oldData);
    Text(out, target.language);
    if (target.archive == ArchiveOf::Error) Text(out, row.eventClass);
  }
  // A field count of -1 is the trailer that ends the COPY data.
  PutBigEndian<int16_t>(out, -1);
  return out;
}

}  // namespace k19
