// The record lines of the day and hour records of both layouts, formatted
// from the decoded record: the number, the device time and each field of the
// layout in its unit's text.
#include <cstring>

#include "archive/record_line.h"
#include "values/device_time.h"
#include "values/padding.h"
#include "values/value_text.h"

namespace k19 {
namespace {

constexpr char kSeparator[] = " ; ";
constexpr size_t kNameWidth = 50;

void AppendField(std::string& line, ValueField field, uint32_t word, char sep) {
  switch (UnitOf(field)) {
    case ValueUnit::Volume1:
      AppendVOLUME1(line, word, sep);
      break;
    case ValueUnit::Volume3:
      AppendVOLUME3(line, word, sep);
      break;
    case ValueUnit::Temperature:
      AppendTemperatureInCelciy(line, word, sep);
      break;
    case ValueUnit::Pressure:
      AppendPressureMPa(line, word, sep);
      break;
    case ValueUnit::Factor: {
      float k;
      std::memcpy(&k, &word, sizeof k);
      AppendCompressibility(line, k, sep);
      break;
    }
  }
  line.append(kSeparator, 3);
}

// The single file identifies the device in every row and keeps one value.
void AppendSingleFileLine(std::string& line, const RecordFields& r, const DecodeContext& ctx) {
  AppendViewNumber(line, ctx.SerialDevice);
  line.append(kSeparator, 3);
  AppendPadded(line, ctx.DeviceName, kNameWidth);
  line.append(kSeparator, 3);
  AppendDateNORM(line, r.deviceSeconds);
  line.append(kSeparator, 3);
  AppendTimeNORM(line, r.deviceSeconds);
  line.append(kSeparator, 3);
  // The day record of the v3x layout has no VC_GLOBAL.
  if (HasField(r.kind, ValueField::VcGlobal)) {
    AppendVOLUME1(line, r.Word(ValueField::VcGlobal), ctx.separator);
    line.append(kSeparator, 3);
  } else {
    line += " -------  ; ";
  }
}

}  // namespace

void DayHourLine(const RecordFields& r, const DecodeContext& ctx, std::string& line) {
  line.clear();
  if (ctx.TypeExport == ExportType::SingleFile) return AppendSingleFileLine(line, r, ctx);
  AppendViewNumber(line, r.number);
  line.append(kSeparator, 3);
  AppendTimeNormal(line, r.deviceSeconds);
  line.append(kSeparator, 3);
  for (ValueField field : FieldsOfLine(r.kind)) AppendField(line, field, r.Word(field), ctx.separator);
}

void RecordLine(const RecordFields& r, const DecodeContext& ctx, std::string& line) {
  switch (KindInfo(r.kind).archive) {
    case ArchiveOf::Day:
    case ArchiveOf::Hour:
      return DayHourLine(r, ctx, line);
    case ArchiveOf::Error:
      return ErrorLine(r, ctx, line);
    case ArchiveOf::Edit:
      return EditLine(r, ctx, line);
  }
}

bool RecordBytesLine(uint32_t kind, const uint8_t* record, const DecodeContext& ctx,
                     std::string& line) {
  const RecordFields r = DecodeWords(kind, record, static_cast<uint32_t>(ctx.SerialDevice));
  RecordLine(r, ctx, line);
  return InRange(r.deviceSeconds, ctx);
}

}  // namespace k19
