// Terminal front end on ncursesw: keys from /dev/tty mapped to PC key codes,
// the page drawn in its colours with code page 437 glyphs (only the cells
// that changed, and only when no typed key is waiting), a notice while the
// window is smaller than 80 x 25, and the terminal restored on every end
// with the last screen printed in its colours so that it stays readable.
#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/system.h"
#include "platform/terminal_keys.h"

namespace {
FILE* ttyIn = nullptr;
FILE* ttyOut = nullptr;
SCREEN* terminalScreen = nullptr;
bool started = false;
bool colours = false;
bool brightColours = false;
long lastDrawMs = 0;
int failedReads = 0;
// What the terminal shows: the cells and cursor of the last drawing.
uint8_t shown[kScreenColumns * kScreenRows * 2];
bool shownValid = false;
int shownColumn = 0, shownRow = 0;

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

// PC colour numbers in curses order.
const short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void SetUpColours() {
  colours = has_colors();
  if (!colours) return;
  start_color();
  brightColours = COLORS >= 16 && COLOR_PAIRS >= 129;
  for (int bg = 0; bg < 8; bg++) {
    for (int fg = 0; fg < (brightColours ? 16 : 8); fg++) {
      short f = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
      int pair = brightColours ? bg * 16 + fg + 1 : bg * 8 + fg;
      if (pair == 0) continue;
      init_pair(static_cast<short>(pair), f, kCursesColour[bg]);
    }
  }
}

attr_t CellLook(uint8_t attribute, short& pair) {
  int fg = attribute & 0x0F, bg = (attribute >> 4) & 0x07;
  pair = 0;
  if (!colours) {
    attr_t a = A_NORMAL;
    if (bg != 0) a |= A_REVERSE;
    if (fg >= 8) a |= A_BOLD;
    return a;
  }
  if (brightColours) {
    pair = static_cast<short>(bg * 16 + fg + 1);
    return A_NORMAL;
  }
  pair = static_cast<short>(bg * 8 + (fg & 7));
  return fg >= 8 ? A_BOLD : A_NORMAL;
}

bool TooSmall() { return LINES < kScreenRows || COLS < kScreenColumns; }

// Brings the terminal up to the page: the cells that differ from the last
// drawing, and the cursor; nothing when nothing changed.
void Draw() {
  if (!started) return;
  if (TooSmall()) {
    erase();
    mvaddstr(0, 0, "Please make this window at least 80 x 25.");
    refresh();
    shownValid = false;
    return;
  }
  bool changed = false;
  for (int i = 0; i < kScreenColumns * kScreenRows; i++) {
    uint8_t c = ConsolePage[i * 2], a = ConsolePage[i * 2 + 1];
    if (shownValid && shown[i * 2] == c && shown[i * 2 + 1] == a) continue;
    shown[i * 2] = c;
    shown[i * 2 + 1] = a;
    wchar_t glyph[2] = {static_cast<wchar_t>(kCp437ToUnicode[c]), 0};
    short pair;
    attr_t look = CellLook(a, pair);
    cchar_t cell;
    setcchar(&cell, glyph, look, pair, nullptr);
    mvadd_wch(i / kScreenColumns, i % kScreenColumns, &cell);
    changed = true;
  }
  shownValid = true;
  lastDrawMs = NowMs();
  if (!changed && shownColumn == ConsoleColumn() && shownRow == ConsoleRow()) return;
  shownColumn = ConsoleColumn();
  shownRow = ConsoleRow();
  move(shownRow - 1, shownColumn - 1);
  refresh();
}

bool HasString(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  return s && s != reinterpret_cast<char*>(-1) && s[0];
}

int PutTty(int c) { return std::fputc(c, ttyOut); }

// Sends a terminal capability, when the terminal has it.
void Capability(const char* name, int parameter = -1) {
  char* s = tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<char*>(-1)) return;
  if (parameter >= 0) s = tiparm(s, parameter);
  if (s) tputs(s, 1, PutTty);
}

