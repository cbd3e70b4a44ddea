// Printer state machine over a chart byte stream: ESC/P codes for pitch,
// line spacing and superscript act on the state, control bytes move the
// print position, and every other byte is a printed character.
#include "pdf/printer_reader.h"

namespace {

constexpr uint8_t kEsc = 27;

void MarkPrinted(PrinterReader& r, int32_t bottom) {
  if (bottom > r.paperEnd) r.paperEnd = bottom;
  r.stripUsed = true;
}

// Vertical feed without a carriage return (ESC J), as the paper moves.
void Feed(PrinterReader& r, int32_t amount) {
  r.y += amount;
  MarkPrinted(r, r.y);
}

// LF on this printer also returns the carriage to the left margin.
void LineFeed(PrinterReader& r) {
  Feed(r, r.spacing);
  r.x = 0;
}

// Form feed: to the top of the next page, closing the strip if it held anything.
void FormFeed(PrinterReader& r) {
  int32_t next = (r.y / kPageLength + 1) * kPageLength;
  if (r.stripUsed) {
    if (r.strip < kMaxStrips) {
      r.stripLength[r.strip] = r.paperEnd - r.stripTop;
      r.stripStart[r.strip] = r.stripTop;
    }
    r.strip++;
  }
  r.y = next;
  r.x = 0;
  if (r.y > r.paperEnd) r.paperEnd = r.y;
  r.stripTop = r.y;
  r.stripUsed = false;
}

void Reset(PrinterReader& r) {
  r.spacing = kDefaultSpacing;
  r.compressed = false;
  r.basePitch = kPitchPica;
  r.sizeMode = kSizeNormal;
}

// The byte at offset k after the current one, or -1 past the end.
int Peek(const PrinterReader& r, size_t k) { return r.at + k < r.size ? r.data[r.at + k] : -1; }

// Acts on the escape sequence at the reader's position (the ESC byte) and
// steps over it. A sequence cut short by the end of the stream is dropped.
void Escape(PrinterReader& r) {
  int c = Peek(r, 1);
  if (c < 0) {
    r.at = r.size;
    return;
  }
  size_t take = 2;  // ESC and the command byte
  int p1 = Peek(r, 2);
  int p2 = Peek(r, 3);
  switch (c) {
    case '3':
      take = 3;
      if (p1 >= 0) r.spacing = p1;
      break;
    case 'A':
      take = 3;
      if (p1 >= 0) r.spacing = p1 * 3;
      break;
    case '2': r.spacing = kDefaultSpacing; break;
    case '0': r.spacing = 27; break;
    case '1': r.spacing = 21; break;
    case 'J':
      take = 3;
      if (p1 >= 0) Feed(r, p1);
      break;
    case 15: r.compressed = true; break;
    case 'P': r.basePitch = kPitchPica; break;
    case 'M': r.basePitch = kPitchElite; break;
    case 'g': r.basePitch = kPitchFifteen; break;
    case 'S':
      take = 3;
      if (p1 == 0 || p1 == '0') r.sizeMode = kSizeSuperscript;
      if (p1 == 1 || p1 == '1') r.sizeMode = kSizeSubscript;
      break;
    case 'T': r.sizeMode = kSizeNormal; break;
    case '@': Reset(r); break;
    case '!':
      take = 3;
      if (p1 >= 0) {
        r.basePitch = (p1 & 1) ? kPitchElite : kPitchPica;
        r.compressed = (p1 & 4) != 0;
      }
      break;
    case '$':  // absolute horizontal position in 1/60 inch
      take = 4;
      if (p2 >= 0) r.x = (p1 + 256 * p2) * 2;
      break;
    case '\\': {  // relative horizontal position in 1/120 inch, signed
      take = 4;
      if (p2 >= 0) {
        int32_t step = static_cast<int16_t>(p1 + 256 * p2);
        r.x += step;
        if (r.x < 0) r.x = 0;
      }
      break;
    }
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit image: n1 n2, then columns
      take = 4;
      if (p2 >= 0) take += static_cast<size_t>(p1 + 256 * p2);
      break;
    case '*': {  // bit image of mode m: m n1 n2, then columns of 1, 3 or 6 bytes
      take = 5;
      int n1 = Peek(r, 3), n2 = Peek(r, 4);
      if (n2 >= 0) {
        size_t per = p1 < 32 ? 1 : (p1 < 64 ? 3 : 6);
        take += per * static_cast<size_t>(n1 + 256 * n2);
      }
      break;
    }
    case 'B':
    case 'D':
    case 'b': {  // tab stops: a list ended by a zero byte
      take = c == 'b' ? 3 : 2;
      while (r.at + take < r.size && r.data[r.at + take] != 0) take++;
      take++;
      break;
    }
    case '(': {  // extended command: letter, nL nH, then that many bytes
      take = 5;
      int n1 = Peek(r, 3), n2 = Peek(r, 4);
      if (n2 >= 0) take += static_cast<size_t>(n1 + 256 * n2);
      break;
    }
    case '-':
    case 'W':
    case 'x':
    case 'k':
    case 'Q':
    case 'l':
    case 'N':
    case 'R':
    case 't':
    case 'p':
    case 'U':
    case 'w':
    case 'r':
    case 'a':
    case 'q':
    case 'I':
    case 'i':
    case 's':
    case ' ':
    case '%':
    case 'j':
    case '/':
    case 'm': take = 3; break;
    case 'C': take = p1 == 0 ? 4 : 3; break;  // page length in lines or inches
    case '?':
    case 'e':
    case 'f':
    case 'c': take = 4; break;
    case 'X':
    case ':':
    case '&': take = 5; break;
    default: break;  // a command of no parameters, or one this printer lacks
  }
  r.at = take < r.size - r.at ? r.at + take : r.size;
}

}  // namespace

