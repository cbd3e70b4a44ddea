// The text console: one 4096-byte page of 2048 cells (character byte in code
// page 437, attribute byte), the first 2000 being the 80 x 25 screen, with a
// cursor and a current attribute. Writes follow the PC console's rules; the
// page is the single truth that the front ends draw and tests read.
#pragma once
#include <cstdint>

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kPageCells = 2048;
constexpr int kPageBytes = 4096;

extern uint8_t ConsolePage[kPageBytes];

void ConsoleClear();                      // blanks 2000 cells in the current attribute, homes the cursor
void ConsoleGotoXY(int column, int row);  // 1-based
int ConsoleColumn();
int ConsoleRow();
void ConsoleSetForeground(int colour);  // 0..15
void ConsoleSetBackground(int colour);  // low three bits are kept
uint8_t ConsoleAttribute();
void ConsoleWriteChar(uint8_t c);  // CR, LF and BS move the cursor; others are written
void ConsoleWrite(const char* s, int n);
void ConsoleWrite(const char* s);
void ConsoleWriteNumber(long value, int width);  // right-aligned, wider when it must be
void ConsoleNewLine();                           // carriage return and line feed

// Keys, colours and the speaker, from the front end. A key is one byte; an
// extended key arrives as 0 followed on the next read by its PC scan code.
// A typed character that code page 437 lacks arrives as the extended key
// KeyCharacter.
int ConsoleReadKey();
// The Unicode character of the key last read: the code point of a
// KeyCharacter, the character of a code page 437 byte, 0 for an extended key.
extern uint32_t ConsoleTypedCharacter;
bool ConsoleHasColours();
void ConsoleTone(int hertz);
void ConsoleDelay(int milliseconds);
// Lets the front end show the page during long work (the import).
void ConsoleProgress();
// Shows the page at once: a notice that stands while the program works.
void ConsoleShowNow();

// The cell at (column, row), for the front ends and tests.
inline uint8_t ConsoleCharAt(int column, int row) {
  return ConsolePage[((row - 1) * kScreenColumns + (column - 1)) * 2];
}
inline uint8_t ConsoleAttrAt(int column, int row) {
  return ConsolePage[((row - 1) * kScreenColumns + (column - 1)) * 2 + 1];
}
