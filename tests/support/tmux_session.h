// Runs the real wallchart binary in a detached tmux session of its own
// (80 x 25 unless told otherwise), sends keys, reads the screen, and waits
// for the program to end. Each session has its own tmux server socket.
#pragma once
#include <string>

class TmuxSession {
 public:
  // Starts `command` (a shell command line) in folder. The program's exit
  // code is written to folder/.exit-code when it ends; the pane stays.
  TmuxSession(const std::string& folder, const std::string& command, int width = 80, int height = 25);
  ~TmuxSession();
  void Keys(const std::string& tmuxKeys);  // arguments of tmux send-keys, e.g. "F10" or "-l tree"
  std::string Screen();                    // capture-pane -p
  std::string ScreenWithColours();         // capture-pane -p -e: with the colour sequences
  bool WaitForText(const std::string& text, int timeoutMs = 10000);
  // Waits for the program to end; its exit code, or -1 on a time-out.
  int WaitForExit(int timeoutMs = 10000);
  void Resize(int width, int height);

 private:
  std::string Tmux(const std::string& args);
  std::string socket_;
  std::string folder_;
};

// The path of the built wallchart binary.
std::string WallchartBinary();
