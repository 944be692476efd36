// k19export-cli as a process of its own, for the tests where runs meet or are
// killed: started with extra environment, its output into a file, and waited
// for until it ends or stops at a pause point.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace k19::testing {

struct CliExit {
  bool killed = false;   // ended by SIGKILL
  bool stopped = false;  // stopped by SIGSTOP (a pause point), still there
  int status = -1;       // the exit status when it ended by itself
};

class CliProcess {
 public:
  // Starts K19_CLI_PATH with `args`; `env` adds "NAME=value" entries; the
  // standard output goes to `outputFile` (empty: inherited).
  CliProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
             const std::string& outputFile = "");
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Until it ends, or stops at a pause point.
  CliExit Wait();
  // A stopped process goes on.
  void Continue();

 private:
  pid_t pid_ = 0;
  bool ended_ = false;
};

// Runs the program to its end.
CliExit RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               const std::string& outputFile = "");

}  // namespace k19::testing
