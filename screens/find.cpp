// Find by name: the find list that both find screens share (the typed
// words and their matching rule, the row layout, the field, a list of 13
// rows that scrolls to keep the highlighted match in view, the count and
// the keys), and the find screen of the record files: the table loaded once
// per opening, names folded at load time, a refilter over the whole table
// after every key.
#include "screens/find.h"

#include <cstring>

#include "gedcom/charset.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/padding.h"
#include "kit/screen_text.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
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

}  // namespace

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

namespace {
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

}  // namespace

bool WordsMatch(const Words& w, const char* folded, int length) {
  for (int k = 0; k < w.count; k++)
    if (w.length[k] == 0 || !Contains(folded, length, w.text + w.start[k], w.length[k])) return false;
  return true;
}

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
// 5 columns, 2 blanks, name 34, 2, birth 4, 2, death 4, 2, last column 21,
// blank.
constexpr uint8_t kFieldColumn = 10, kFieldRow = 6, kFieldWidth = kNameWidth;
constexpr uint8_t kHeaderRow = 8, kBoxTop = 9, kBoxBottom = 23, kCountRow = 24;
constexpr uint8_t kFirstListRow = kBoxTop + 1;
constexpr int kListRows = kBoxBottom - kBoxTop - 1;  // 13
constexpr int kLastWidth = 21;
constexpr int kRowWidth = 78;

uint8_t BrowsePage[kPageBytes];  // the browse screen while this one is up

struct FindState {
  const FindList* list;
  Text typed;      // the characters typed, in UTF-8
  Text field;      // typed, converted as the import converts a name
  long highlight;  // index of the highlighted match
  long top;        // index of the first row shown
  long matches;
};
FindState State;

void ShowListRow(int row) {
  const long index = State.top + row;
  const uint8_t screenRow = static_cast<uint8_t>(kFirstListRow + row);
  if (index >= State.matches) {
    WriteAt(PadRight("", kRowWidth), StyleNormal, 2, screenRow);
    return;
  }
  FindRow shown;
  State.list->row(index, shown);
  Text line = " ";
  line.Append(PadRight(shown.number, 5));
  line.Append("  ");
  line.Append(PadRight(shown.name, kNameWidth));
  line.Append("  ");
  line.Append(PadRight(shown.birth, 4));
  line.Append("  ");
  line.Append(PadRight(shown.death, 4));
  line.Append("  ");
  line.Append(PadRight(shown.last, kLastWidth));
  line.Append(' ');
  WriteAt(line, index == State.highlight ? StyleField : StyleNormal, 2, screenRow);
}

void ShowList() {
  for (int row = 0; row < kListRows; row++) ShowListRow(row);
  char matches[32], total[32];
  GroupedNumber(State.matches, matches, sizeof matches);
  GroupedNumber(State.list->total, total, sizeof total);
  Text count = matches;
  count.Append(" of ");
  count.Append(total);
  // Wide enough for any count of matches of the total.
  const size_t width = 2 * std::strlen(total) + 4;
  WriteAt(PadRight(count, static_cast<uint8_t>(width > 20 ? width : 20)), StyleNormal, 2, kCountRow);
}

void ShowField() { WriteAt(PadRight(State.field, kFieldWidth), StyleField, kFieldColumn, kFieldRow); }

void DrawFindScreen(const FindList& list) {
  ConsoleClear();
  DrawHeading();
  WriteAt("Find =>", StyleNormal, 2, kFieldRow);
  if (!list.note.Empty()) WriteAt(list.note, StyleNormal, 2, kFieldRow - 1);
  if (!list.prompt.Empty()) WriteAt(list.prompt, StyleFrame, kFieldColumn + kFieldWidth + 3, kFieldRow);
  WriteAt(list.numberHeader, StyleFrame, 1, kHeaderRow);
  WriteAt("NAME", StyleFrame, 10, kHeaderRow);
  WriteAt("BIRT", StyleFrame, 46, kHeaderRow);
  WriteAt("DEAT", StyleFrame, 52, kHeaderRow);
  WriteAt(list.lastHeader, StyleFrame, 58, kHeaderRow);
  DrawBox(1, kBoxTop, 80, kBoxBottom, StyleFrame);
  if (list.preview) {
    static const LegendKey kLegend[] = {
        {"Enter", "-Pick   "}, {"F4", "-Preview   "}, {"\x18 \x19", "-Move   "}, {"PgUp PgDn", ""}};  // arrows up, down
    WriteLegend(kLegend, 4);
    WriteAt("Esc", StyleKey, 72, 25);
    WriteStyled("-Back", StyleNormal);
  } else {
    static const LegendKey kLegend[] = {{"Enter", "-Pick   "}, {"\x18 \x19", "-Move   "}, {"PgUp PgDn", ""}};
    WriteLegend(kLegend, 3);
    ShowExitKey();
  }
}