// The looks of an attribute with the terminal's own codes, after a reset:
// its colours on a colour terminal, else bold and reverse as on the screen.
void SendLook(uint8_t attribute) {
  int fg = attribute & 0x0F, bg = (attribute >> 4) & 0x07;
  Capability("sgr0");
  if (!colours) {
    if (fg >= 8) Capability("bold");
    if (bg != 0) Capability("rev");
    return;
  }
  bool bright = fg >= 8 && COLORS >= 16;
  if (fg >= 8 && !bright) Capability("bold");
  Capability("setaf", kCursesColour[fg & 7] + (bright ? 8 : 0));
  Capability("setab", kCursesColour[bg]);
}

// A cell that shows nothing: a blank on the black background.
bool EmptyCell(int column, int row) {
  uint8_t c = ConsoleCharAt(column, row);
  return (c == ' ' || c == 0) && (ConsoleAttrAt(column, row) & 0x70) == 0;
}

// Prints the last screen after the terminal is restored, in its looks, so
// that it stays readable; the terminal's looks are reset at every line end.
void PrintFinalScreen() {
  // Without a screen of its own for full-screen work the terminal still
  // shows the last drawing: the page replaces it where it stands.
  if (!HasString("rmcup")) Capability("clear");
  int lastRow = kScreenRows;
  auto blankRow = [](int row) {
    for (int c = 1; c <= kScreenColumns; c++)
      if (!EmptyCell(c, row)) return false;
    return true;
  };
  while (lastRow > 0 && blankRow(lastRow)) lastRow--;
  for (int row = 1; row <= lastRow; row++) {
    int end = kScreenColumns;
    while (end > 0 && EmptyCell(end, row)) end--;
    int look = -1;
    for (int column = 1; column <= end; column++) {
      uint8_t attribute = ConsoleAttrAt(column, row);
      if (attribute != look) SendLook(attribute);
      look = attribute;
      char bytes[3];
      std::fwrite(bytes, 1, Utf8Encode(kCp437ToUnicode[ConsoleCharAt(column, row)], bytes), ttyOut);
    }
    if (look >= 0) Capability("sgr0");
    std::fputc('\n', ttyOut);
  }
  std::fflush(ttyOut);
}

void OnSignal(int sig) {
  ProgramStopForSignal();  // the spooler ends too; unfinished files go
  FrontEndStop();
  signal(sig, SIG_DFL);
  raise(sig);
}

// The wait for a key now in force (curses keeps no way to ask for it).
int keyWait = -1;
void WaitForKeys(int milliseconds) {
  keyWait = milliseconds;
  timeout(milliseconds);
}

// Reads one key event: true with a key in value (a function key, or a
// character as its Unicode value), false on no key. The bytes are decoded
// here, not by curses: a byte that does not begin a whole UTF-8 character
// (a Latin-1 keyboard's "\xe9") is one key, its code page 437 form if it
// has one, and the bytes after it stay keys of their own.
bool ReadEvent(bool& functionKey, int& value) {
  for (;;) {
    int c = getch();
    if (c == ERR) return false;
    functionKey = c >= KEY_MIN;
    value = c;
    if (functionKey || c < 0x80) return true;
    int more = c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xF0 && c < 0xF5 ? 3 : 0;
    int code = c & (0x3F >> more);
    bool whole = more > 0;
    timeout(0);  // the rest of a character comes with its first byte
    for (int i = 0; i < more && whole; i++) {
      int next = getch();
      if (next == ERR || (next & 0xC0) != 0x80) {
        if (next != ERR) ungetch(next);
        whole = false;
      } else {
        code = code << 6 | (next & 0x3F);
      }
    }
    timeout(keyWait);
    if (whole) {
      value = code;
      return true;
    }
    for (int byte = 128; byte < 256; byte++) {
      if (kCp437ToUnicode[byte] == c) {
        value = c;  // the Latin-1 character, which TerminalKey takes to its code page 437 byte
        return true;
      }
    }
    // No code page 437 form: the byte is no key.
  }
}

