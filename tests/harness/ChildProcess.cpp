/*
 * Starts this program again as a child and either kills it after a number of reports or waits for
 * it to exit cleanly. RunAndKill and SettleWithRestarts both start their children through Spawn
 * and reap them with waitpid.
 */
#include "harness/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kill_harness {

pid_t Spawn(const std::string& self, std::vector<std::string> args) {
  pid_t child = ::fork();
  if (child != 0) return child;
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv(self.c_str(), argv.data());
  ::_exit(4);
}

std::optional<int> RunAndKill(const std::string& self, std::vector<std::string> args, int reports,
                              std::string& failure) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    failure = "no pipe";
    return std::nullopt;
  }
  args.push_back(std::to_string(pipeFds[1]));
  // The parent then closes its own write end; were it open, read would wait for ever on a child
  // that had died.
  pid_t child = Spawn(self, std::move(args));
  ::close(pipeFds[1]);
  if (child < 0) {
    ::close(pipeFds[0]);
    failure = "no fork";
    return std::nullopt;
  }
  int last = 0;
  for (int i = 0; i < reports; ++i) {
    int report = 0;
    // The pipe's end stops the loop early: a child that reports 1 and 2 and dies gives 2, even if
    // five were asked for.
    if (::read(pipeFds[0], &report, sizeof report) != sizeof report) break;
    last = report;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFds[0]);
  return last;
}

bool SettleWithRestarts(const std::string& self, const std::string& folder) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    pid_t settler = Spawn(self, {"--settle", folder});
    int raw = 0;
    if (settler > 0) ::waitpid(settler, &raw, 0);
    // The pid is tested again because `raw` stays 0 after a failed fork, which would pass for exit
    // code 0.
    if (settler > 0 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return true;
  }
  return false;
}

}  // namespace kill_harness
