// The crash tests' kill switch and pause switch, read once from the environment.
#include "platform/crash_point.h"

#include <signal.h>

#include <cstdlib>

namespace k19 {
namespace {

long Setting(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
}

}  // namespace

void CrashPoint() {
  static const long killAt = Setting("K19_CRASH_AT");
  static const long pauseAt = Setting("K19_PAUSE_AT");
  static long calls = 0;
  ++calls;
  if (killAt > 0 && calls == killAt) raise(SIGKILL);
  // Stopped until a SIGCONT: a test holds this run here while another runs.
  if (pauseAt > 0 && calls == pauseAt) raise(SIGSTOP);
}

}  // namespace k19
