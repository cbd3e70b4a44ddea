// tmux driver for whole-program tests.
#include "tests/support/tmux_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/test_support.h"

namespace {
// Drives a program in a terminal from outside, through tmux commands run by the shell, and reads
// back what its screen shows. The program runs at its own speed, so the steps poll: Await looks
// for a text on the screen, WaitForExit for the file the pane's shell writes at the end.
// PassTitle, FillForm and ReachBrowse build on one another and stop at the first text that does
// not come.
int sessionCounter = 0;

// A single quote cannot stand inside single quotes, so each one closes the string, adds an escaped
// quote and opens it again.
std::string Quote(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string Capitals(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}
}  // namespace

std::string WallchartBinary() { return WALLCHART_BINARY; }

std::string ScreenRow(const std::string& screen, int row) {
  size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; r++) at = screen.find('\n', at) + 1;
  return screen.substr(at, screen.find('\n', at) - at);
}

TmuxSession::TmuxSession(const std::string& folder, const std::string& command, int width, int height)
    : folder_(folder) {
  // The process id keeps test programs running at once apart, the counter the sessions within one.
  socket_ = "wallchart-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessionCounter);
  // An exit code left by an earlier session in this folder would end WaitForExit at once.
  std::remove((folder + "/.exit-code").c_str());
  // The sleep keeps the pane open after the program ends, so its last screen can still be
  // captured.
  std::string script =
      "cd " + Quote(folder) + " && " + command + "; echo $? > " + Quote(folder + "/.exit-code") + "; sleep 600";
  Tmux("-f /dev/null new-session -d -s t -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
       Quote("TERM=xterm-256color; export TERM; " + script));
  // The status line takes a row of the terminal, so the size is set again once it is off.
  Tmux("set-option -t t status off");
  Resize(width, height);
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& args) {
  return RunCommand("tmux -L " + socket_ + " " + args + " 2>/dev/null").text;
}

void TmuxSession::Keys(const std::string& tmuxKeys) {
  Tmux("send-keys -t t " + tmuxKeys);
  Sleep(150);
}

std::string TmuxSession::Screen() { return Tmux("capture-pane -p -t t"); }
std::string TmuxSession::ScreenWithColours() { return Tmux("capture-pane -p -e -t t"); }

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) {
  // Only the sleeps are counted, so the real wait is longer by the time the captures take. A
  // time-out of 0 still looks once.
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (Screen().find(text) != std::string::npos) return true;
    Sleep(50);
  }
  return false;
}

int TmuxSession::WaitForExit(int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    std::ifstream in(folder_ + "/.exit-code");
    int code;
    // The shell creates the file before echo fills it; an empty file gives no number and is tried
    // again.
    if (in >> code) return code;
    Sleep(50);
  }
  return -1;
}

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -t t -x " + std::to_string(width) + " -y " + std::to_string(height));
}

bool TmuxSession::Await(const std::string& text) {
  if (WaitForText(text)) return true;
  ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << Screen();
  return false;
}

bool TmuxSession::PassTitle(const char* titleKey) {
  if (!Await("Press any key to continue")) return false;
  Keys(titleKey);
  return Await("F1-Continue");
}

bool TmuxSession::FillForm(const FormEntry& form) {
  if (!PassTitle(form.titleKey)) return false;
  if (*form.count) Keys("-l " + Quote(form.count));
  Keys("Enter");
  Keys("Enter");
  std::string gedcom = form.gedcom;
  // With -l tmux types the text letter by letter, where a name such as Enter would otherwise press
  // that key.
  Keys("-l " + Quote(gedcom));
  Keys("Enter");
  // Both "tree" and "tree.ged" wait for "=> TREE.GED".
  if (!Await("=> " + Capitals(gedcom) + (gedcom.find('.') == std::string::npos ? ".GED" : ""))) return false;
  Keys("-l " + Quote(form.output));
  if (!Await("=> " + Capitals(form.output))) return false;
  Keys("F1");
  return true;
}

bool TmuxSession::ReachBrowse(const FormEntry& form) { return FillForm(form) && Await("F3-Find"); }
