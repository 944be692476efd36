// JSON Lines: one object per record with the database's column names, null
// for no value, texts in UTF-8; no header line.
#include <cstdio>
#include <string>
#include <vector>

#include "output/line_format.h"
#include "output/open_record.h"

namespace k19 {
namespace {

void AppendString(const std::string& text, std::string& line) {
  line += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        line += "\\\"";
        break;
      case '\\':
        line += "\\\\";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\t':
        line += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          line += escaped;
        } else {
          line += c;
        }
    }
  }
  line += '"';
}

class JsonLines : public LineFormat {
 public:
  const char* Extension() const override { return ".jsonl"; }
  std::optional<std::string> Header(uint32_t, ExportType, const std::string&) const override {
    return std::nullopt;
  }

  void Line(const RecordFields& record, const SinkArchive& archive,
            std::string& line) const override {
    // One buffer per thread, so lines formatted on another thread do not share it, and its storage
    // is reused from line to line.
    thread_local std::vector<OpenValue> values;
    OpenValues(record, archive, values);
    // values[i] is named by columns[i], so OpenValues must give no more values than the archive
    // has columns.
    const std::vector<std::string>& columns = OpenColumns(KindInfo(record.kind).archive);
    // Assigning drops whatever the previous record left in `line`.
    line.assign(1, '{');
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) line += ',';
      AppendString(columns[i], line);
      line += ':';
      switch (values[i].kind) {
        case OpenValue::Kind::Null:
          line += "null";
          break;
        case OpenValue::Kind::Number:
          // Number texts go in as they are, without quotes.
          line += values[i].text;
          break;
        case OpenValue::Kind::Text:
          AppendString(values[i].text, line);
          break;
      }
    }
    line += '}';
  }
};

}  // namespace

std::shared_ptr<const LineFormat> JsonLinesFormat() { return std::make_shared<JsonLines>(); }

}  // namespace k19
