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

extern uint8_t DisplayKind;  // 0..3; 3 is colour text, 1 monochrome

uint8_t DetectDisplay();       // colour terminal 3, otherwise 1
void SetStyle(uint8_t style);  // styles above 6 change nothing
void SaveScreen();             // the page into the one save buffer
void RestoreScreen();          // and back
// The same into and out of a caller's own page, for a screen that keeps
// the page under it while another screen uses the save buffer.
void SavePage(uint8_t* page);
void RestorePage(const uint8_t* page);
