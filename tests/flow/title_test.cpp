// The title screen as a golden 80 x 25 picture of characters and of
// attributes, on a colour and on a black-and-white display.
#include "flow/title.h"

#include <string>

#include "kit/display.h"
#include "kit/keys.h"
#include "platform/cp437.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

namespace {
// Entry 0 is screen row 1 and entry 24 is row 25. The text is UTF-8, so a box line is one column
// but three bytes, and the row with the paper size looks two characters wider here only because
// its quotes are escaped. If a change of wording moves the NOTICE heading or a key legend,
// kTitleLooks must change with it.
const char* const kTitleText[25] = {
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│                        PEDIGREE CHART PRINT PROGRAM                          │",
    "│                    Copyright 2026 the wallchart authors                      │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│ This program will print a 6, 9,10, 11 or 12 generation pedigree chart.       │",
    "│ Input is from a GEDCOM file.  Output is to 8 1/2\" X 11\" paper.               │",
    "│                                                                              │",
    "│     # generations     width (pages)        length                            │",
    "│                                                                              │",
    "│            6            2                 2 page  -  2 ft                    │",
    "│            9            3                 2 pages -  2 ft                    │",
    "│           10            4                 4 pages -  4 ft                    │",
    "│           11            4                 7 pages -  6.5 ft                  │",
    "│           12            4                13 pages - 12 ft                    │",
    "│                                                                              │",
    "│──────────────────────────────────────────────────────────────────────────────│",
    "│  NOTICE  :  You may copy this program and give it away freely, as long       │",
    "│ as the program and this notice stay together and unchanged, and no charge    │",
    "│ is made beyond the cost of copying. Changed copies must say so plainly.      │",
    "│ The program is offered as it is, without warranty of any kind.  The authors  │",
    "│ accept no responsibility for any loss or damage that comes from its use, or  │",
    "│ from misuse.                                                                 │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
    "Press any key to continue                                              F10-Exit ",
};

// f: StyleFrame, n: StyleField (the NOTICE heading), k: StyleKey, .: StyleNormal.
const char* const kTitleLooks[25] = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "f..............................................................................f",
    "f..............................................................................f",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "f.nnnnnnnn.....................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "f..............................................................................f",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "kkkkkkkkkkkkkkkkkkkkkkkkk..............................................kkk......",
};

// Reads one screen row back, counted from 1, and turns each code page 437 cell into UTF-8, so that
// the result can be compared directly with a row of kTitleText.
std::string RowGlyphs(int row) {
  std::string s;
  // The string is built with a length of 1 because a cell holding 0 would give an empty C string
  // and shift the rest of the row.
  for (int c = 1; c <= 80; c++) s += Cp437ToUtf8(std::string(1, static_cast<char>(ConsoleCharAt(c, row))));
  return s;
}

// The attribute bytes expected for the four styles on one kind of display. The tests fill it by
// position, so the order of the fields matters.
struct Looks {
  uint8_t normal, frame, field, key;
};

// Turns the attributes of one row into the letters of kTitleLooks. An attribute outside the four
// becomes '?', which no golden row holds, so the comparison fails and shows the column.
std::string RowLooks(int row, const Looks& looks) {
  std::string s;
  for (int c = 1; c <= 80; c++) {
    // The first match wins and key is tried before field: when both are 0x70, the cell reads 'k'
    // and 'n' never appears.
    uint8_t a = ConsoleAttrAt(c, row);
    // On black and white the field and the keys look the same: reverse.
    s += a == looks.normal ? '.' : a == looks.frame ? 'f' : a == looks.key ? 'k' : a == looks.field ? 'n' : '?';
  }
  return s;
}

// The display kind is set after the reset, which therefore cannot undo it, and before the clear
// and the drawing, so that both run under it.
void DrawTitleAndWait(DisplayType kind) {
  ResetProgramState();
  DisplayKind = kind;
  ConsoleClear();
  DrawTitleScreen();
  // The key must be queued before the wait that takes it. An ordinary key is used because F10 and
  // Esc leave the program at the title. The tests read the screen after the wait, so the picture
  // includes whatever the wait leaves there.
  ScriptKeys({'x'});
  WaitAnyKey();
}
}  // namespace

TEST(TitleScreen, TheGoldenPictureIsEightyColumnsWide) {
  // Guards the golden itself: every row holds exactly 80 glyphs.
  for (int r = 0; r < 25; r++) {
    int glyphs = 0;
    // Counts the bytes that start a character and skips UTF-8 continuation bytes, whose top bits
    // are 10. For "│", bytes E2 94 82, only E2 counts, which gives one glyph.
    for (const char* p = kTitleText[r]; *p; p++) glyphs += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    EXPECT_EQ(glyphs, 80) << "row " << r + 1;
    // The looks are plain ASCII, so here the byte count is the column count.
    EXPECT_EQ(std::string(kTitleLooks[r]).size(), 80u) << "row " << r + 1;
  }
}

TEST(TitleScreen, MatchesTheGoldenPictureInColour) {
  DrawTitleAndWait(kDisplayColour);
  // In the order normal, frame, field, key: light grey on black, light green on black, black on
  // light grey, white on blue. The high digit is the background and the low digit the text. All
  // four differ, so each letter stands for exactly one style.
  const Looks colour = {0x07, 0x0A, 0x70, 0x1F};
  for (int r = 1; r <= 25; r++) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that differs.
    EXPECT_EQ(RowGlyphs(r), kTitleText[r - 1]) << "row " << r;
    EXPECT_EQ(RowLooks(r, colour), kTitleLooks[r - 1]) << "row " << r;
  }
}

TEST(TitleScreen, MatchesTheGoldenPictureInBlackAndWhite) {
  DrawTitleAndWait(kDisplayMonochrome);
  // The frame stands out by brightness alone, 0x0F against 0x07, while field and key share the
  // reverse 0x70.
  const Looks blackAndWhite = {0x07, 0x0F, 0x70, 0x70};
  for (int r = 1; r <= 25; r++) {
    // A copy of the golden row, changed to what RowLooks can return here: in row 18 the eight n of
    // the NOTICE heading become k, and the other rows stay as they are.
    std::string expected = kTitleLooks[r - 1];
    for (char& c : expected)
      if (c == 'n') c = 'k';
    EXPECT_EQ(RowGlyphs(r), kTitleText[r - 1]) << "row " << r;
    EXPECT_EQ(RowLooks(r, blackAndWhite), expected) << "row " << r;
  }
}
