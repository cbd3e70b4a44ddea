// Find by name: the table loaded once per opening, names folded at load
// time, a refilter over the whole table after every key, and a list of 13
// rows that scrolls to keep the highlighted match in view.
#include "screens/find.h"

#include <cstring>

#include "gedcom/charset.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/padding.h"
#include "kit/screen_text.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screens/browse.h"
#include "screens/heading.h"
#include "screens/preview.h"
#include "store/records.h"

int16_t FindMatches[kFindCapacity];
int FindMatchCount = 0;
int FindRealCount = 0;

namespace {
constexpr int kNameWidth = 34;

// Every member starts at zero, so that the table lies in zero pages until
// the find screen fills it.
struct FindEntry {
  int16_t number = 0;  // the record's number field, -1 for a gap record
  int16_t father = 0;  // record number of the father, -1 for none
  FixedString<kNameWidth> name;
  FixedString<4> birth, death;
};

FindEntry Table[kFindCapacity];
char FoldedNames[kFindCapacity][2 * kNameWidth];
uint8_t FoldedLengths[kFindCapacity];
int TableCount = 0;

// What each code page 437 byte folds to: up to two characters, none for
// "?" (a character that had no form when the name was stored or typed).
struct FoldTable {
  char to[256][2];
  uint8_t length[256];
};

// ASCII capitals to small letters; the accented letters of code page 437
// (0x80 to 0xA5) to their plain small letters; æ and Æ to ae, ß to ss.
// The letters that code page 437 lacks (ø, ð, þ, œ, ...) are already plain
// in the names, and in the field, by the conversion of the import.
constexpr FoldTable MakeFoldTable() {
  FoldTable t{};
  for (int c = 0; c < 256; c++) {
    t.to[c][0] = static_cast<char>(c);
    t.length[c] = 1;
  }
  for (int c = 'A'; c <= 'Z'; c++) t.to[c][0] = static_cast<char>(c - 'A' + 'a');
  const char accented[] =
      "cueaaaaceeeiiiaae"  // 0x80..0x90: Ç ü é â ä à å ç ê ë è ï î ì Ä Å É
      "  "                 // 0x91, 0x92: æ Æ, below
      "ooouuyou";          // 0x93..0x9A: ô ö ò û ù ÿ Ö Ü
  for (int i = 0; accented[i] != '\0'; i++) t.to[0x80 + i][0] = accented[i];
  const char acute[] = "aiounn";  // 0xA0..0xA5: á í ó ú ñ Ñ
  for (int i = 0; acute[i] != '\0'; i++) t.to[0xA0 + i][0] = acute[i];
  const struct {
    uint8_t c;
    char pair[3];
  } pairs[] = {{0x91, "ae"}, {0x92, "ae"}, {0xE1, "ss"}};
  for (const auto& p : pairs) {
    t.to[p.c][0] = p.pair[0];
    t.to[p.c][1] = p.pair[1];
    t.length[p.c] = 2;
  }
  t.length[static_cast<uint8_t>('?')] = 0;
  return t;
}
constexpr FoldTable kFold = MakeFoldTable();

// The words of a field, folded, each a run in text; a word that folds to
// nothing has length 0.
struct Words {
  int count = 0;
  uint8_t start[128], length[128];
  char text[2 * 255];
};

void PrepareWords(const Text& field, Words& w) {
  w.count = 0;
  int i = 0, at = 0;
  while (i < field.Length()) {
    while (i < field.Length() && field.Data()[i] == ' ') i++;
    if (i == field.Length()) break;
    const int begin = at;
    for (; i < field.Length() && field.Data()[i] != ' '; i++) at += FoldText(field.Data() + i, 1, w.text + at);
    w.start[w.count] = static_cast<uint8_t>(begin);
    w.length[w.count] = static_cast<uint8_t>(at - begin);
    w.count++;
  }
}

bool Contains(const char* hay, int hayLength, const char* needle, int needleLength) {
  const char first = needle[0];
  for (int at = 0; at + needleLength <= hayLength; at++) {
    const void* hit = std::memchr(hay + at, first, static_cast<size_t>(hayLength - needleLength - at + 1));
    if (!hit) return false;
    at = static_cast<int>(static_cast<const char*>(hit) - hay);
    if (std::memcmp(hay + at + 1, needle + 1, static_cast<size_t>(needleLength - 1)) == 0) return true;
  }
  return false;
}

// Every word is in the name; a word that folds to nothing is in none.
bool WordsMatch(const Words& w, const char* folded, int length) {
  for (int k = 0; k < w.count; k++)
    if (w.length[k] == 0 || !Contains(folded, length, w.text + w.start[k], w.length[k])) return false;
  return true;
}
}  // namespace

