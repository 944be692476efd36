// Decoders of the error and edit records of both layouts: the message and the
// value texts come from the event catalogue, placed in fixed-width columns.
#include "archive/record_layout.h"
#include "archive/records.h"
#include "catalogue/catalogue.h"
#include "values/device_time.h"
#include "values/padding.h"
#include "values/value_text.h"

namespace k19 {
namespace {

struct ErrorLayout {
  size_t number, time, value, code;
};

struct EditLayout {
  size_t number, time, newValue, oldValue, code;
  const char* afterTime;  // the v3x edit line has no blank before its ';' here
};

constexpr ErrorLayout kErrorV4x = {kErrorV4xNumber, kErrorV4xTime, kErrorV4xValue, kErrorV4xCode};
constexpr ErrorLayout kErrorV3x = {kErrorV3xNumber, kErrorV3xTime, kErrorV3xValue, kErrorV3xCode};
constexpr EditLayout kEditV4x = {kEditV4xNumber, kEditV4xTime, kEditV4xNew,
                                 kEditV4xOld,    kEditV4xCode, " ; "};
constexpr EditLayout kEditV3x = {kEditV3xNumber, kEditV3xTime, kEditV3xNew,
                                 kEditV3xOld,    kEditV3xCode, "; "};

constexpr char kSeparator[] = " ; ";
constexpr size_t kMessageWidth = 70;
constexpr size_t kErrorValueWidth = 20;
constexpr size_t kEditValueWidth = 17;

void AppendColumn(std::string& line, const std::string& text, size_t width) {
  AppendPadded(line, text, width);
  line.append(kSeparator, 3);
}

// The record number and the timestamp, the columns every event line opens with.
void StartLine(std::string& line, const uint8_t* record, size_t numberOffset, uint32_t ts) {
  line.clear();
  AppendViewNumber(line, static_cast<int32_t>(ReadU32(record + numberOffset)));
  line.append(kSeparator, 3);
  AppendTimeNormal(line, ts);
}

bool DecodeError(const ErrorLayout& layout, const uint8_t* record, const DecodeContext& ctx,
                 std::string& line) {
  const uint32_t ts = ReadU32(record + layout.time);
  const uint8_t code = record[layout.code];
  StartLine(line, record, layout.number, ts);
  line.append(kSeparator, 3);
  AppendColumn(line, CommentErrorLog(code, ctx.language), kMessageWidth);
  AppendColumn(line,
               DATAErrorLog(code, ReadU32(record + layout.value), ctx.language, ctx.separator),
               kErrorValueWidth);
  return InRange(ts, ctx);
}

bool DecodeEdit(const EditLayout& layout, const uint8_t* record, const DecodeContext& ctx,
                std::string& line) {
  const uint32_t ts = ReadU32(record + layout.time);
  const uint8_t code = record[layout.code];
  StartLine(line, record, layout.number, ts);
  line += layout.afterTime;
  AppendColumn(line, CommentEditLog(code, ctx.language), kMessageWidth);
  AppendColumn(line,
               DATAEditLog(code, ReadU32(record + layout.newValue), ctx.language, ctx.separator),
               kEditValueWidth);
  AppendColumn(line,
               DATAEditLog(code, ReadU32(record + layout.oldValue), ctx.language, ctx.separator),
               kEditValueWidth);
  return InRange(ts, ctx);
}

}  // namespace

bool ViewERROR(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  ScrambleErrorV4x(record, static_cast<uint32_t>(ctx.SerialDevice));
  return DecodeError(kErrorV4x, record, ctx, line);
}

bool ViewEDIT(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  ScrambleEditV4x(record, static_cast<uint32_t>(ctx.SerialDevice));
  return DecodeEdit(kEditV4x, record, ctx, line);
}

bool ViewERROR_305(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  return DecodeError(kErrorV3x, record, ctx, line);
}

bool ViewEDIT_305(uint8_t* record, const DecodeContext& ctx, std::string& line) {
  return DecodeEdit(kEditV3x, record, ctx, line);
}

}  // namespace k19
