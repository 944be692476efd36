// The operator's settings as kept in "Export.ini" between two starts, read and
// written without the window so that the file's rules can be tested alone.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

// Field names are the keys of the file; texts are Windows-1251.
struct ExportSettings {
  int32_t Left = 50;
  int32_t Top = 50;
  std::string DIR_BASE;
  std::string EXPORT_DIR;
  bool DayExport = true;
  bool HoureExport = true;
  bool EditExport = true;
  bool ErrorExport = true;
  bool Sound = false;
  int32_t TypeExport = 0;
  bool LogSave = false;
  bool SelectDate = false;
  std::string StartDate;
  std::string EndDate;
};

// "Export.ini" in the given directory (which ends with '/').
std::string ExportIniPath(const std::string& programDirectory);

// The values written at the first start: the window's design states, the base
// directory at home + "/" and the export directory at home + "/LOG_TEST/".
// homeDirectory ends with '/'.
ExportSettings FirstStartSettings(const std::string& homeDirectory);

// Missing keys give the defaults of ExportSettings; the two date texts are read
// only when "SelectDate" is set.
ExportSettings ReadExportSettings(const std::string& iniPath);

// Creates the file with the first-start keys in their first-start order: Left,
// Top, DIR_BASE, DayExport … SelectDate, then EXPORT_DIR; no date texts.
void WriteFirstStartSettings(const std::string& iniPath, const ExportSettings& s);

// Writes every key, the two date texts included, Left first and EndDate last.
// Here and above, a text with a CR, LF or NUL is not written (it would read
// back as keys of its own): its key keeps the value stored before.
void WriteExportSettings(const std::string& iniPath, const ExportSettings& s);

}  // namespace k19