int FoldText(const char* text, int length, char* out) {
  int n = 0;
  for (int i = 0; i < length; i++) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    out[n] = kFold.to[c][0];
    out[n + 1] = kFold.to[c][1];
    n += kFold.length[c];
  }
  return n;
}

bool NameMatches(const Text& name, const Text& field) {
  char folded[2 * 255];
  const int length = FoldText(name.Data(), name.Length(), folded);
  Words w;
  PrepareWords(field, w);
  return WordsMatch(w, folded, length);
}

void LoadFindTable() {
  long count = IndividualCount();
  if (count > kFindCapacity) count = kFindCapacity;
  if (count < 0) count = 0;
  TableCount = static_cast<int>(count);
  FindRealCount = 0;
  // The parent family waits in the father slot until every name is in.
  for (int n = 0; n < TableCount; n++) {
    ReadIndividual(static_cast<int16_t>(n));
    FindEntry& e = Table[n];
    e.number = CurrentIndividual.number;
    e.father = CurrentIndividual.parentFamily;
    e.name = CurrentIndividual.name;
    e.birth = CurrentIndividual.birthYear;
    e.death = CurrentIndividual.deathYear;
    FoldedLengths[n] = static_cast<uint8_t>(FoldText(e.name.Data(), e.name.Length(), FoldedNames[n]));
    if (e.number != -1) FindRealCount++;
  }
  // A family or husband that the files do not hold, or a husband that is a
  // gap record, leaves the father empty rather than stopping the program.
  const long families = FamilyCount();
  for (int n = 0; n < TableCount; n++) {
    FindEntry& e = Table[n];
    const int16_t family = e.father;
    e.father = -1;
    if (e.number == -1 || family < 0 || family >= families) continue;
    ReadFamily(family);
    const int16_t husband = CurrentFamily.husband;
    if (husband >= 0 && husband < TableCount && Table[husband].number != -1) e.father = husband;
  }
}

int RefilterFind(const Text& field) {
  Words w;
  PrepareWords(field, w);
  int found = 0;
  for (int n = 0; n < TableCount; n++) {
    if (Table[n].number == -1) continue;
    if (WordsMatch(w, FoldedNames[n], FoldedLengths[n])) FindMatches[found++] = static_cast<int16_t>(n);
  }
  FindMatchCount = found;
  return found;
}

