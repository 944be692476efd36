// Header lines of the CSV export files and the creation of an output file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "values/export_type.h"

namespace k19 {

// The header line of an archive kind (or of the single file), without CR LF. `now` is the
// 17-character timestamp text.
std::string HeaderLine(uint32_t kind, ExportType typeExport, const std::string& now);

// The file name of a path without its directory and extension: what comes
// after the last '/', up to the last '.'.
std::string FileStem(const std::string& path);

// The name of the single file of the run, without its extension.
constexpr char kCombinedStem[] = "export_data";

struct CreateLogFilesInput {
  uint32_t kind = 0;
  std::string ExportFileName;  // the ".csv" path (file-per-archive type)
  std::string exportDir;       // ends with '/'
  int32_t SerialDevice = 0;
  ExportType TypeExport = ExportType::FilePerArchive;
  std::string now;                           // timestamp text for the header
  std::string combinedStem = kCombinedStem;  // the single file's name without extension
};

struct CreateLogFilesResult {
  std::string ExportFileName;  // the ".tmp" path the lines go to
  std::string controlLogLine;  // " info: create " …
  bool ok = true;              // false: the file could not be created or its header not written
};

// Sets an existing ".csv" aside as ".OLD", creates (or truncates) the ".tmp"
// and writes the header; in the single-file type continues an existing
// "export_data.tmp" without a second header. Leaves no file open.
CreateLogFilesResult CreateLogFiles(FileSystem& fs, const CreateLogFilesInput& in);
// The same for another output format: `header` instead of the described
// header line; nullopt writes none.
CreateLogFilesResult CreateLogFiles(FileSystem& fs, const CreateLogFilesInput& in,
                                    const std::optional<std::string>& header);

}  // namespace k19
