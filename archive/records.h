// What decoding a record needs beside its bytes (the device, the export type,
// the range, the separator, the language), and the record line of a stored
// record of any of the eight archive kinds.
#pragma once

#include <cstdint>
#include <string>

#include "values/export_type.h"
#include "archive/date_range.h"
#include "values/language.h"

namespace k19 {

struct DecodeContext {
  int32_t SerialDevice = 0;
  std::string DeviceName;  // Windows-1251
  ExportType TypeExport = ExportType::FilePerArchive;
  DateRange range;  // the export's date filter
  char separator = '.';
  Language language = kDefaultLanguage;  // of the event texts
};

// The record line of one stored record of `kind` (`line` replaced, without
// CR LF), the bytes left as they are; true when the record's time is in the
// context's range (then the line is written). Decoding and the line are the
// export's own: DecodeWords, then RecordLine.
bool RecordBytesLine(uint32_t kind, const uint8_t* record, const DecodeContext& ctx,
                     std::string& line);

// The kinds by name: 0..3 the v4x layout, 4..7 the v3x layout ("305").
namespace kinds {
constexpr uint32_t kDay = 0, kHour = 1, kError = 2, kEdit = 3;
constexpr uint32_t kDay305 = 4, kHour305 = 5, kError305 = 6, kEdit305 = 7;
}  // namespace kinds

// The date filter: both ends included, unsigned.
inline bool InRange(uint32_t ts, const DecodeContext& ctx) { return ctx.range.Contains(ts); }

}  // namespace k19
