// Whole-program runs of the title screen in tmux, as a user meets it: the
// picture and its colours, the keys that leave, a window that is too small,
// and the terminal left usable after every kind of end.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
const char kHeading[] = "PEDIGREE CHART PRINT PROGRAM";
const char kPrompt[] = "Press any key to continue";

// The colour sequences that stand right before text on a captured screen.
std::string LookBefore(const std::string& screen, const std::string& text) {
  size_t at = screen.find(text);
  if (at == std::string::npos) return "(text not found)";
  size_t from = at;
  while (from > 0 && screen[from - 1] == 'm') {
    size_t escape = screen.rfind('\x1b', from - 1);
    if (escape == std::string::npos || screen.find_first_not_of("0123456789;", escape + 2) != from - 1 ||
        screen[escape + 1] != '[')
      break;
    from = escape;
  }
  return screen.substr(from, at - from);
}

int ReadNumber(const std::string& file) {
  for (int waited = 0; waited < 5000; waited += 50) {
    std::ifstream in(file);
    int n;
    if (in >> n) return n;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

// True once the process is gone (or only a zombie waiting for its parent).
bool Gone(int pid, int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state) || state == "Z") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The binary started through a shell that records its process id and
// survives Ctrl-C, so that the pane stays to be read afterwards; the
// terminal modes after the end go to .stty.
std::string Command(const std::string& environment = "") {
  return "trap : INT; " + environment + " sh -c 'echo $$ > .pid; exec " + WallchartBinary() +
         "'; c=$?; stty -a > .stty; (exit $c)";
}
}  // namespace

class TitleRun : public ScratchFolderTest {};

TEST_F(TitleRun, ShowsTheTitleInColourAndLeavesOnF10WithoutTouchingFiles) {
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.WaitForText(kPrompt));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("│                        PEDIGREE CHART PRINT PROGRAM                          │"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("│──────────────────────────────────────────────────────────────────────────────│"),
            std::string::npos);
  EXPECT_NE(screen.find("F10-Exit"), std::string::npos);
  // Frame light green, text light grey, legends white on blue, the
  // NOTICE heading black on light grey.
  std::string colours = tmux.ScreenWithColours();
  EXPECT_NE(LookBefore(colours, "┌───").find("92m"), std::string::npos) << colours;
  EXPECT_NE(LookBefore(colours, kHeading).find("37m"), std::string::npos);
  EXPECT_NE(LookBefore(colours, kPrompt).find("97m"), std::string::npos);
  EXPECT_NE(LookBefore(colours, kPrompt).find("44m"), std::string::npos);
  EXPECT_NE(LookBefore(colours, "F10").find("44m"), std::string::npos);
  EXPECT_NE(LookBefore(colours, " NOTICE ").find("47m"), std::string::npos);
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  // The last screen stays readable after the program has gone.
  screen = tmux.Screen();
  EXPECT_NE(screen.find(kHeading), std::string::npos) << screen;
  EXPECT_NE(screen.find(kPrompt), std::string::npos) << screen;
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
}

TEST_F(TitleRun, EscAltZeroAndEscThenZeroLeaveLikeF10) {
  for (const char* keys : {"Escape", "M-0", "Escape 0"}) {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.WaitForText(kPrompt)) << keys;
    tmux.Keys(keys);
    EXPECT_EQ(tmux.WaitForExit(), 0) << keys;
    EXPECT_FALSE(FileExists("INDV.PED")) << keys;
    EXPECT_FALSE(FileExists("FAMILY.PED")) << keys;
  }
}

TEST_F(TitleRun, AnyOtherKeyGoesOnToTheSettingsForm) {
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.WaitForText(kPrompt));
  tmux.Keys("x");
  EXPECT_TRUE(tmux.WaitForText("F1-Continue")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find(kPrompt), std::string::npos);
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(TitleRun, ABlackAndWhiteTerminalShowsTheTitleInReverseAndBright) {
  TmuxSession tmux(folder, Command("TERM=vt100"));
  ASSERT_TRUE(tmux.WaitForText(kPrompt));
  std::string colours = tmux.ScreenWithColours();
  EXPECT_EQ(colours.find("44m"), std::string::npos) << colours;  // no blue anywhere
  EXPECT_NE(LookBefore(colours, kPrompt).find("7m"), std::string::npos) << colours;
  EXPECT_NE(LookBefore(colours, " NOTICE ").find("7m"), std::string::npos);
  EXPECT_NE(LookBefore(colours, "┌───").find("1m"), std::string::npos);  // the frame is bright
  EXPECT_EQ(LookBefore(colours, kHeading).find("1m"), std::string::npos);
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(TitleRun, WithoutALocaleTheBoxLinesStillShow) {
  TmuxSession tmux(folder, Command("LANG= LC_ALL= LC_CTYPE="));
  ASSERT_TRUE(tmux.WaitForText(kPrompt));
  EXPECT_NE(tmux.Screen().find("└──────"), std::string::npos) << tmux.Screen();
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(TitleRun, ASmallWindowAsksForALargerOneUntilItIsEnlarged) {
  TmuxSession tmux(folder, WallchartBinary(), 80, 24);
  ASSERT_TRUE(tmux.WaitForText("80 x 25")) << tmux.Screen();
  std::string screen = tmux.Screen();
  EXPECT_EQ(screen.find(kHeading), std::string::npos) << screen;
  tmux.Keys("x");  // keys wait while the screen cannot be shown
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText(kPrompt)) << tmux.Screen();
  screen = tmux.Screen();
  EXPECT_NE(screen.find(kHeading), std::string::npos);
  EXPECT_EQ(screen.find("80 x 25"), std::string::npos) << screen;
  tmux.Resize(79, 25);
  ASSERT_TRUE(tmux.WaitForText("80 x 25")) << tmux.Screen();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText(kPrompt)) << tmux.Screen();
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(TitleRun, CtrlCAndAKillRestoreTheTerminalAndLeaveTheScreenReadable) {
  struct Case {
    const char* how;
    int code;
  };
  for (const Case& c : {Case{"C-c", 128 + SIGINT}, Case{"TERM", 128 + SIGTERM}}) {
    std::remove(".pid");
    std::remove(".stty");
    TmuxSession tmux(folder, Command());
    ASSERT_TRUE(tmux.WaitForText(kPrompt)) << c.how;
    if (std::string(c.how) == "C-c") {
      tmux.Keys(c.how);
    } else {
      int pid = ReadNumber(".pid");
      ASSERT_GT(pid, 1);
      kill(pid, SIGTERM);
    }
    EXPECT_EQ(tmux.WaitForExit(), c.code) << c.how;
    std::string screen = tmux.Screen();
    // The last screen was printed on the terminal; the shell may have
    // scrolled its top row away.
    EXPECT_NE(screen.find("Input is from a GEDCOM file."), std::string::npos) << c.how << "\n" << screen;
    EXPECT_NE(screen.find(kPrompt), std::string::npos) << c.how << "\n" << screen;
    std::string modes = ReadFileBytes(".stty");
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << c.how << "\n" << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << c.how << "\n" << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << c.how;
    EXPECT_FALSE(FileExists("INDV.PED"));
  }
}

TEST_F(TitleRun, AClosedTerminalEndsTheProgram) {
  int pid;
  {
    TmuxSession tmux(folder, Command());
    ASSERT_TRUE(tmux.WaitForText(kPrompt));
    pid = ReadNumber(".pid");
    ASSERT_GT(pid, 1);
  }  // the session and its terminal are gone
  EXPECT_TRUE(Gone(pid, 5000));
}
