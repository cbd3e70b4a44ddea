// Chart-shaped byte streams for the renderer's tests, made by the print
// job's rules: setup codes, strips of 2^(G-1) CR LF lines of up to 132
// characters in three 44-column generation columns with superscript codes
// around texts, a form feed after every strip, and the reset codes.
#pragma once
#include <string>
#include <vector>

constexpr const char* kSetupCodes =
    "\x1b"
    "3"
    "\x0f"
    "\x1b"
    "\x0f";
constexpr const char* kSuperOn = "\x1bS\x00";  // three bytes, the zero included
constexpr const char* kSuperOff = "\x1bT";
inline const std::string kResetCodes = std::string(
                                           "\x1b"
                                           "2"
                                           "\x12",
                                           3) +
                                       '\0' + "\x1bT";

inline std::string SuperOn() { return std::string(kSuperOn, 3); }

// A 43-character cell text: the given text padded with the pad character.
inline std::string Cell(const std::string& text, char pad = '_') {
  std::string cell = text.substr(0, 43);
  cell.resize(43, pad);
  return cell;
}

// One line of the kinds the block printers write (1, 45, 89 and 132
// printed characters), chosen by the line number.
inline std::string ChartLine(int line) {
  std::string c1 = line % 2 ? "|" : " ";
  switch (line % 4) {
    case 0: return c1;
    case 1: return c1 + std::string(43, ' ') + "|";
    case 2: return c1 + std::string(87, ' ') + "|" + SuperOn() + Cell("b. 1850 Ulm", ' ') + kSuperOff;
    default: return c1 + Cell("HOLM, Eva") + "|" + SuperOn() + Cell("1820-1890", ' ') + kSuperOff + " " + Cell("");
  }
}

// A text put in place of a whole line: strip and line counted from 1.
struct LineOverride {
  int strip;
  int line;
  std::string text;
};

// The chart file of G generations (G = 6 printed with the 9-generation
// spacing, as a run without parameters does, unless compact is set).
inline std::string ChartStream(int generations, bool compact = false, const std::vector<LineOverride>& overrides = {}) {
  int strips = (generations + 2) / 3;
  int g = generations == 6 && !compact ? 9 : generations;
  int lines = 1 << (g - 1);
  std::string out = kSetupCodes;
  for (int s = 1; s <= strips; s++) {
    for (int i = 1; i <= lines; i++) {
      std::string line = ChartLine(i);
      for (const LineOverride& o : overrides)
        if (o.strip == s && o.line == i) line = o.text;
      out += line + "\r\n";
    }
    out += '\x0c';
  }
  return out + kResetCodes;
}
