// The overtype field editor and the prompts built on it: the first accepted
// character replaces the old value, Right takes characters back from the
// old text, and the edit ends on Enter, F1..F10, Up, Down or Esc.
#include "kit/editor.h"

#include "kit/display.h"
#include "kit/keys.h"
#include "kit/padding.h"
#include "kit/screen_text.h"
#include "platform/numbers.h"

namespace {
// Runs one-line fields on the console and builds the prompts on them. EditField reads keys until
// one ends the edit and returns the text, while LastKey and EscPressed tell its caller how it
// ended. AskChoice and AskNumber repeat the field until the answer is accepted or a leaving key
// ends it; AskYesNo and AskByte narrow those two. An answer comes back after Esc too, so callers
// must look at EscPressed before using it.
CharacterSet MakeFieldCharacters() {
  CharacterSet set;
  set.set(' ');
  set.set(',');
  set.set('.');
  for (int c = '0'; c <= '9'; c++) set.set(c);
  for (int c = 'A'; c <= 'Z'; c++) set.set(c);
  return set;
}

bool Printable(int k) { return k >= 32 && k <= 126; }

bool ModeAccepts(EditMode mode, int k) {
  switch (mode) {
    case kEditText:
    case kEditHidden: return Printable(k);
    case kEditCapitals:
    // The range test comes first because bitset's test throws for 256 and above. The set has no
    // small letters, so k must already be a capital.
    case kEditChoice: return k >= 0 && k < 256 && FieldCharacters.test(k);
    case kEditDigits: return k >= '0' && k <= '9';
  }
  return false;
}

Text overflow;  // of the last EditField

// Esc is not among these: it ends the edit through EscPressed and leaves LastKey at kNoKey.
bool EndingKey(int k) { return k == KeyEnter || (k >= KeyF1 && k <= KeyF10) || k == KeyUp || k == KeyDown; }

// Text to number as the prompts need it: the shared conversion, of which
// the low 16 bits are kept; false (with value 0) when it fails.
bool ConvertNumber(const Text& s, int16_t& value) {
  int32_t wide = 0;
  bool ok = ConvertInteger(s, wide);
  value = ok ? static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wide) & 0xFFFFu)) : 0;
  return ok;
}
}  // namespace

const CharacterSet FieldCharacters = MakeFieldCharacters();

// The reference is to the one shared text, which the next EditField clears; copy it to keep it
// longer.
const Text& FieldOverflow() { return overflow; }

Text EditField(const Text& text, EditMode mode, uint8_t column, uint8_t row, uint8_t width) {
  Text value = text;
  // value is the text entered, shown what the columns hold, old characters included: X typed over
  // ABC gives X and XBC, so Right then takes B.
  Text shown = PadRight(text, width);
  WriteAt(shown, StyleField, column, row);
  SetStyle(StyleField);
  bool capitals = mode == kEditCapitals || mode == kEditChoice;
  ConsoleGotoXY(column, row);
  // A key left from an earlier prompt would end the loop after one key.
  LastKey = kNoKey;
  overflow.Clear();
  bool untouched = true;
  do {
    int k = ReadKeyCode();
    if (Printable(k) || k == KeyRight) {
      if (k == KeyRight) k = static_cast<uint8_t>(untouched ? shown.At(1) : shown.At(value.Length() + 1));
      // An untouched field may be full of old text, yet its first character must pass, as it
      // replaces that text.
      if (!untouched && value.Length() >= width) {
        Beep();
        overflow.Append(static_cast<char>(capitals && k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k));
        continue;
      }
      if (capitals && k >= 'a' && k <= 'z') k = k - 'a' + 'A';
      if (!ModeAccepts(mode, k)) {
        Beep();
        continue;
      }
      if (untouched) {
        value.Clear();
        untouched = false;
      }
      value.Append(static_cast<char>(k));
      shown.Set(value.Length(), static_cast<char>(k));
      ConsoleWriteChar(mode == kEditHidden ? ' ' : static_cast<uint8_t>(k));
    } else if (k == KeyBackspace) {
      if (untouched || value.Empty()) {
        Beep();
        continue;
      }
      ConsoleWrite("\b \b");
      // Backspace blanks the column in shown as well, so Right brings back a blank; Left keeps the
      // character there for Right to take again.
      shown.Set(value.Length(), ' ');
      value.Cut(value.Length() - 1);
      overflow.Clear();
    } else if (k == KeyLeft) {
      if (untouched || value.Empty()) {
        Beep();
        continue;
      }
      ConsoleWriteChar(8);
      value.Cut(value.Length() - 1);
      overflow.Clear();
    } else if (EndingKey(k)) {
      LastKey = static_cast<KeyCode>(k);
    }
    // Esc: ReadKeyCode has set EscPressed. Every other key is ignored.
  } while (LastKey == kNoKey && !EscPressed);
  if (mode == kEditHidden)
    WriteAt(PadRight(" ", width), StyleNormal, column, row);
  else
    WriteAt(PadRight(value, width), StyleNormal, column, row);
  // A one-column field keeps its blank, so that AskChoice can tell a chosen blank from an emptied
  // field.
  if (width > 1) {
    while (!value.Empty() && value.At(value.Length()) == ' ') value.Cut(value.Length() - 1);
  }
  return value;
}

