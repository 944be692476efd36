// RFC 4180 CSV in UTF-8 without a byte order mark: a header of the database's
// column names, fields quoted only when they hold the separator, a quote or a
// line break, and no value as an empty field.
#include <string>
#include <vector>

#include "output/line_format.h"
#include "output/open_record.h"

namespace k19 {
namespace {

class Utf8Csv : public LineFormat {
 public:
  explicit Utf8Csv(char separator) : separator_(separator) {}
  const char* Extension() const override { return ".csv"; }

  std::optional<std::string> Header(uint32_t kind, ExportType, const std::string&) const override {
    std::string line;
    for (const std::string& column : OpenColumns(KindInfo(kind).archive)) {
      if (!line.empty()) line += separator_;
      line += column;
    }
    return line;
  }

  void Line(const RecordFields& record, const SinkArchive& archive,
            std::string& line) const override {
    thread_local std::vector<OpenValue> values;
    OpenValues(record, archive, values);
    line.clear();
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) line += separator_;
      AppendField(values[i].text, line);
    }
  }

 private:
  void AppendField(const std::string& text, std::string& line) const {
    const char needsQuotes[] = {separator_, '"', '\r', '\n', '\0'};
    if (text.find_first_of(needsQuotes) == std::string::npos) {
      line += text;
      return;
    }
    line += '"';
    for (const char c : text) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }

  char separator_;
};

}  // namespace

std::shared_ptr<const LineFormat> Utf8CsvFormat(char fieldSeparator) {
  return std::make_shared<Utf8Csv>(fieldSeparator);
}

}  // namespace k19
