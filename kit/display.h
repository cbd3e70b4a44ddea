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

extern uint8_t DisplayKind;             // 0..3; 3 is colour text, 1 monochrome
extern uint8_t SaveBuffer[kPageBytes];

uint8_t DetectDisplay();                // colour terminal 3, otherwise 1
void SetStyle(uint8_t style);           // styles above 6 change nothing
void SaveScreen();
void RestoreScreen();
