// The real program run in a fresh 80 x 25 pseudo-terminal with every key
// typed ahead, as a fast typist's keys wait in the terminal: for sweeps of
// many runs, where a tmux session a run would be too slow.
#pragma once
#include <string>
#include <vector>

struct PtyRun {
  int exitCode;     // -1 when it did not exit
  int signal;       // the signal that ended it, 0 when none
  std::string out;  // all it wrote to the terminal
};

// Runs program in folder with the extra environment (NAME=VALUE) and the
// keys typed ahead (xterm's sequences); kills it if it has not ended after
// a minute, which the caller sees as signal 9 with no fault asked for.
PtyRun RunInPty(const std::string& program, const std::string& folder, const std::vector<std::string>& environment,
                const std::string& keys);
