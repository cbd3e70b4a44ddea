// tmux driver for whole-program tests.
#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {
int sessionCounter = 0;

std::string Quote(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

std::string WallchartBinary() { return WALLCHART_BINARY; }

TmuxSession::TmuxSession(const std::string& folder, const std::string& command, int width, int height)
    : folder_(folder) {
  socket_ = "wallchart-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessionCounter);
  std::remove((folder + "/.exit-code").c_str());
  std::string script = "cd " + Quote(folder) + " && " + command + "; echo $? > " + Quote(folder + "/.exit-code") +
                       "; sleep 600";
  Tmux("-f /dev/null new-session -d -s t -x " + std::to_string(width) + " -y " + std::to_string(height) +
       " " + Quote("TERM=xterm-256color; export TERM; " + script));
  Tmux("set-option -t t status off");
  Resize(width, height);
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& args) {
  return RunCapture("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxSession::Keys(const std::string& tmuxKeys) {
  Tmux("send-keys -t t " + tmuxKeys);
  Sleep(150);
}

std::string TmuxSession::Screen() { return Tmux("capture-pane -p -t t"); }
std::string TmuxSession::ScreenWithColours() { return Tmux("capture-pane -p -e -t t"); }

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) {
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
    if (in >> code) return code;
    Sleep(50);
  }
  return -1;
}

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -t t -x " + std::to_string(width) + " -y " + std::to_string(height));
}
