// A piece of a test run as a user who is not root, in a child process: root
// opens whatever the permissions say, so cases about permissions need another
// user. A test run by root drops to "nobody" (65534) as runuser would; anyone
// else stays who they are.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>

namespace k19::testing {

struct ChildOutcome {
  int status = -1;     // the body's exit status; -1 when the child did not exit by itself
  std::string output;  // what the body wrote
};

// Runs body in the child; a body still running after `limitSeconds` (a hung
// open) is killed, so that the test fails instead of hanging.
inline ChildOutcome AsOrdinaryUser(const std::function<int(std::ostream& out)>& body,
                                   unsigned limitSeconds = 30) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(125);
    }
    alarm(limitSeconds);
    std::ostringstream out;
    const int status = body(out);
    const std::string text = out.str();
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = write(pipeFds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(status);
  }
  close(pipeFds[1]);
  ChildOutcome outcome;
  char chunk[4096];
  for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) {
    outcome.output.append(chunk, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return outcome;
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace k19::testing
