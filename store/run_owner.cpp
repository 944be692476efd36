// Host name and process liveness, as the POSIX calls give them.
#include "store/run_owner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <set>
#include <utility>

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

namespace {

std::mutex heldMutex;
std::set<std::pair<std::string, int64_t>>& Held() {
  static std::set<std::pair<std::string, int64_t>> held;
  return held;
}

}  // namespace

void HoldRun(const std::string& database, int64_t id) {
  std::lock_guard<std::mutex> lock(heldMutex);
  Held().emplace(database, id);
}

void ReleaseRun(const std::string& database, int64_t id) {
  std::lock_guard<std::mutex> lock(heldMutex);
  Held().erase({database, id});
}

bool RunHeldHere(const std::string& database, int64_t id) {
  std::lock_guard<std::mutex> lock(heldMutex);
  return Held().count({database, id}) != 0;
}

}  // namespace k19
