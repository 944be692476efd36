// The headless export: settings from Export.ini and the command line, the
// device table from select.dat or NetQV.ini, the run driven by a plain loop.
#pragma once

#include <chrono>
#include <ostream>

#include "cli/cli_options.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace k19 {

// Returns the exit status: 0 every archive exported whole, 1 the run ended with
// an archive that could not be opened or read, a device not found, an output
// not written, or modules of the bases (entries of select.dat) left out; 2 the
// run was refused or the options are wrong (one-line reason on `err`).
// `progress` is written to `err` when true (a terminal). `batch` is the time
// of one batch of steps (zero: one step per batch, as the tests take it).
int RunCli(const CliOptions& options, FileSystem& fs, Clock& clock, char separator,
           std::ostream& out, std::ostream& err, bool progress,
           std::chrono::steady_clock::duration batch = std::chrono::milliseconds(10));

}  // namespace k19
