// Drives an export run without a window: each batch of steps follows the last
// at once. The command line, the tests and the benchmarks use it.
#pragma once

#include <chrono>
#include <optional>
#include <thread>

#include "run/export_run.h"
#include "run/run_interfaces.h"

namespace k19 {

class LoopScheduler : public RunScheduler {
 public:
  void Schedule(std::optional<Timer> timer) override { next = timer; }
  std::optional<Timer> next;
};

// Runs batches until the run has ended, stopped or was refused; `budget` is
// the time of one batch (zero: one step per batch).
inline void RunToEnd(ExportRun& run, LoopScheduler& loop,
                     std::chrono::steady_clock::duration budget = std::chrono::milliseconds(10)) {
  while (loop.next) {
    // Another program holds the archive: give it time to let go.
    if (run.Waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.OnTimer(*loop.next, budget);
  }
}

}  // namespace k19
