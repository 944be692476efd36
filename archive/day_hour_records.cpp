// Decoders of the day and hour records of both layouts: each layout is a table
// of columns (what text, from which offset), read after the v4x descrambling.
#include <cstring>

#include "archive/record_layout.h"
#include "archive/records.h"
#include "values/device_time.h"
#include "values/padding.h"
#include "values/value_text.h"

namespace k19 {
namespace {

enum class Column : uint8_t { Number, Time, Volume1, Volume3, Temperature, Pressure, K };

struct ColumnAt {
  Column column;
  uint8_t offset;
};

struct DayHourLayout {
  ColumnAt columns[10];
  size_t columnCount;
  size_t timeOffset;
  bool hasVcGlobal;  // the day record of the v3x layout has none
  size_t vcGlobalOffset;
};

constexpr DayHourLayout kDayV4x = {{{Column::Number, kDayV4xNumber},
                                    {Column::Time, kDayV4xTime},
                                    {Column::Volume1, kDayV4xVkGlobal},
                                    {Column::Volume1, kDayV4xVwGlobal},
                                    {Column::Volume1, kDayV4xVcGlobal},
                                    {Column::Volume1, kDayV4xAwGlobal},
                                    {Column::Volume1, kDayV4xAcGlobal},
                                    {Column::Temperature, kDayV4xTempPress},
                                    {Column::Pressure, kDayV4xTempPress}},
                                   9,
                                   kDayV4xTime,
                                   true,
                                   kDayV4xVcGlobal};

constexpr DayHourLayout kHourV4x = {{{Column::Number, kHourV4xNumber},
                                     {Column::Time, kHourV4xTime},
                                     {Column::Volume1, kHourV4xVkGlobal},
                                     {Column::Volume1, kHourV4xVwGlobal},
                                     {Column::Volume1, kHourV4xVcGlobal},
                                     {Column::Volume1, kHourV4xAwGlobal},
                                     {Column::Volume1, kHourV4xAcGlobal},
                                     {Column::Temperature, kHourV4xTempPress},
                                     {Column::Pressure, kHourV4xTempPress},
                                     {Column::K, kHourV4xK}},
                                    10,
                                    kHourV4xTime,
                                    true,
                                    kHourV4xVcGlobal};

constexpr DayHourLayout kDayV3x = {{{Column::Number, kDayV3xNumber},
                                    {Column::Time, kDayV3xTime},
                                    {Column::Volume1, kDayV3xVkGlobal},
                                    {Column::Volume1, kDayV3xVkDelta},
                                    {Column::Volume1, kDayV3xVwDelta},
                                    {Column::Volume1, kDayV3xVcDelta},
                                    {Column::Volume3, kDayV3xAwDelta},
                                    {Column::Volume3, kDayV3xAcDelta},
                                    {Column::Temperature, kDayV3xTempPress},
                                    {Column::Pressure, kDayV3xTempPress}},
                                   10,
                                   kDayV3xTime,
                                   false,
                                   0};

constexpr DayHourLayout kHourV3x = {{{Column::Number, kHourV3xNumber},
                                     {Column::Time, kHourV3xTime},
                                     {Column::Volume1, kHourV3xVkGlobal},
                                     {Column::Volume1, kHourV3xVwGlobal},
                                     {Column::Volume1, kHourV3xVcGlobal},
                                     {Column::Volume3, kHourV3xAwDelta},
                                     {Column::Volume3, kHourV3xAcDelta},
                                     {Column::Temperature, kHourV3xTempPress},
                                     {Column::Pressure, kHourV3xTempPress},
                                     {Column::K, kHourV3xK}},
                                    10,
                                    kHourV3xTime,
                                    true,
                                    kHourV3xVcGlobal};

constexpr char kSeparator[] = " ; ";
constexpr size_t kNameWidth = 50;

float ReadFloat(const uint8_t* p) {
  const uint32_t bits = ReadU32(p);
  float k;
  std::memcpy(&k, &bits, sizeof k);
  return k;
}

void AppendColumn(std::string& line, ColumnAt at, const uint8_t* record, char sep) {
  const uint8_t* p = record + at.offset;
  switch (at.column) {
    case Column::Number:
      AppendViewNumber(line, static_cast<int32_t>(ReadU32(p)));
      break;
    case Column::Time:
      AppendTimeNormal(line, ReadU32(p));
      break;
    case Column::Volume1:
      AppendVOLUME1(line, ReadU32(p), sep);
      break;
    case Column::Volume3:
      AppendVOLUME3(line, ReadU32(p), sep);
      break;
    case Column::Temperature:
      AppendTemperatureInCelciy(line, ReadU32(p), sep);
      break;
    case Column::Pressure:
      AppendPressureMPa(line, ReadU32(p), sep);
      break;
    case Column::K:
      AppendCompressibility(line, ReadFloat(p), sep);
      break;
  }
  line.append(kSeparator, 3);
}

// The single file identifies the device in every row and keeps one value.
void AppendSingleFileLine(std::string& line, const DayHourLayout& layout, const uint8_t* record,
                          uint32_t ts, const DecodeContext& ctx) {
  AppendViewNumber(line, ctx.SerialDevice);
  line.append(kSeparator, 3);
  AppendPadded(line, ctx.DeviceName, kNameWidth);
  line.append(kSeparator, 3);
  AppendDateNORM(line, ts);
  line.append(kSeparator, 3);
  AppendTimeNORM(line, ts);
  line.append(kSeparator, 3);
  if (layout.hasVcGlobal) {
    AppendVOLUME1(line, ReadU32(record + layout.vcGlobalOffset), ctx.separator);
    line.append(kSeparator, 3);
  } else {
    line += " -------  ; ";
  }
}

bool Decode(const DayHourLayout& layout, const uint8_t* record, const DecodeContext& ctx,
            std::string& line) {
  const uint32_t ts = ReadU32(record + layout.timeOffset);
  line.clear();
  if (ctx.TypeExport == ExportType::SingleFile) {
    AppendSingleFileLine(line, layout, record, ts, ctx);
  } else {
    for (size_t i = 0; i < layout.columnCount; ++i) {
      AppendColumn(line, layout.columns[i], record, ctx.separator);
    }
  }
  return InRange(ts, ctx);
}

}  // namespace

bool ViewDay(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  ScrambleDayHourV4x(record, static_cast<uint32_t>(ctx.SerialDevice));
  return Decode(kDayV4x, record, ctx, line);
}

bool ViewHoure(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  ScrambleDayHourV4x(record, static_cast<uint32_t>(ctx.SerialDevice));
  return Decode(kHourV4x, record, ctx, line);
}

bool ViewDay_305(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  return Decode(kDayV3x, record, ctx, line);
}

bool ViewHoure_305(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  return Decode(kHourV3x, record, ctx, line);
}

}  // namespace k19
