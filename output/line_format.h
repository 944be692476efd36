// How a file sink writes a record: its header line, its record line and the
// extension of its files. The described Windows-1251 CSV is one format; the
// open formats (UTF-8 CSV, JSON Lines) are others, written by the same sinks
// with the same ".tmp"/".OLD"/rename lifecycle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/csv_files.h"
#include "output/record_sink.h"
#include "values/export_type.h"

namespace k19 {

enum class OutputFormat { Cp1251, Utf8, Jsonl };

class LineFormat {
 public:
  virtual ~LineFormat() = default;
  // ".csv", ".jsonl": the final name of a complete file.
  virtual const char* Extension() const = 0;
  // The first line of a new file (without CR LF); nullopt: none.
  virtual std::optional<std::string> Header(uint32_t kind, ExportType type,
                                            const std::string& now) const = 0;
  // Replaces `line` by the line of `record` (without CR LF).
  virtual void Line(const RecordFields& record, const SinkArchive& archive,
                    std::string& line) const = 0;
};

// The described files, byte for byte.
std::shared_ptr<const LineFormat> DescribedFormat();
// RFC 4180 CSV in UTF-8 with the database's columns, separated by `fieldSeparator`.
std::shared_ptr<const LineFormat> Utf8CsvFormat(char fieldSeparator);
// One JSON object per line with the database's columns.
std::shared_ptr<const LineFormat> JsonLinesFormat();
// `fieldSeparator` is the open CSV's (',' or ';'); the others ignore it.
std::shared_ptr<const LineFormat> FormatOf(OutputFormat format, char fieldSeparator);

// "cp1251", "utf8", "jsonl" as the command line and "Export.ini" name them.
const char* FormatName(OutputFormat format);
std::optional<OutputFormat> FormatNamed(const std::string& name);
// Every format, the default first.
std::vector<OutputFormat> OutputFormats();

// `path` with its extension replaced by `extension` (".tmp"), or by the format's.
std::string WithExtension(const std::string& path, const std::string& extension);
std::string WithExtension(const std::string& path, const LineFormat& format);

// CreateLogFiles for the format: the file named with its extension, its header.
CreateLogFilesResult CreateFormatFile(FileSystem& fs, CreateLogFilesInput in,
                                      const LineFormat& format);

}  // namespace k19
