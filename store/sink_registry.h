// The one place that turns a run's settings into its list of sinks: the
// window and the command line ask it, the run only calls the sinks. A new
// output format is a sink file and a row of this registry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "output/line_format.h"
#include "output/record_sink.h"
#include "values/export_type.h"

namespace k19 {

// What the sinks need to know of the run's settings (texts Windows-1251
// unless said).
struct SinkSettings {
  std::string exportDir;  // ends with '/'
  ExportType type = ExportType::FilePerArchive;
  std::string database;                        // UTF-8 target; empty: none
  bool csv = true;                             // false: the database only
  bool sinceLast = false;                      // stamped CSV files of what the ledger lacks
  OutputFormat format = OutputFormat::Cp1251;  // of the files, since-last ones too
  char fieldSeparator = ',';                   // of the UTF-8 CSV
  bool background = false;  // a second core: the database's rows, or else the CSV lines
};

using SinkList = std::vector<std::unique_ptr<RecordSink>>;

// The sinks in the order the run calls them: the database first, so that its
// rows are committed before a file that holds them is delivered. Nothing is
// opened yet: each sink opens its file or connection when the run begins.
SinkList BuildSinks(const SinkSettings& settings, FileSystem& fs);

}  // namespace k19