void ReaderStart(PrinterReader& r, const uint8_t* data, size_t size) {
  r.data = data;
  r.size = size;
  r.at = 0;
  r.y = 0;
  r.x = 0;
  Reset(r);
  r.paperEnd = 0;
  r.strip = 0;
  r.stripTop = 0;
  r.stripUsed = false;
  for (int32_t& length : r.stripLength) length = 0;
  for (int32_t& top : r.stripStart) top = 0;
}

int ReaderPitch(const PrinterReader& r) {
  if (!r.compressed) return r.basePitch;
  return r.basePitch == kPitchPica ? kPitchCompressed : kPitchCompressedElite;
}

bool ReaderNextRun(PrinterReader& r, PrintRun& run) {
  while (r.at < r.size) {
    uint8_t b = r.data[r.at];
    if (b >= 32 && b != 127) {
      int pitch = ReaderPitch(r);
      if (r.x + pitch > kLineWidth) LineFeed(r);  // a full line wraps
      run.text = r.data + r.at;
      run.length = 0;
      run.top = r.y;
      run.x = r.x;
      run.pitch = pitch;
      run.size = r.sizeMode;
      run.strip = r.strip;
      run.stripY = r.y - r.stripTop;
      while (r.at < r.size && r.data[r.at] >= 32 && r.data[r.at] != 127 && r.x + pitch <= kLineWidth) {
        run.length++;
        r.x += pitch;
        r.at++;
      }
      MarkPrinted(r, r.y + 1);
      return true;
    }
    switch (b) {
      case kEsc: Escape(r); continue;
      case 8: r.x = r.x >= ReaderPitch(r) ? r.x - ReaderPitch(r) : 0; break;
      case 9: {
        int stop = 8 * ReaderPitch(r);
        r.x = (r.x / stop + 1) * stop;
        if (r.x > kLineWidth) r.x = kLineWidth;
        break;
      }
      case 10:
      case 11: LineFeed(r); break;
      case 12: FormFeed(r); break;
      case 13: r.x = 0; break;
      case 15: r.compressed = true; break;
      case 18: r.compressed = false; break;
      default: break;  // NUL, BEL, SO, DC4, CAN, DEL and the rest: nothing printed
    }
    r.at++;
  }
  return false;
}

int ReaderPageCount(const PrinterReader& r) {
  int pages = (r.paperEnd + kPageLength - 1) / kPageLength;
  return pages < 1 ? 1 : pages;
}

int ReaderStripCount(const PrinterReader& r) { return r.strip + (r.stripUsed ? 1 : 0); }

int32_t ReaderStripLength(const PrinterReader& r, int k) {
  if (k < 0 || k >= kMaxStrips || k >= ReaderStripCount(r)) return 0;
  if (k == r.strip) return r.paperEnd - r.stripTop;
  return r.stripLength[k];
}

int32_t ReaderStripTop(const PrinterReader& r, int k) {
  if (k < 0 || k >= kMaxStrips || k >= ReaderStripCount(r)) return 0;
  if (k == r.strip) return r.stripTop;
  return r.stripStart[k];
}

void ReaderSkipAll(PrinterReader& r) {
  PrintRun run;
  while (ReaderNextRun(r, run)) {
  }
}
