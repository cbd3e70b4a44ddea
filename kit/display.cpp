// Display kind, style colours, screen save and restore.
#include "kit/display.h"

#include <cstring>

DisplayType DisplayKind = kDisplayColour;
namespace {
uint8_t SaveBuffer[kPageBytes];

struct Colours {
  uint8_t foreground, background;
};
// Style 0 on the black-and-white kinds asks for background 15, of which the
// console keeps light grey.
const Colours kColourTable[7] = {{14, 0}, {7, 0}, {10, 0}, {0, 7}, {15, 1}, {15, 4}, {1, 0}};
const Colours kMonoTable[7] = {{0, 15}, {7, 0}, {15, 0}, {0, 7}, {0, 7}, {0, 7}, {15, 0}};

// Both copies are block moves of the page.
void CopyFromScreen(const uint8_t* source, uint8_t* destination, uint16_t count) {
  std::memcpy(destination, source, count);
}
void CopyToScreen(const uint8_t* source, uint8_t* destination, uint16_t count) {
  std::memcpy(destination, source, count);
}
}  // namespace

DisplayType DetectDisplay() { return ConsoleHasColours() ? kDisplayColour : kDisplayMonochrome; }

void SetStyle(uint8_t style) {
  if (style > 6) return;
  const Colours& c = DisplayKind == kDisplayColour ? kColourTable[style] : kMonoTable[style];
  ConsoleSetForeground(c.foreground);
  ConsoleSetBackground(c.background);
}

void SavePage(uint8_t* page) { CopyFromScreen(ConsolePage, page, kPageBytes); }
void RestorePage(const uint8_t* page) { CopyToScreen(page, ConsolePage, kPageBytes); }
void SaveScreen() { SavePage(SaveBuffer); }
void RestoreScreen() { RestorePage(SaveBuffer); }
