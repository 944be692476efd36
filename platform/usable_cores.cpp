/*
 * Counts the cores in this process's affinity mask; if that call fails or counts zero, uses
 * hardware concurrency, and 1 when that is zero.
 */
#include "platform/usable_cores.h"

#include <sched.h>

#include <thread>

namespace k19 {

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace k19
