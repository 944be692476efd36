/*
 * Starts the CLI binary as a child process with posix_spawn, waits on it, and can resume it after
 * a pause. The child gets the parent's environment plus the extra entries, and its standard output
 * can go to a truncated file. Wait reaps an ended child, or reports a stopped one without reaping
 * it. ended_ keeps Continue and the destructor from signalling a process that was already reaped.
 * The destructor kills and reaps any child that is still running.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace k19::testing {

CliProcess::CliProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       const std::string& outputFile) {
  std::vector<std::string> all = {K19_CLI_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  // argv and envp point into the strings of all and environment, so those vectors must stay
  // unchanged until posix_spawn returns.
  for (std::string& a : all) argv.push_back(a.data());
  for (std::string& e : environment) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  // If the spawn fails, pid_ is 0, so Started is false and Wait returns a default CliExit of
  // {false, false, -1}.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
}

// A test that fails half-way leaves no process behind.
CliProcess::~CliProcess() {
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

CliExit CliProcess::Wait() {
  if (pid_ <= 0 || ended_) return {};
  int status = 0;
  // WUNTRACED makes a SIGSTOP at a pause point return here instead of blocking. ended_ stays
  // false, so Continue and the destructor can still reach the process.
  if (waitpid(pid_, &status, WUNTRACED) != pid_) return {};
  if (WIFSTOPPED(status)) return {false, true, -1};
  ended_ = true;
  // Only SIGKILL sets killed. Any other signal reports {false, false, -1}.
  if (WIFSIGNALED(status)) return {WTERMSIG(status) == SIGKILL, false, -1};
  return {false, false, WEXITSTATUS(status)};
}

void CliProcess::Continue() {
  if (pid_ > 0 && !ended_) kill(pid_, SIGCONT);
}

CliExit RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& outputFile) {
  CliProcess process(args, env, outputFile);
  return process.Wait();
}

}  // namespace k19::testing
