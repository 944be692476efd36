// --save-settings: the options of one command line kept in "Export.ini" and
// "select.dat", as the window keeps them, so that a timer needs only
// --settings-dir; and the "[Database]" section read back for a run.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "platform/file_system.h"
#include "settings/export_settings.h"

namespace k19 {

// Writes `applied` (the settings of Export.ini with the options applied) into
// Export.ini with the window's keys and order, --db into its [Database]
// section, and with --netqv the devices of the bases into select.dat, all
// ticked or those named by --devices. settingsDir is Windows-1251 and ends
// with '/'. Returns the exit status: 0 written, 2 refused (a reason on `err`).
int SaveSettings(const CliOptions& o, FileSystem& fs, const std::string& settingsDir,
                 ExportSettings applied, std::ostream& out, std::ostream& err);

// The database of a run that names none, as the window takes it from
// [Database]: the target (UTF-8) when "LoadDatabase" is set, archive.db in the
// settings directory when the target is empty; nullopt when not set.
std::optional<std::string> StoredDatabase(const std::string& settingsDir);

}  // namespace k19
