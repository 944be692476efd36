// Record decoders of the eight archive kinds: each decodes its record (the
// bytes stay as they are), builds the record line and says whether the
// record's device time lies in the export date range (then the line is written).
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

// `record` holds exactly one record of the kind, as stored. `line` is replaced
// by the record line (without CR LF). Returns true when the record's time is in the context's range.
using RecordDecoder = bool (*)(const uint8_t* record, const DecodeContext& ctx, std::string& line);

bool ViewDay(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewHoure(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewERROR(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewEDIT(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewDay_305(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewHoure_305(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewERROR_305(const uint8_t* record, const DecodeContext& ctx, std::string& line);
bool ViewEDIT_305(const uint8_t* record, const DecodeContext& ctx, std::string& line);

// The date filter: both ends included, unsigned.
inline bool InRange(uint32_t ts, const DecodeContext& ctx) { return ctx.range.Contains(ts); }

}  // namespace k19
