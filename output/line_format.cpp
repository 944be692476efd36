// The described format and the table of line formats, their names with them.
#include "output/line_format.h"


#include "archive/record_line.h"

namespace k19 {
namespace {

// The described format: a ".csv" file whose header comes from HeaderLine and whose record lines
// come from RecordLine, which sees only the archive's decode context.
class Described : public LineFormat {
 public:
  const char* Extension() const override { return ".csv"; }
  std::optional<std::string> Header(uint32_t kind, ExportType type,
                                    const std::string& now) const override {
    return HeaderLine(kind, type, now);
  }
  void Line(const RecordFields& record, const SinkArchive& archive,
            std::string& line) const override {
    RecordLine(record, archive.context, line);
  }
};

}  // namespace

std::shared_ptr<const LineFormat> DescribedFormat() {
  // A function-local static is built once, on the first call, and every later call shares that
  // same immutable instance.
  static const std::shared_ptr<const LineFormat> described = std::make_shared<Described>();
  return described;
}

namespace {

// Every line format, once: a new format is a row here and a value of
// OutputFormat. The first is the default.
struct FormatRow {
  OutputFormat format;
  const char* name;
  // Each row builds its format from the field separator; only the UTF-8 CSV row uses it, the two
  // lambdas discard it.
  std::shared_ptr<const LineFormat> (*make)(char fieldSeparator);
};
const FormatRow kFormats[] = {
    {OutputFormat::Cp1251, "cp1251", [](char) { return DescribedFormat(); }},
    {OutputFormat::Utf8, "utf8", Utf8CsvFormat},
    {OutputFormat::Jsonl, "jsonl", [](char) { return JsonLinesFormat(); }},
};

const FormatRow& RowOf(OutputFormat format) {
  for (const FormatRow& row : kFormats) {
    if (row.format == format) return row;
  }
  // An OutputFormat value with no row falls back to the first row, so FormatOf and FormatName give
  // the default rather than failing.
  return kFormats[0];
}

}  // namespace

std::shared_ptr<const LineFormat> FormatOf(OutputFormat format, char fieldSeparator) {
  return RowOf(format).make(fieldSeparator);
}

const char* FormatName(OutputFormat format) { return RowOf(format).name; }

std::optional<OutputFormat> FormatNamed(const std::string& name) {
  for (const FormatRow& row : kFormats) {
    // Names match exactly and case-sensitively; an unknown name gives nullopt, not the default.
    if (name == row.name) return row.format;
  }
  return std::nullopt;
}

std::vector<OutputFormat> OutputFormats() {
  std::vector<OutputFormat> formats;
  for (const FormatRow& row : kFormats) formats.push_back(row.format);
  return formats;
}

std::string WithExtension(const std::string& path, const std::string& extension) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot counts as the extension only when it follows the last '/': "out.d/log" becomes
  // "out.d/log.csv", "out/log.tmp" becomes "out/log.csv"; a backslash is not taken as a separator.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + extension;
}

std::string WithExtension(const std::string& path, const LineFormat& format) {
  return WithExtension(path, std::string(format.Extension()));
}

CreateLogFilesResult CreateFormatFile(FileSystem& fs, CreateLogFilesInput in,
                                      const LineFormat& format) {
  // The input is taken by value, so renaming the export file here leaves the caller's copy
  // unchanged.
  in.ExportFileName = WithExtension(in.ExportFileName, format);
  return CreateLogFiles(fs, in, format.Header(in.kind, in.TypeExport, in.now));
}

}  // namespace k19
