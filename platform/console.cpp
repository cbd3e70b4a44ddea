// Console page, cursor and attribute; PC text-console write rules.
#include "platform/console.h"

#include "platform/numbers.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/key_table.h"

// Keeps an 80 by 25 text screen as pairs of character and attribute bytes, with one cursor, one
// current attribute and one held-back key byte shared by the functions below. Text and numbers
// reach the page through ConsoleWrite and ConsoleWriteChar, which store at the cursor and scroll
// once the bottom row is passed. Keys come from the front end and leave ConsoleReadKey as single
// bytes.
uint8_t ConsolePage[kPageBytes];

namespace {
int cursorColumn = 1;
int cursorRow = 1;
uint8_t attribute = 0x07;
// Second byte of an extended key, kept for the next ConsoleReadKey; -1 means none, as 0 could be a
// byte.
int pendingKey = -1;

void ScrollUp() {
  // Source and target overlap, so memmove is needed; the 48 cells beyond the screen stay as they
  // are.
  std::memmove(ConsolePage, ConsolePage + kScreenColumns * 2, (kScreenRows - 1) * kScreenColumns * 2);
  uint8_t* last = ConsolePage + (kScreenRows - 1) * kScreenColumns * 2;
  for (int c = 0; c < kScreenColumns; c++) {
    last[c * 2] = ' ';
    last[c * 2 + 1] = attribute;
  }
}

void LineFeed() {
  if (cursorRow == kScreenRows)
    ScrollUp();
  else
    cursorRow++;
}
}  // namespace

void ConsoleClear() {
  for (int i = 0; i < kScreenColumns * kScreenRows; i++) {
    ConsolePage[i * 2] = ' ';
    ConsolePage[i * 2 + 1] = attribute;
  }
  cursorColumn = 1;
  cursorRow = 1;
}

void ConsoleGotoXY(int column, int row) {
  // A position off the screen leaves the cursor alone, which keeps every cell index within the
  // page.
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  cursorColumn = column;
  cursorRow = row;
}

int ConsoleColumn() { return cursorColumn; }
int ConsoleRow() { return cursorRow; }
// The mask 0x70 also clears bit 7: from 0x17, colour 14 gives 0x1E.
void ConsoleSetForeground(int colour) { attribute = static_cast<uint8_t>((attribute & 0x70) | (colour & 0x0F)); }
void ConsoleSetBackground(int colour) { attribute = static_cast<uint8_t>((attribute & 0x0F) | ((colour & 0x07) << 4)); }
uint8_t ConsoleAttribute() { return attribute; }

void ConsoleWriteChar(uint8_t c) {
  switch (c) {
    case 13: cursorColumn = 1; return;
    case 10: LineFeed(); return;
    case 8:
      if (cursorColumn > 1) cursorColumn--;
      return;
    case 7: FrontEndBell(); return;
    default: break;
  }
  int cell = (cursorRow - 1) * kScreenColumns + (cursorColumn - 1);
  ConsolePage[cell * 2] = c;
  ConsolePage[cell * 2 + 1] = attribute;
  if (cursorColumn < kScreenColumns) {
    cursorColumn++;
  } else {
    // The wrap comes right after column 80 is filled, so a character at column 80 of row 25
    // scrolls at once.
    cursorColumn = 1;
    LineFeed();
  }
}

void ConsoleWrite(const char* s, int n) {
  for (int i = 0; i < n;) {
    // A run of usual characters (no control) that ends before the last
    // column goes straight into the page; anything else through the rules.
    uint8_t* cell = ConsolePage + ((cursorRow - 1) * kScreenColumns + (cursorColumn - 1)) * 2;
    // Column 80 is left to ConsoleWriteChar, which wraps: from column 78, room is 2, the run fills
    // 78 and 79, and the cursor stops at 80.
    int run = 0, room = kScreenColumns - cursorColumn;
    for (; i < n && run < room; i++, run++) {
      uint8_t c = static_cast<uint8_t>(s[i]);
      if (c <= 13) break;
      cell[run * 2] = c;
      cell[run * 2 + 1] = attribute;
    }
    cursorColumn += run;
    if (i < n) ConsoleWriteChar(static_cast<uint8_t>(s[i++]));
  }
}

void ConsoleWrite(const char* s) { ConsoleWrite(s, static_cast<int>(std::strlen(s))); }

void ConsoleWriteNumber(long value, int width) {
  char chars[300];  // as a Text holds it: cut to 255 characters
  int n = RightAligned(value, width > 255 ? 255 : width, chars);
  ConsoleWrite(chars, n > 255 ? 255 : n);
}

void ConsoleNewLine() {
  ConsoleWriteChar(13);
  ConsoleWriteChar(10);
}

uint32_t ConsoleTypedCharacter = 0;

int ConsoleReadKey() {
  if (pendingKey >= 0) {
    int k = pendingKey;
    pendingKey = -1;
    return k;
  }
  int k = FrontEndReadKey();
  ConsoleTypedCharacter = k >= kTypedCharacter ? static_cast<uint32_t>(k - kTypedCharacter)
                          : k >= kExtendedKey  ? 0
                          : k >= 128           ? kCp437ToUnicode[k]
                                               : static_cast<uint32_t>(k);
  // ConsoleTypedCharacter already holds the code point, so replacing k here loses nothing.
  if (k >= kTypedCharacter) k = FrontEndKeyValue(KeyCharacter);
  if (k >= kExtendedKey) {
    pendingKey = k - kExtendedKey;
    return 0;
  }
  return k;
}

bool ConsoleHasColours() { return FrontEndHasColours(); }
void ConsoleTone(int) { FrontEndBell(); }
void ConsoleDelay(int milliseconds) { FrontEndWait(milliseconds); }
void ConsoleProgress() { FrontEndShowProgress(); }
void ConsoleShowNow() { FrontEndShowNow(); }
