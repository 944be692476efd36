// Host name and process liveness, as the POSIX calls give them.
#include "store/run_owner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace k19 {

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

bool ProcessAlive(int64_t pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  // EPERM: it exists, it is only someone else's.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace k19
