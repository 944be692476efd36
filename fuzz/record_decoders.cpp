// Fuzz target: the eight record decoders on any record bytes, any serial, both
// export types, both separators and every language. Every line ends with
// " ; ", holds no CR, LF or NUL, has as many columns as its file's header,
// shows its device time as the calendar does, and passes the date filter
// exactly when that time lies in the range.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_kinds.h"
#include "archive/csv_files.h"
#include "archive/record_layout.h"
#include "fuzz/device_calendar.h"
#include "fuzz/fuzz_check.h"

namespace {

using k19::fuzz::Shown;

// Where each kind keeps its device time, in the record as decoded.
constexpr size_t kTimeOffset[k19::kArchiveKinds] = {
    k19::kDayV4xTime, k19::kHourV4xTime, k19::kErrorV4xTime, k19::kEditV4xTime,
    k19::kDayV3xTime, k19::kHourV3xTime, k19::kErrorV3xTime, k19::kEditV3xTime,
};

constexpr size_t kSettingsSize = 14;  // kind, flags, serial, range start, range end

size_t Count(const std::string& text, char c) { return std::count(text.begin(), text.end(), c); }

// Columns of a header: each closed by ';', except the single file's last,
// which is closed by blanks.
size_t HeaderColumns(const std::string& header) {
  return Count(header, ';') + (header.back() == ';' ? 0 : 1);
}

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  size_t start = 0;
  for (size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1) {
    std::string column = line.substr(start, end - start);
    column.erase(0, column.find_first_not_of(' '));
    column.erase(column.find_last_not_of(' ') + 1);
    columns.push_back(column);
  }
  return columns;
}

// The v4x scrambling of each kind is its own inverse.
void DescrambleCopy(uint32_t kind, uint8_t* record, uint32_t serial) {
  switch (kind) {
    case 0:
    case 1:
      k19::ScrambleDayHourV4x(record, serial);
      break;
    case 2:
      k19::ScrambleErrorV4x(record, serial);
      break;
    case 3:
      k19::ScrambleEditV4x(record, serial);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k19;
  if (size < kSettingsSize) return 0;
  const uint32_t kind = data[0] % kArchiveKinds;
  const ArchiveKindInfo& info = KindInfo(kind);
  if (size < kSettingsSize + info.recordSize) return 0;

  DecodeContext ctx;
  const bool dayOrHour = info.archive == ArchiveOf::Day || info.archive == ArchiveOf::Hour;
  // The single file takes day or hour lines only; the event decoders write
  // their own columns whatever the type.
  ctx.TypeExport = ExportTypeOf(dayOrHour ? data[1] & 1 : 0);
  ctx.separator = data[1] & 2 ? ',' : '.';
  ctx.language = static_cast<Language>((data[1] >> 2) % 3);
  std::memcpy(&ctx.SerialDevice, data + 2, 4);
  std::memcpy(&ctx.range.start, data + 6, 4);
  std::memcpy(&ctx.range.end, data + 10, 4);
  std::vector<uint8_t> record(data + kSettingsSize, data + kSettingsSize + info.recordSize);
  // The name column of the single file: what follows the record, without the
  // characters a registry value cannot hold or that would split a column.
  ctx.DeviceName.assign(data + kSettingsSize + info.recordSize, data + size);
  std::replace_if(
      ctx.DeviceName.begin(), ctx.DeviceName.end(),
      [](char c) { return c == ';' || c == '\r' || c == '\n' || c == '\0'; }, '_');

  std::string line = "left over from the record before";
  const bool passed = RecordBytesLine(info.kind, record.data(), ctx, line);
  const std::string context = "kind " + std::to_string(kind) + ", type " +
                              std::to_string(static_cast<int>(ctx.TypeExport)) + ": " + Shown(line);

  K19_REQUIRE(line.ends_with(" ; "), context);
  K19_REQUIRE(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, context);
  const std::string header = HeaderLine(kind, ctx.TypeExport, "01.07.26 12:00:00");
  K19_REQUIRE(Count(line, ';') == HeaderColumns(header), context + "\nheader " + Shown(header));

  // The decoder leaves the record as it is: its time read from a copy
  // descrambled here.
  std::vector<uint8_t> plain = record;
  DescrambleCopy(kind, plain.data(), static_cast<uint32_t>(ctx.SerialDevice));
  K19_REQUIRE(std::equal(record.begin(), record.end(), data + kSettingsSize), context);
  const uint32_t time = ReadU32(plain.data() + kTimeOffset[kind]);
  K19_REQUIRE(passed == (ctx.range.start <= time && time <= ctx.range.end),
              context + "\ntime " + std::to_string(time));
  const bool noTime = time == 0 || time == 0xFFFFFFFFu;
  const std::vector<std::string> columns = Columns(line);
  if (ctx.TypeExport == ExportType::FilePerArchive) {
    const std::string expected = noTime ? "--/--/-- --:--:--" : fuzz::CalendarText(time);
    K19_REQUIRE(columns[1] == expected, context + "\ntime " + expected);
  } else {
    // Date "20YY/MM/DD" and time "HH:MM:SS" in the third and fourth columns.
    const std::string text = noTime ? "--/--/-- --:--:--" : fuzz::CalendarText(time);
    const bool before2100 = noTime || time / 86400 < 36525;
    if (before2100) {
      const std::string date =
          noTime ? "--/--/--"
                 : "20" + text.substr(6, 2) + "/" + text.substr(3, 2) + "/" + text.substr(0, 2);
      K19_REQUIRE(columns[2] == date, context + "\ndate " + date);
    }
    K19_REQUIRE(columns[3] == text.substr(9), context + "\ntime " + text.substr(9));
  }
  return 0;
}
