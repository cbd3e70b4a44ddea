// The display kind, the seven display styles and their two colour tables,
// and the one screen save buffer.
#pragma once
#include <cstdint>

#include "platform/console.h"

enum DisplayStyle : uint8_t {
  StyleNotice = 0,
  StyleNormal = 1,
  StyleFrame = 2,
  StyleField = 3,
  StyleKey = 4,
  StyleError = 5,
  StyleAccent = 6,
};

// The kinds of display: colour text, or monochrome (black and white).
enum DisplayType : uint8_t { kDisplayMonochrome = 1, kDisplayColour = 3 };
extern DisplayType DisplayKind;

DisplayType DetectDisplay();   // colour text on a colour terminal, otherwise monochrome
void SetStyle(uint8_t style);  // styles above 6 change nothing
void SaveScreen();             // the page into the one save buffer
void RestoreScreen();          // and back
// The same into and out of a caller's own page, for a screen that keeps
// the page under it while another screen uses the save buffer.
void SavePage(uint8_t* page);
void RestorePage(const uint8_t* page);
