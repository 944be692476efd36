// The one line that ends every export run of the command line, for a timer's
// journal: how much was done and how many faults there were.
#pragma once

#include <string>

#include "run/run_outcome.h"

namespace k19 {

// "k19export-cli: devices D, archives A, files written F, new rows R, faults N",
// where N counts the run's faults and the modules left out before it.
std::string SummaryLine(const RunOutcome& outcome, int leftOut);

// Faults of the run and modules left out, together.
int SummaryFaults(const RunOutcome& outcome, int leftOut);

}  // namespace k19
