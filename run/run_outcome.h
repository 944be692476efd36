// How an export run went, in numbers: what a front end says when the run ends
// (the command line's summary line, the window's fault count).
#pragma once

#include <cstdint>

namespace k19 {

struct RunOutcome {
  int devices = 0;       // ticked devices the run went through
  int archives = 0;      // archives opened and read
  int filesWritten = 0;  // output files completed under their final name
  int64_t rowsNew = 0;   // rows the database gained
  int faults = 0;        // open, read, write, rename, device, database faults
  bool stopped = false;  // the operator stopped the run
};

}  // namespace k19
