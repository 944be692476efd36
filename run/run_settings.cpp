// From the operator's settings to the run's.
#include "run/run_settings.h"

namespace k19 {

// Appends '/' only when the value is non-empty and lacks one: "/data/out" becomes "/data/out/",
// "/data/out/" is returned as it is, and "" stays "".
std::string AsDirectory(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Starts from a default RunSettings, so the fields beyond the window's settings (database, csv,
// sinceLast, format, fieldSeparator, background) keep their defaults here and are set by the
// caller if needed.
RunSettings ToRunSettings(const ExportSettings& s, Language language, char separator) {
  RunSettings r;
  r.exportDir = AsDirectory(s.EXPORT_DIR);
  r.DayExport = s.DayExport;
  r.HoureExport = s.HoureExport;
  r.ErrorExport = s.ErrorExport;
  r.EditExport = s.EditExport;
  r.Sound = s.Sound;
  r.LogSave = s.LogSave;
  r.TypeExport = ExportTypeOf(s.TypeExport);
  r.SelectDate = s.SelectDate;
  r.StartDate = s.StartDate;
  r.EndDate = s.EndDate;
  r.language = language;
  r.separator = separator;
  return r;
}

SinkSettings SinkSettingsOf(const RunSettings& s) {
  return SinkSettings{s.exportDir, s.TypeExport, s.database,       s.csv,
                      s.sinceLast, s.format,     s.fieldSeparator, s.background};
}

SingleFileArchives CheckSingleFileArchives(const ExportSettings& s) {
  // The error and edit archives are checked first, so a setting with edit on and only day on still
  // reports OtherArchive.
  if (s.ErrorExport || s.EditExport) return SingleFileArchives::OtherArchive;
  // Equal flags mean both or neither, for example day on and hour on, or both off; either way the
  // result is NotExactlyOne.
  if (s.DayExport == s.HoureExport) return SingleFileArchives::NotExactlyOne;
  return SingleFileArchives::Fine;
}

void ApplySingleFileArchives(ExportSettings& s) {
  // After this, CheckSingleFileArchives on the same settings returns Fine: hour on, day off, error
  // and edit off.
  s.HoureExport = true;
  s.DayExport = s.ErrorExport = s.EditExport = false;
}

}  // namespace k19
