// Runs the real wallchart binary in a detached tmux session of its own
// (80 x 25 unless told otherwise), sends keys, reads the screen, and waits
// for the program to end. Each session has its own tmux server socket.
#pragma once
#include <string>

// The settings form as a user fills it in: the key that leaves the title
// screen, the generation count typed over the old one ("" keeps it), the
// GEDCOM name and the output name, typed in small letters.
struct FormEntry {
  const char* titleKey = "Space";
  const char* count = "";
  const char* gedcom = "";
  const char* output = "";
};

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
  // Waits for the title screen, leaves it with titleKey and waits for the
  // settings form.
  bool PassTitle(const char* titleKey = "Space");
  // Passes the title, then fills the form: the count, Enter over the count
  // and the page choice, the GEDCOM name and Enter, the output name, F1.
  // Waits for each name to show in capitals (the GEDCOM name with the .GED
  // the form adds) before going on.
  bool FillForm(const FormEntry& form);
  // FillForm, then waits for the browse screen (F3-Find, the right end of
  // its key line).
  bool ReachBrowse(const FormEntry& form);

 private:
  std::string Tmux(const std::string& args);
  bool Await(const std::string& text);  // WaitForText; a test failure naming it when it does not come
  std::string socket_;
  std::string folder_;
};

// The path of the built wallchart binary.
std::string WallchartBinary();
// Row `row` (1-based) of a captured screen.
std::string ScreenRow(const std::string& screen, int row);
