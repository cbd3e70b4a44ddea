// The terminal front end in a real terminal (tmux): typed-ahead keys end on
// the screen of slow typing, unfit terminals are refused, the last screen
// stays in its colours, and the spooler's messages and process at the end.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/pty_run.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
const char kTree[] =
    "0 HEAD\r\n"
    "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n"
    "0 @I3@ INDI\r\n1 NAME Kari /Berg/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n"
    "0 TRLR\r\n";

// Title, form with 12 generations, the sample, a chart file, the browse
// screen: a typed number, moves, the preview and back.
const char* const kSession[] = {"Space", "1",     "2",    "Enter", "Enter", "a",     "l",    "d",  "e",
                                "r",     "Enter", "c",    "h",     "a",     "r",     "t",    "F1", "7",
                                "Enter", "Down",  "Down", "Up",    "F4",    "Space", "Down", "1",  "2"};

// A pane captured with its colours as one entry per cell: the character,
// and its colours as far as they show (a blank shows its background only;
// the default background is the black one).
std::string Cells(const std::string& pane) {
  std::string cells, fg = "39", bg = "40";
  for (size_t i = 0; i < pane.size();) {
    if (pane[i] == '\x1b' && i + 1 < pane.size() && pane[i + 1] == '[') {
      size_t end = pane.find('m', i);
      std::string params = pane.substr(i + 2, end - i - 2) + ";";
      for (size_t at = 0, next; (next = params.find(';', at)) != std::string::npos; at = next + 1) {
        std::string p = params.substr(at, next - at);
        int n = p.empty() ? 0 : std::stoi(p);
        if (n == 0)
          fg = "39", bg = "40";
        else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97) || n == 1)
          fg = p;
        else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107))
          bg = p;
        else if (n == 49)
          bg = "40";
      }
      i = end + 1;
      continue;
    }
    size_t length = 1;
    while (i + length < pane.size() && (pane[i + length] & 0xC0) == 0x80) length++;
    std::string c = pane.substr(i, length);
    cells += c == "\n" ? c : c + "[" + (c == " " ? "" : fg) + "/" + bg + "]";
    i += length;
  }
  return cells;
}

std::string Line(const std::string& screen, int row) {
  size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; r++) at = screen.find('\n', at) + 1;
  return screen.substr(at, screen.find('\n', at) - at);
}

class TerminalRun : public ScratchFolderTest {
 protected:
  // The program with a stand-in `lp` first on PATH.
  std::string WithSpooler(const std::string& body) {
    mkdir("bin", 0755);
    WriteFileBytes("bin/lp", "#!/bin/sh\n" + body + "\n");
    chmod("bin/lp", 0755);
    return "PATH=\"$PWD/bin:$PATH\" " + WallchartBinary();
  }
  // Title, form to the printer, browse screen, F1.
  void PrintToPrinter(TmuxSession& tmux) {
    ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
    tmux.Keys("Space");
    tmux.Keys("Enter");
    tmux.Keys("Enter");
    tmux.Keys("-l tree");
    tmux.Keys("Enter");
    tmux.Keys("F1");
    ASSERT_TRUE(tmux.WaitForText("F4-Preview")) << tmux.Screen();
    tmux.Keys("F1");
  }
};

TEST_F(TerminalRun, ABurstOfTypedKeysEndsOnTheScreenOfSlowTyping) {
  WriteFileBytes("alder.ged", ReadFileBytes(SourcePath("samples/alder.ged")));
  std::string slow, burst;
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
    for (const char* key : kSession) tmux.Keys(key);
    ASSERT_TRUE(tmux.WaitForText("F4-Preview"));
    slow = tmux.ScreenWithColours();
    tmux.Keys("F10");
    ASSERT_EQ(tmux.WaitForExit(), 0);
  }
  std::remove("INDV.PED");
  std::remove("FAMILY.PED");
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
    std::string all;
    for (const char* key : kSession) all += std::string(" ") + key;
    tmux.Keys(all);  // one send: every key waits in the terminal at once
    ASSERT_TRUE(tmux.WaitForText("F4-Preview"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    burst = tmux.ScreenWithColours();
    tmux.Keys("F10");
    ASSERT_EQ(tmux.WaitForExit(), 0);
  }
  EXPECT_NE(slow.find("Lucy ASH"), std::string::npos) << slow;  // record 12 on show
  EXPECT_EQ(Cells(burst), Cells(slow));
}

