// The format of the export files, kept in "Export.ini" in a section of its own
// so that the operator's section stays as it is.
#pragma once

#include <string>

namespace k19 {

struct OutputSettings {
  std::string Format = "cp1251";  // "cp1251", "utf8" or "jsonl"
  char Separator = ',';           // of the UTF-8 CSV: ',' or ';'
};

OutputSettings ReadOutputSettings(const std::string& iniPath);
// Writes nothing while the section is absent and the settings are the
// defaults, so that the file stays as it always was.
void WriteOutputSettings(const std::string& iniPath, const OutputSettings& s);

}  // namespace k19
