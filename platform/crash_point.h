// A kill switch for the crash tests: with K19_CRASH_AT=N in the environment,
// the N-th call of CrashPoint ends the process at once with SIGKILL, as a
// power cut or `kill -9` would at that point. Without it, a call costs a test.
#pragma once

namespace k19 {

void CrashPoint();

}  // namespace k19
