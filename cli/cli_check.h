// The data check of k19export-cli: rows of the ticked devices' chosen archives
// on standard output, as a table or as CSV, or the findings one by one; no
// file written.
#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "devices/device_table.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "run/export_run.h"

namespace k19 {

enum class CheckOutput { Table, Csv, Details };
CheckOutput CheckOutputOf(const CliOptions& options);

// Returns the exit status: 0 every archive is clean, 1 an archive has a gap,
// duplicate, backward step, counter going down, torn record or record dated
// more than a day after `clock`, or could not be read (named on `err`), 2 the
// check was refused (no devices, a bad date range; one-line reason on `err`).
int RunCheckCli(const RunSettings& settings, FileSystem& fs, Clock& clock,
                const DeviceTable& table, CheckOutput output, std::ostream& out,
                std::ostream& err);

}  // namespace k19
