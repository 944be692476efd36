// The record lines of the error and edit records of both layouts: the message
// and the value texts come from the event catalogue, placed in fixed-width
// columns.
#include "archive/record_line.h"
#include "catalogue/catalogue.h"
#include "values/device_time.h"
#include "values/padding.h"
#include "values/value_text.h"

namespace k19 {
namespace {

constexpr char kSeparator[] = " ; ";
constexpr size_t kMessageWidth = 70;
constexpr size_t kErrorValueWidth = 20;
constexpr size_t kEditValueWidth = 17;

void AppendColumn(std::string& line, const std::string& text, size_t width) {
  AppendPadded(line, text, width);
  line.append(kSeparator, 3);
}

// The record number and the timestamp, the columns every event line opens with.
void StartLine(std::string& line, const RecordFields& r) {
  line.clear();
  AppendViewNumber(line, r.number);
  line.append(kSeparator, 3);
  AppendTimeNormal(line, r.deviceSeconds);
}

}  // namespace

void ErrorLine(const RecordFields& r, const DecodeContext& ctx, std::string& line) {
  StartLine(line, r);
  line.append(kSeparator, 3);
  AppendColumn(line, CommentErrorLog(r.code, ctx.language), kMessageWidth);
  AppendColumn(line, DATAErrorLog(r.code, r.newWord, ctx.language, ctx.separator),
               kErrorValueWidth);
}

void EditLine(const RecordFields& r, const DecodeContext& ctx, std::string& line) {
  StartLine(line, r);
  // The v3x edit line has no blank before its ';' here.
  line += KindInfo(r.kind).v3x ? "; " : " ; ";
  AppendColumn(line, CommentEditLog(r.code, ctx.language), kMessageWidth);
  AppendColumn(line, DATAEditLog(r.code, r.newWord, ctx.language, ctx.separator),
               kEditValueWidth);
  AppendColumn(line, DATAEditLog(r.code, r.oldWord, ctx.language, ctx.separator),
               kEditValueWidth);
}

}  // namespace k19
