// A kill switch for the crash tests: with K19_CRASH_AT=N in the environment,
// the N-th call of CrashPoint ends the process at once with SIGKILL, as a
// power cut or `kill -9` would at that point; with K19_PAUSE_AT=N it stops
// there with SIGSTOP until a SIGCONT, so that a test can hold one run at a
// chosen step while another runs. Without them, a call costs a test.
#pragma once

namespace k19 {

void CrashPoint();

}  // namespace k19
