// Drives an export run without a window: each batch of steps follows the last
// at once. The command line, the tests and the benchmarks use it.
#pragma once

#include <optional>

#include "run/export_run.h"
#include "run/run_interfaces.h"

namespace k19 {

class LoopScheduler : public RunScheduler {
 public:
  void Schedule(std::optional<Timer> timer) override { next = timer; }
  std::optional<Timer> next;
};

// Runs batches until the run has ended, stopped or was refused.
inline void RunToEnd(ExportRun& run, LoopScheduler& loop) {
  while (loop.next) run.OnTimer(*loop.next);
}

}  // namespace k19