namespace {
// Layout at 80 x 25. Inside the list box each row holds: blank, number in
// 5 columns, 2 blanks, name 34, 2, birth 4, 2, death 4, 2, father 21, blank.
constexpr uint8_t kFieldColumn = 10, kFieldRow = 6, kFieldWidth = kNameWidth;
constexpr uint8_t kHeaderRow = 8, kBoxTop = 9, kBoxBottom = 23, kCountRow = 24;
constexpr uint8_t kFirstListRow = kBoxTop + 1;
constexpr int kListRows = kBoxBottom - kBoxTop - 1;  // 13
constexpr int kFatherWidth = 21;
constexpr int kRowWidth = 78;

uint8_t BrowsePage[kPageBytes];  // the browse screen while this one is up

struct FindState {
  Text typed;     // the characters typed, in UTF-8
  Text field;     // typed, converted as the import converts a name
  int highlight;  // index into FindMatches
  int top;        // index of the first row shown
};
FindState State;

void AppendNumber(Text& t, long value, int width) {
  char digits[12];
  int n = 0;
  unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[n++] = '-';
  for (int i = n; i < width; i++) t.Append(' ');
  while (n > 0) t.Append(digits[--n]);
}

void ShowListRow(int row) {
  const int index = State.top + row;
  const uint8_t screenRow = static_cast<uint8_t>(kFirstListRow + row);
  if (index >= FindMatchCount) {
    WriteAt(PadRight("", kRowWidth), StyleNormal, 2, screenRow);
    return;
  }
  const int16_t record = FindMatches[index];
  const FindEntry& e = Table[record];
  Text line = " ";
  AppendNumber(line, record, 5);
  line.Append("  ");
  line.Append(PadRight(e.name, kNameWidth));
  line.Append("  ");
  line.Append(PadRight(e.birth, 4));
  line.Append("  ");
  line.Append(PadRight(e.death, 4));
  line.Append("  ");
  line.Append(PadRight(e.father == -1 ? Text() : Text(Table[e.father].name), kFatherWidth));
  line.Append(' ');
  WriteAt(line, index == State.highlight ? StyleField : StyleNormal, 2, screenRow);
}

void ShowList() {
  for (int row = 0; row < kListRows; row++) ShowListRow(row);
  Text count;
  AppendNumber(count, FindMatchCount, 0);
  count.Append(" of ");
  AppendNumber(count, FindRealCount, 0);
  WriteAt(PadRight(count, 20), StyleNormal, 2, kCountRow);
}

void ShowField() { WriteAt(PadRight(State.field, kFieldWidth), StyleField, kFieldColumn, kFieldRow); }

void DrawFindScreen() {
  ConsoleClear();
  DrawHeading();
  WriteAt("Find =>", StyleNormal, 2, kFieldRow);
  WriteAt("GEDCOM#", StyleFrame, 1, kHeaderRow);
  WriteAt("NAME", StyleFrame, 10, kHeaderRow);
  WriteAt("BIRT", StyleFrame, 46, kHeaderRow);
  WriteAt("DEAT", StyleFrame, 52, kHeaderRow);
  WriteAt("FATHER", StyleFrame, 58, kHeaderRow);
  DrawBox(1, kBoxTop, 80, kBoxBottom, StyleFrame);
  static const LegendKey kLegend[] = {
      {"Enter", "-Pick   "}, {"F4", "-Preview   "}, {"\x18 \x19", "-Move   "}, {"PgUp PgDn", ""}};  // arrows up, down
  WriteLegend(kLegend, 4);
  WriteAt("Esc", StyleKey, 72, 25);
  WriteStyled("-Back", StyleNormal);
}

// Moves the highlight to index (kept within the matches) and the first
// row by scroll, then scrolls as little as keeps the highlight in view.
void MoveTo(int index, int scroll) {
  if (FindMatchCount == 0) return;
  const int lastTop = FindMatchCount > kListRows ? FindMatchCount - kListRows : 0;
  State.highlight = index < 0 ? 0 : index >= FindMatchCount ? FindMatchCount - 1 : index;
  int top = State.top + scroll;
  top = top < 0 ? 0 : top > lastTop ? lastTop : top;
  if (State.highlight < top) top = State.highlight;
  if (State.highlight >= top + kListRows) top = State.highlight - kListRows + 1;
  State.top = top;
}

void Refilter() {
  RefilterFind(State.field);
  State.highlight = 0;
  State.top = 0;
}

// A key that types a character: any but a control (an extended key has
// none, even where its code is that of a code page 437 byte).
bool TypesCharacter() { return ConsoleTypedCharacter >= 32 && ConsoleTypedCharacter != 127; }

// Appends the character of the key just read to the typed text and
// converts the whole of it, so that a script's rules see whole words; false,
// with both unchanged, when the field would grow past its width.
bool TypeCharacter() {
  char bytes[4];
  const uint32_t c = ConsoleTypedCharacter;
  if (c == 0) return false;
  int n = 4;
  if (c < 0x10000) {
    n = Utf8Encode(c, bytes);
  } else {  // beyond what the code page table's encoder needs
    bytes[0] = static_cast<char>(0xF0 | c >> 18);
    bytes[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
  }
  if (State.typed.Length() + n > State.typed.Capacity()) return false;
  Text typed = State.typed;
  typed.Append(bytes, n);
  Text field;
  ConvertLine(kEncodingUtf8, reinterpret_cast<const uint8_t*>(typed.Data()), static_cast<size_t>(typed.Length()),
              field);
  if (field.Length() > kFieldWidth) return false;
  State.typed = typed;
  State.field = field;
  return true;
}

// Takes the last character typed away.
void EraseCharacter() {
  int n = State.typed.Length();
  while (n > 0 && (static_cast<uint8_t>(State.typed.Data()[n - 1]) & 0xC0) == 0x80) n--;
  State.typed.Cut(n > 0 ? n - 1 : 0);
  ConvertLine(kEncodingUtf8, reinterpret_cast<const uint8_t*>(State.typed.Data()),
              static_cast<size_t>(State.typed.Length()), State.field);
}
}  // namespace

bool FindIndividual() {
  SavePage(BrowsePage);
  const IndividualRecord keptIndividual = CurrentIndividual;
  const FamilyRecord keptFamily = CurrentFamily;
  ConsoleClear();
  WriteAt("WAIT . . .", StyleNotice, 35, 13);
  ConsoleShowNow();
  LoadFindTable();
  DrawFindScreen();
  State.typed.Clear();
  State.field.Clear();
  Refilter();
  ShowField();
  ShowList();
  int16_t picked = -1;
  for (;;) {
    ConsoleGotoXY(kFieldColumn + State.field.Length(), kFieldRow);
    const KeyCode k = ReadKeyCode();
    if (k == KeyEsc || k == KeyF10) break;
    if (TypesCharacter() || k == KeyBackspace) {
      if (k == KeyBackspace ? State.typed.Empty() : !TypeCharacter()) {
        Beep();
        continue;
      }
      if (k == KeyBackspace) EraseCharacter();
      Refilter();
      ShowField();
    } else if (k == KeyEnter || k == KeyF4) {
      if (FindMatchCount == 0) {
        Beep();
        continue;
      }
      if (k == KeyEnter) {
        picked = FindMatches[State.highlight];
        break;
      }
      // The preview saves and restores this screen itself.
      const int16_t root = CurrentRecordNo;
      CurrentRecordNo = FindMatches[State.highlight];
      ShowPreview();
      CurrentRecordNo = root;
      continue;
    } else if (k == KeyUp) {
      MoveTo(State.highlight - 1, 0);
    } else if (k == KeyDown) {
      MoveTo(State.highlight + 1, 0);
    } else if (k == KeyPgUp) {
      MoveTo(State.highlight - kListRows, -kListRows);
    } else if (k == KeyPgDn) {
      MoveTo(State.highlight + kListRows, kListRows);
    } else if (k == KeyHome) {
      MoveTo(0, -FindMatchCount);
    } else if (k == KeyEnd) {
      MoveTo(FindMatchCount - 1, FindMatchCount);
    } else {
      continue;
    }
    ShowList();
  }
  // The key that closed this screen, Esc and F10 included, never ends the
  // browse screen.
  LastKey = 32;
  EscPressed = false;
  RestorePage(BrowsePage);
  if (picked == -1) {
    CurrentIndividual = keptIndividual;
    CurrentFamily = keptFamily;
    return false;
  }
  CurrentRecordNo = picked;
  ReadIndividual(picked);
  return true;
}