// A terminal that has gone away answers every read at once with an error;
// end the program as the hang-up signal would instead of spinning.
void CheckHangUp() {
  pollfd p = {fileno(ttyIn), POLLIN, 0};
  bool gone = poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
  if (gone || ++failedReads > 1000) OnSignal(SIGHUP);
}
// A terminal that cannot place the cursor (TERM=dumb) would show every
// screen on one line, and one without the arrow keys could not browse.
void RefuseUnfitTerminal() {
  int error = 0;
  if (setupterm(nullptr, fileno(ttyOut), &error) != OK) {
    std::fprintf(stderr, "wallchart: this terminal type is not known\n");
    std::exit(1);
  }
  const char* term = std::getenv("TERM");
  const char* lack = nullptr;
  if (!HasString("cup"))
    lack = "cannot place the cursor";
  else if (!HasString("kcuu1") || !HasString("kcud1") || !HasString("kcub1") || !HasString("kcuf1"))
    lack = "has no arrow keys";
  if (lack) {
    std::fprintf(stderr, "wallchart: the terminal TERM=%s %s; it needs one such as xterm\n", term ? term : "", lack);
    std::exit(1);
  }
  del_curterm(cur_term);
}
}  // namespace

void FrontEndStart() {
  // The page is drawn in Unicode; a plain C locale most often only means
  // that none was set, so UTF-8 is taken then. Only the character set and
  // the messages are taken from the locale: the other categories are not
  // used (the paper size reads its own), and loading them all costs some
  // fifty file operations at every start.
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) setlocale(LC_CTYPE, "C.UTF-8");
  ttyIn = std::fopen("/dev/tty", "r");
  ttyOut = std::fopen("/dev/tty", "w");
  if (!ttyIn || !ttyOut) {
    std::fprintf(stderr, "wallchart: needs a terminal\n");
    std::exit(1);
  }
  set_escdelay(25);
  RefuseUnfitTerminal();
  terminalScreen = newterm(nullptr, ttyOut, ttyIn);
  if (!terminalScreen) {
    std::fprintf(stderr, "wallchart: this terminal type is not known\n");
    std::exit(1);
  }
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  SetUpColours();
  started = true;
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGHUP, OnSignal);
}

void FrontEndStop() {
  if (!started) return;
  started = false;
  endwin();
  PrintFinalScreen();
}

bool FrontEndHasColours() { return colours; }

int FrontEndReadKey() {
  for (;;) {
    // A key already typed is taken without drawing: the page is drawn only
    // once the input is empty, before the wait.
    bool functionKey;
    int value;
    WaitForKeys(0);
    bool have = ReadEvent(functionKey, value);
    if (!have) {
      Draw();
      WaitForKeys(-1);
      have = ReadEvent(functionKey, value);
    }
    if (!have) {
      CheckHangUp();
      continue;
    }
    failedReads = 0;
    if (functionKey && value == KEY_RESIZE) {
      clearok(curscr, TRUE);  // the terminal may have moved what it showed
      shownValid = false;
      continue;
    }
    if (TooSmall()) continue;
    if (!functionKey && value == KeyEsc) {
      // Esc followed at once by a digit is Alt+digit: F1..F9, F10 for 0 (the key table).
      WaitForKeys(30);
      bool nextFunction;
      int next;
      bool more = ReadEvent(nextFunction, next);
      WaitForKeys(-1);
      if (!more) return KeyEsc;
      if (!nextFunction && AltDigitKey(next) >= 0) return AltDigitKey(next);
      if (nextFunction)
        ungetch(next);
      else
        unget_wch(static_cast<wchar_t>(next));
      return KeyEsc;
    }
    int mapped = TerminalKey(functionKey, value);
    if (mapped >= 0) return mapped;
  }
}

void FrontEndBell() {
  Draw();
  if (started) beep();
}

void FrontEndWait(int milliseconds) {
  Draw();
  if (started) napms(milliseconds);
}

void FrontEndShowNow() { Draw(); }

void FrontEndShowProgress() {
  if (NowMs() - lastDrawMs >= 50) Draw();
}