TEST_F(TerminalRun, TerminalsThatCannotPlaceTheCursorAreRefused) {
  for (const char* term : {"dumb", "nosuchterminal"}) {
    TmuxSession tmux(folder, std::string("TERM=") + term + " " + WallchartBinary());
    EXPECT_EQ(tmux.WaitForExit(), 1) << term;
    std::string screen = tmux.Screen();
    EXPECT_NE(screen.find(std::string(term) == "dumb" ? "TERM=dumb cannot place the cursor" : "not known"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("PEDIGREE"), std::string::npos) << screen;
  }
}

TEST_F(TerminalRun, TheLastScreenKeepsItsLooks) {
  struct Case {
    const char* term;
    const char* look;  // how the error line begins in the pane
  } cases[] = {{"xterm-256color", "\x1b[97m\x1b[41mNOSUCH.GED does not exist"},
               {"xterm", "\x1b[1m\x1b[41mNOSUCH.GED does not exist"},
               {"vt100", "\x1b[7mNOSUCH.GED does not exist"}};
  for (const Case& c : cases) {
    TmuxSession tmux(folder, std::string("TERM=") + c.term + " " + WallchartBinary());
    ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
    tmux.Keys("Space");
    tmux.Keys("Enter");
    tmux.Keys("Enter");
    tmux.Keys("-l nosuch");
    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 1) << c.term;
    std::string line = Line(tmux.ScreenWithColours(), 13);
    EXPECT_NE(line.find(c.look), std::string::npos) << c.term << ": " << line;
    // The looks end with the line: the shell's next line is plain.
    EXPECT_EQ(Line(tmux.ScreenWithColours(), 14).find("\x1b[4"), std::string::npos) << c.term;
  }
}

TEST_F(TerminalRun, AFailingSpoolersMessageStandsUnderTheErrorReport) {
  WriteFileBytes("TREE.GED", kTree);
  TmuxSession tmux(folder, WithSpooler("cat > /dev/null\necho 'lp: the printer is out of paper' >&2\nexit 1"));
  PrintToPrinter(tmux);
  ASSERT_EQ(tmux.WaitForExit(), 101) << tmux.Screen();
  std::string screen = tmux.Screen();
  size_t report = screen.find("Runtime error 101 at");
  size_t message = screen.find("lp: the printer is out of paper");
  size_t hint = screen.find("write the chart to a file instead");
  ASSERT_NE(report, std::string::npos) << screen;
  ASSERT_NE(message, std::string::npos) << screen;
  EXPECT_LT(report, message) << screen;
  EXPECT_LT(message, hint) << screen;
}

TEST_F(TerminalRun, ASignalWhilePrintingEndsTheSpoolerToo) {
  WriteFileBytes("TREE.GED", kTree);
  // A spooler that hangs without reading.
  TmuxSession tmux(folder, "echo $$ > program.pid; exec env " + WithSpooler("echo $$ > spooler.pid\nexec sleep 600"));
  PrintToPrinter(tmux);
  for (int i = 0; i < 100 && !FileExists("spooler.pid"); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(FileExists("spooler.pid"));
  pid_t program = std::stoi(ReadFileBytes("program.pid"));
  pid_t spooler = std::stoi(ReadFileBytes("spooler.pid"));
  ASSERT_EQ(kill(spooler, 0), 0);
  ASSERT_EQ(kill(program, SIGTERM), 0);
  tmux.WaitForExit();
  bool gone = false;
  for (int i = 0; i < 100 && !gone; i++) {
    std::string state = ReadFileBytes("/proc/" + std::to_string(spooler) + "/stat");
    gone = state.empty() || state.find(") Z") != std::string::npos;  // ended (perhaps not yet reaped)
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(gone);
}
}  // namespace

// A byte from the keyboard that does not begin a whole UTF-8 character (a
// Latin-1 keyboard's e acute) is one key, its code page 437 form, or none
// when it has none; either way the keys after it stay keys.
TEST_F(TerminalRun, AByteThatIsNotUtf8IsOneKeyAndSwallowsNoneAfterIt) {
  struct Case {
    const char* what;
    const char* typed;  // at the title, before F10
    bool anyKey;        // taken as the title's any key: F10 then ends the form
  };
  const Case cases[] = {
      {"Latin-1 e acute", "\xe9", true},
      {"UTF-8 e acute", "\xc3\xa9", true},
      {"a lead byte cut short by Esc", "\xe2\x82", true},
      {"a byte with no code page 437 form", "\x9b", false},
  };
  for (const Case& c : cases) {
    PtyRun run = RunInPty(WALLCHART_BINARY, folder, {}, std::string(c.typed) + "\x1b[21~");
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(Holds(run.out, "Superscript"), c.anyKey) << c.what;  // the form was the last screen
  }
}
