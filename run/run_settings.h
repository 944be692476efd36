// The settings an export run applies, and the one way the operator's settings
// ("Export.ini", the window's controls, the command line's flags) become them.
#pragma once

#include <string>

#include "settings/export_settings.h"
#include "store/sink_registry.h"
#include "values/export_type.h"
#include "values/language.h"

namespace k19 {

// The window's settings as the run reads them (texts Windows-1251).
struct RunSettings {
  std::string exportDir;  // ends with '/'
  bool DayExport = true, HoureExport = false, ErrorExport = false, EditExport = false;
  bool Sound = false, LogSave = false;
  ExportType TypeExport = ExportType::FilePerArchive;
  bool SelectDate = false;               // else all dates
  std::string StartDate, EndDate;        // "DD.MM.YY:HH" (masked-edit texts)
  Language language = kDefaultLanguage;  // of the message lines and the event texts
  char separator = '.';
  // Beyond the window's settings, all off by default.
  std::string database;    // a database to load (UTF-8 target); empty: none
  bool csv = true;         // false: load the database only
  bool sinceLast = false;  // CSV files of the records the database lacks, stamped names
  OutputFormat format = OutputFormat::Cp1251;  // of the export files
  char fieldSeparator = ',';                   // of the UTF-8 CSV
  bool background = false;  // a second core: the database's rows, or else the CSV lines
};

// A directory value as the directory itself: a hand-edited value without its
// trailing separator gets one, so that file names are not glued to its name.
// An empty value stays empty (it names no directory).
std::string AsDirectory(std::string dir);

RunSettings ToRunSettings(const ExportSettings& s, Language language, char separator);
// What the registry of sinks reads of them.
SinkSettings SinkSettingsOf(const RunSettings& s);

// The single-file type exports exactly one of the day and hour archives.
enum class SingleFileArchives { Fine, OtherArchive, NotExactlyOne };
SingleFileArchives CheckSingleFileArchives(const ExportSettings& s);
// The archives of the single-file type when none were chosen for it: the hour
// archive alone, as the window shows them when it opens in that type.
void ApplySingleFileArchives(ExportSettings& s);

}  // namespace k19
