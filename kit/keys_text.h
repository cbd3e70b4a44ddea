// Key codes and the two shared key variables, text fitting, styled writes
// at screen positions, the two row-25 legends, and single-line boxes.
#pragma once
#include <cstdint>

#include "kit/display.h"
#include "platform/fixed_string.h"

using KeyCode = uint8_t;
constexpr KeyCode KeyBackspace = 8;
constexpr KeyCode KeyEnter = 13;
constexpr KeyCode KeyEsc = 27;
constexpr KeyCode KeyF1 = 187;
constexpr KeyCode KeyF3 = 189;
constexpr KeyCode KeyF4 = 190;
constexpr KeyCode KeyF10 = 196;
constexpr KeyCode KeyHome = 199;
constexpr KeyCode KeyUp = 200;
constexpr KeyCode KeyPgUp = 201;
constexpr KeyCode KeyLeft = 203;
constexpr KeyCode KeyRight = 205;
constexpr KeyCode KeyEnd = 207;
constexpr KeyCode KeyDown = 208;
constexpr KeyCode KeyPgDn = 209;

extern bool EscPressed;
extern KeyCode LastKey;

KeyCode ReadKeyCode();
Text PadRight(const Text& text, uint8_t width);
Text PadUnderscore(const Text& text, uint8_t width);
void WriteStyled(const Text& text, uint8_t style);
void WriteAt(const Text& text, uint8_t style, uint8_t column, uint8_t row);
void ShowExitKey();
void WaitAnyKey();
void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style);
