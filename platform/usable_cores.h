// How many cores this process may run on: its CPU affinity (taskset, a
// container's cpuset), not the machine's count, so that a run pinned to one
// core takes its one-core path instead of a worker fighting it for that core.
#pragma once

namespace k19 {

// At least 1.
int UsableCores();

}  // namespace k19