char AskChoice(char initial, const CharacterSet& allowed, uint8_t column, uint8_t row) {
  for (;;) {
    Text start;
    start.Append(initial);
    Text r = EditField(start, kEditChoice, column, row, 1);
    // An emptied field holds no choice; after Esc it stands for the blank
    // that the field then shows.
    if (r.Empty()) {
      if (EscPressed) return ' ';
    } else if (allowed.test(static_cast<uint8_t>(r.At(1)))) {
      return r.At(1);
    }
    // A key such as F1 ends the choice when its code is in allowed; otherwise the field starts
    // again from initial.
    if (allowed.test(LastKey) || EscPressed) return r.Empty() ? ' ' : r.At(1);
  }
}

int16_t AskNumber(int16_t initial, uint8_t column, uint8_t row, uint8_t width, int16_t low, int16_t high,
                  uint8_t leaveKey) {
  for (;;) {
    // Text mode, because the digits mode and FieldCharacters would both refuse a sign.
    Text s = EditField(RightAligned(initial, width), kEditText, column, row, width);
    int i = 1;
    while (i <= s.Length() && s.At(i) == ' ') {
      s.Set(i, '0');
      i++;
    }
    // Moves a sign in front of the zeros: "  -7" has become "00-7" and now turns into "-007". With
    // i at 1 the sign is already in front, and the second Set would wipe it out.
    if (i > 1 && i < width && (s.At(i) == '-' || s.At(i) == '+')) {
      s.Set(1, s.At(i));
      s.Set(i, '0');
    }
    int16_t value;
    bool converted = ConvertNumber(s, value);
    // A failed conversion gives 0, which may lie within the bounds, so the value alone does not
    // decide.
    bool accepted = converted && value >= low && value <= high && !s.Empty() && !(s == "-");
    // Leaving by Esc or leaveKey skips the bounds: the result may lie outside them, or be 0 for
    // text that is no number.
    if (accepted || EscPressed || (leaveKey != 0 && LastKey == leaveKey)) {
      WriteNumberAt(value, width, StyleNormal, column, row);
      return value;
    }
    Beep();
  }
}

bool AskYesNo(bool defaultYes, uint8_t column, uint8_t row) {
  CharacterSet yesNo;
  yesNo.set('N');
  yesNo.set('Y');
  yesNo.set('n');
  yesNo.set('y');
  char c = AskChoice(defaultYes ? 'Y' : 'N', yesNo, column, row);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  Text answer;
  answer.Append(c);
  WriteAt(answer, StyleNormal, column, row);
  // Everything but Y counts as no, the blank from an emptied field after Esc included.
  return c == 'Y';
}

uint8_t AskByte(uint8_t initial, uint8_t column, uint8_t row, uint8_t width) {
  return static_cast<uint8_t>(AskNumber(initial, column, row, width, 0, 255));
}
