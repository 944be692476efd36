// The summary line of an export run.
#include "cli/run_summary.h"

namespace k19 {

// Modules left out count as faults: 1 fault in the run and 2 modules left out give 3.
int SummaryFaults(const RunOutcome& outcome, int leftOut) { return outcome.faults + leftOut; }

std::string SummaryLine(const RunOutcome& outcome, int leftOut) {
  // The faults printed come from SummaryFaults, so the line and a caller's count always agree.
  return "k19export-cli: devices " + std::to_string(outcome.devices) + ", archives " +
         std::to_string(outcome.archives) + ", files written " +
         std::to_string(outcome.filesWritten) + ", new rows " + std::to_string(outcome.rowsNew) +
         ", faults " + std::to_string(SummaryFaults(outcome, leftOut)) + "\n";
}

}  // namespace k19
