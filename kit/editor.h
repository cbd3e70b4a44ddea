// The one-line field editor and the prompts built on it: a choice from a
// set of characters, a number between bounds, yes or no, and a byte.
#pragma once
#include <bitset>
#include <cstdint>

#include "platform/fixed_string.h"

// What a field takes and shows.
enum EditMode : uint8_t {
  kEditText,      // every printable character, as typed
  kEditCapitals,  // FieldCharacters, a small letter taken as its capital
  kEditChoice,    // as kEditCapitals, for a one-character choice
  kEditDigits,    // 0 to 9
  kEditHidden,    // every printable character, shown as a blank
};
using CharacterSet = std::bitset<256>;

extern const CharacterSet FieldCharacters;  // blank , . 0-9 A-Z

Text EditField(const Text& text, EditMode mode, uint8_t column, uint8_t row, uint8_t width);
// The characters the last EditField refused because the field was full,
// typed on after its last character: what a text too long for it lost.
const Text& FieldOverflow();
char AskChoice(char initial, const CharacterSet& allowed, uint8_t column, uint8_t row);
// leaveKey (0: none) ends the prompt whatever the field holds, as Esc does.
int16_t AskNumber(int16_t initial, uint8_t column, uint8_t row, uint8_t width, int16_t low, int16_t high,
                  uint8_t leaveKey = 0);
bool AskYesNo(bool defaultYes, uint8_t column, uint8_t row);
uint8_t AskByte(uint8_t initial, uint8_t column, uint8_t row, uint8_t width);