// Moves the highlight to index (kept within the matches) and the first
// row by scroll, then scrolls as little as keeps the highlight in view.
void MoveTo(long index, long scroll) {
  if (State.matches == 0) return;
  const long lastTop = State.matches > kListRows ? State.matches - kListRows : 0;
  State.highlight = index < 0 ? 0 : index >= State.matches ? State.matches - 1 : index;
  long top = State.top + scroll;
  top = top < 0 ? 0 : top > lastTop ? lastTop : top;
  if (State.highlight < top) top = State.highlight;
  if (State.highlight >= top + kListRows) top = State.highlight - kListRows + 1;
  State.top = top;
}

void Refilter() {
  State.matches = State.list->refilter(State.field);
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

long RunFindList(const FindList& list) {
  State.list = &list;
  DrawFindScreen(list);
  State.typed.Clear();
  State.field.Clear();
  Refilter();
  ShowField();
  ShowList();
  for (;;) {
    ConsoleGotoXY(kFieldColumn + State.field.Length(), kFieldRow);
    const KeyCode k = ReadKeyCode();
    if (k == KeyEsc || k == KeyF10) {
      LastKey = k;
      return -1;
    }
    if (TypesCharacter() || k == KeyBackspace) {
      if (k == KeyBackspace ? State.typed.Empty() : !TypeCharacter()) {
        Beep();
        continue;
      }
      if (k == KeyBackspace) EraseCharacter();
      Refilter();
      ShowField();
    } else if (k == KeyEnter || (k == KeyF4 && list.preview)) {
      if (State.matches == 0) {
        Beep();
        continue;
      }
      if (k == KeyEnter) return State.highlight;
      // The preview saves and restores this screen itself.
      list.preview(State.highlight);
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
      MoveTo(0, -State.matches);
    } else if (k == KeyEnd) {
      MoveTo(State.matches - 1, State.matches);
    } else {
      continue;
    }
    ShowList();
  }
}

namespace {
// The record files' find list: a match is an index into FindMatches.
long RecordRefilter(const Text& field) { return RefilterFind(field); }

void RecordRow(long match, FindRow& row) {
  const int16_t record = FindMatches[match];
  const FindEntry& e = Table[record];
  row.number = RightAligned(record, 5);
  row.name = e.name;
  row.birth = e.birth;
  row.death = e.death;
  row.last = e.father == -1 ? Text() : Text(Table[e.father].name);
}

void RecordPreview(long match) {
  const int16_t root = CurrentRecordNo;
  CurrentRecordNo = FindMatches[match];
  ShowPreview();
  CurrentRecordNo = root;
}
}  // namespace

bool FindIndividual() {
  SavePage(BrowsePage);
  const IndividualRecord keptIndividual = CurrentIndividual;
  const FamilyRecord keptFamily = CurrentFamily;
  ConsoleClear();
  ShowWaitNotice();
  ConsoleShowNow();
  LoadFindTable();
  FindList list;
  list.numberHeader = "GEDCOM#";
  list.lastHeader = "FATHER";
  list.total = FindRealCount;
  list.refilter = RecordRefilter;
  list.row = RecordRow;
  list.preview = RecordPreview;
  const long match = RunFindList(list);
  const int16_t picked = match < 0 ? -1 : FindMatches[match];
  // The key that closed this screen, Esc and F10 included, never ends the
  // browse screen.
  LastKey = kNoKey;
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
