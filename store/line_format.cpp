// The described format and the table of format names.
#include "store/line_format.h"

#include <iterator>

#include "archive/record_line.h"

namespace k19 {
namespace {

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

struct FormatRow {
  OutputFormat format;
  const char* name;
};
constexpr FormatRow kFormats[] = {
    {OutputFormat::Cp1251, "cp1251"},
    {OutputFormat::Utf8, "utf8"},
    {OutputFormat::Jsonl, "jsonl"},
};

}  // namespace

std::shared_ptr<const LineFormat> DescribedFormat() {
  // The local static is built once, even under concurrent first calls, and every call shares that
  // one object.
  static const std::shared_ptr<const LineFormat> described = std::make_shared<Described>();
  return described;
}

std::shared_ptr<const LineFormat> FormatOf(OutputFormat format, char fieldSeparator) {
  switch (format) {
    case OutputFormat::Utf8:
      return Utf8CsvFormat(fieldSeparator);
    case OutputFormat::Jsonl:
      return JsonLinesFormat();
    // Cp1251, and any value not named in the switch, falls through to the described format.
    case OutputFormat::Cp1251:
      break;
  }
  return DescribedFormat();
}

const char* FormatName(OutputFormat format) {
  for (const FormatRow& row : kFormats) {
    if (row.format == format) return row.name;
  }
  // An unlisted format reports the first row's name.
  return kFormats[0].name;
}

std::optional<OutputFormat> FormatNamed(const std::string& name) {
  for (const FormatRow& row : kFormats) {
    // The match is exact and case-sensitive; any other text, including an empty one, gives
    // nullopt.
    if (name == row.name) return row.format;
  }
  return std::nullopt;
}

std::string WithExtension(const std::string& path, const LineFormat& format) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // Only a dot after the last slash counts: "out/a.b/file" becomes "out/a.b/file.csv", while
  // "out/file.txt" becomes "out/file.csv".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + format.Extension();
}

CreateLogFilesResult CreateFormatFile(FileSystem& fs, CreateLogFilesInput in,
                                      const LineFormat& format) {
  // `in` is a copy, so renaming here leaves the caller's input untouched; the header passed on is
  // whatever the format supplies, possibly none.
  in.ExportFileName = WithExtension(in.ExportFileName, format);
  return CreateLogFiles(fs, in, format.Header(in.kind, in.TypeExport, in.now));
}

}  // namespace k19
