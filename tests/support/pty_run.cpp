// forkpty, the keys written at once, the terminal read to its end.
#include "tests/support/pty_run.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

PtyRun RunInPty(const std::string& program, const std::string& folder, const std::vector<std::string>& environment,
                const std::string& keys) {
  struct winsize size = {25, 80, 0, 0};
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  PtyRun run = {-1, 0, ""};
  if (child < 0) return run;
  if (!keys.empty() && write(master, keys.data(), keys.size()) < 0) run.out = "(keys not written)";
  time_t start = time(nullptr);
  char buffer[65536];
  for (;;) {
    struct pollfd p = {master, POLLIN, 0};
    int ready = poll(&p, 1, 1000);
    if (ready == 0) {
      if (time(nullptr) - start > 60) kill(child, SIGKILL);  // a run that waits for a key no one types
      continue;
    }
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    run.out.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}
