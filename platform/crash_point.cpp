// The crash tests' kill switch, read once from the environment.
#include "platform/crash_point.h"

#include <signal.h>

#include <cstdlib>

namespace k19 {

void CrashPoint() {
  static const long at = [] {
    const char* text = std::getenv("K19_CRASH_AT");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
  }();
  static long calls = 0;
  if (at > 0 && ++calls == at) raise(SIGKILL);
}

}  // namespace k19
