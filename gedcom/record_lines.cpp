// The tags of the individual and the family record. An individual
// takes its first "1 NAME", "1 NUMB", "1 FAMC", and the first "2 DATE" and
// "2 PLAC" among the own lines of each event (birth, death, christening,
// residence); a family its "1 NUMB", "1 HUSB", "1 WIFE" and the count of
// its "1 CHIL" lines. The last line of a kind that a record has counts,
// except for the name, the dates and the places.
#include "gedcom/record_lines.h"

#include <cstring>

#include "gedcom/charset.h"
#include "gedcom/lines.h"
#include "gedcom/numbering.h"
#include "gedcom/reducers.h"
#include "store/records.h"

TakenLinks LinksTaken;

namespace {
enum Event { kNoEvent, kBirth, kDeath, kChristening, kResidence };

// The first "1 NAME" and its own lines: the line with the continuations
// joined, and the parts and transliteration that may stand in sub-lines.
// Lines are kept whole, their values from column 8 as the reducers read
// them. One instance, its texts emptied for each name rather than built
// anew: bench/import, 32,000 people, 25.2 ms of processor time (35.0 ms in
// UTF-8) with the texts in each individual's state, 23.4 ms (28.2 ms) so.
struct NameLines {
  bool open = false;         // the name's own lines follow
  bool otherScript = false;  // the name is transliterated
  Text line, given, surname, suffix, latin;
};
NameLines name;

// The "1 FAMC" lines: the first birth family (no "2 PEDI", or "2 PEDI
// birth"), else the last one.
struct ParentLines {
  bool open = false;  // a FAMC's own lines follow
  int16_t family = -1;
  bool birth = false;  // of the open one
  bool found = false;  // a birth family is known
  int16_t birthFamily = -1, last = -1;
  bool any = false;
  size_t line = kNoLine, birthLine = kNoLine, lastLine = kNoLine;  // where each FAMC above starts
};

// What the lines read so far of an individual leave for the next ones.
struct IndividualState {
  bool named = false;
  Event event = kNoEvent;  // the event whose own lines follow
  bool dated = false, placed = false;
  ParentLines parents;
};

// A line as a name takes it (its value from column 8): a tab is a blank,
// "@@" an "@". True when it was transliterated.
bool NameLine(GedcomLine& line, Text& text) {
  bool other = false;
  if (line.plain) {
    text.Assign(reinterpret_cast<const char*>(line.bytes), static_cast<int>(line.n > 255 ? 255 : line.n));
  } else if (std::memchr(line.bytes, '\t', line.n)) {
    // The tabs as blanks in a copy (its first characters are enough): in
    // 16-bit input, the units that are a tab.
    uint8_t bytes[4 * 255 + 8];
    const size_t n = line.n < sizeof bytes ? line.n : sizeof bytes;
    std::memcpy(bytes, line.bytes, n);
    const GedcomEncoding encoding = LinesEncoding();
    const bool wide = encoding == kEncodingUtf16Le || encoding == kEncodingUtf16Be;
    for (size_t i = 0; i < n; i += wide ? 2 : 1) {
      if (!wide && bytes[i] == '\t') bytes[i] = ' ';
      if (wide && i + 1 < n && bytes[i] + bytes[i + 1] == '\t' && (bytes[i] == 0 || bytes[i + 1] == 0))
        bytes[encoding == kEncodingUtf16Le ? i : i + 1] = ' ';
    }
    other = ConvertLine(encoding, bytes, n, text);
  } else {
    other = ConvertLine(LinesEncoding(), line.bytes, line.n, text);
  }
  if (text.Length() > 7 && std::memchr(text.Data() + 7, '@', text.Length() - 7)) {
    int to = 7;
    for (int i = 7; i < text.Length(); i++) {
      if (text.ch[i] == '@' && i + 1 < text.Length() && text.ch[i + 1] == '@') i++;
      text.ch[to++] = text.ch[i];
    }
    text.Cut(to);
  }
  return other;
}

// The value of a kept line, from column 8.
void AppendValue(Text& to, const Text& line) {
  if (line.Length() > 7) to.Append(line.Data() + 7, line.Length() - 7);
}

bool Name(GedcomLine& line, IndividualState& state) {
  if (!state.named) {
    name.open = true;
    name.otherScript = NameLine(line, name.line);
    name.given.Clear();
    name.surname.Clear();
    name.suffix.Clear();
    name.latin.Clear();
  }
  state.named = true;
  return true;
}

// A sub-line of the name: a continuation, a part, a transliteration.
bool NamePart(GedcomLine& line, IndividualState&) {
  if (!name.open) return true;
  static Text part;
  const bool other = NameLine(line, part);
  switch (LineTag(line)) {
    case Tag("2 CONT"): name.line.Append(' '); [[fallthrough]];
    case Tag("2 CONC"): AppendValue(name.line, part); break;
    case Tag("2 GIVN"): name.given = part; break;
    case Tag("2 SURN"): name.surname = part; break;
    case Tag("2 NSFX"): name.suffix = part; break;
    default:  // TRAN, ROMN: the first one in Latin letters
      if (!other && name.latin.Empty()) name.latin = part;
  }
  return true;
}

// The name from its lines: the Latin transliteration the file offers for
// a name in another script; the surname and given name of the sub-lines
// when the value has no "/"; the suffix of "2 NSFX" when it has none.
// Called once the open name's lines end.
void FinishName() {
  name.open = false;
  const Text& chosen = name.otherScript && !name.latin.Empty() ? name.latin : name.line;
  if (name.surname.Empty() && name.suffix.Empty()) {
    ReduceName(chosen.Data(), chosen.Length(), CurrentIndividual.name);
    return;
  }
  Text value;
  AppendValue(value, chosen);
  const char* slash = static_cast<const char*>(std::memchr(value.Data(), '/', value.Length()));
  if (!slash && !name.surname.Empty()) {
    Text built;
    if (name.given.Empty())
      built = value;
    else
      AppendValue(built, name.given);
    while (!built.Empty() && built.At(built.Length()) == ' ') built.Cut(built.Length() - 1);
    if (!built.Empty()) built.Append(' ');
    built.Append('/');
    AppendValue(built, name.surname);
    built.Append('/');
    value = built;
    slash = static_cast<const char*>(std::memchr(value.Data(), '/', value.Length()));
  }
  if (!name.suffix.Empty()) {
    const char* end = value.Data() + value.Length();
    const char* second = slash ? static_cast<const char*>(std::memchr(slash + 1, '/', end - slash - 1)) : nullptr;
    bool hasSuffix = false;
    for (const char* p = second ? second + 1 : end; p < end; p++) hasSuffix |= *p != ' ';
    if (!hasSuffix) {
      if (slash && !second) value.Append('/');
      while (!value.Empty() && value.At(value.Length()) == ' ') value.Cut(value.Length() - 1);
      value.Append(' ');
      AppendValue(value, name.suffix);
    }
  }
  Text line = "1 NAME ";
  line.Append(value);
  ReduceName(line.Data(), line.Length(), CurrentIndividual.name);
}

bool IndividualNumber(GedcomLine& line, IndividualState&) {
  LineChars text = LineText(line);
  return ParseNumbValue(text.ch, text.len, CurrentIndividual.number);
}

bool StartEvent(Event event, IndividualState& state) {
  state.event = event;
  return true;
}

// "@VOID@" names no record: a FAMC, HUSB, WIFE or CHIL line with it is as
// if it were not there.
bool IsVoid(GedcomLine& line) {
  LineChars text = LineText(line);
  int end = text.len;
  while (end > 7 && text.ch[end - 1] == ' ') end--;
  return end == 13 && std::memcmp(text.ch + 7, "@VOID@", 6) == 0;
}

// Ends the lines of the FAMC before: a birth family unless its PEDI said
// otherwise.
void FinishParentFamily(ParentLines& parents) {
  if (!parents.open) return;
  parents.open = false;
  if (parents.birth && !parents.found) {
    parents.found = true;
    parents.birthFamily = parents.family;
    parents.birthLine = parents.line;
  }
}

bool ParentFamily(GedcomLine& line, IndividualState& state) {
  if (IsVoid(line)) return true;
  ParentLines& parents = state.parents;
  parents.open = true;
  parents.family = parents.last = ReferencedFamily(line);
  parents.line = parents.lastLine = line.start;
  parents.birth = true;
  parents.any = true;
  return true;
}

bool Pedigree(GedcomLine& line, IndividualState& state) {
  if (!state.parents.open) return true;
  LineChars text = LineText(line);
  int from = 7, to = text.len;
  while (from < to && text.ch[from] == ' ') from++;
  while (to > from && text.ch[to - 1] == ' ') to--;
  bool birth = to - from == 5;
  for (int i = 0; birth && i < 5; i++) birth = (text.ch[from + i] | 0x20) == "birth"[i];
  state.parents.birth = birth;
  return true;
}

// The year and the place of a birth, a death or a christening.
FixedString<4>& YearOf(Event event) {
  IndividualRecord& r = CurrentIndividual;
  return event == kBirth ? r.birthYear : event == kDeath ? r.deathYear : r.christeningYear;
}
FixedString<33>& PlaceOf(Event event) {
  IndividualRecord& r = CurrentIndividual;
  return event == kBirth ? r.birthPlace : event == kDeath ? r.deathPlace : r.christeningPlace;
}

// An event's first date; a residence has none.
bool Date(GedcomLine& line, IndividualState& state) {
  if (state.dated || state.event == kNoEvent || state.event == kResidence) return true;
  LineChars text = LineText(line);
  ReduceDate(text.ch, text.len, YearOf(state.event));
  state.dated = true;
  return true;
}

// An event's first place; a residence keeps it in its own form.
bool Place(GedcomLine& line, IndividualState& state) {
  if (state.placed || state.event == kNoEvent) return true;
  LineChars text = LineText(line);
  if (state.event == kResidence)
    ReduceResidence(text.ch, text.len, CurrentIndividual.residencePlace);
  else
    ReducePlace(text.ch, text.len, PlaceOf(state.event));
  state.placed = true;
  return true;
}

// The line's field, by its tag; true for a tag that gives none.
bool IndividualLine(GedcomLine& line, IndividualState& state) {
  switch (LineTag(line)) {
    case Tag("1 NAME"): return Name(line, state);
    case Tag("1 NUMB"): return IndividualNumber(line, state);
    case Tag("1 BIRT"): return StartEvent(kBirth, state);
    case Tag("1 DEAT"): return StartEvent(kDeath, state);
    case Tag("1 CHR "): return StartEvent(kChristening, state);
    case Tag("1 RESI"): return StartEvent(kResidence, state);
    case Tag("1 FAMC"): return ParentFamily(line, state);
    case Tag("2 DATE"): return Date(line, state);
    case Tag("2 PLAC"): return Place(line, state);
    case Tag("2 PEDI"): return Pedigree(line, state);
    case Tag("2 CONC"):
    case Tag("2 CONT"):
    case Tag("2 GIVN"):
    case Tag("2 SURN"):
    case Tag("2 NSFX"):
    case Tag("2 TRAN"):
    case Tag("2 ROMN"): return NamePart(line, state);
    default: return true;
  }
}

bool FamilyNumber(GedcomLine& line) {
  LineChars text = LineText(line);
  return ParseNumbValue(text.ch, text.len, CurrentFamily.number);
}

bool Husband(GedcomLine& line) {
  const bool none = IsVoid(line);
  CurrentFamily.husband = none ? -1 : ReferencedIndividual(line);
  LinksTaken.husband = none ? kNoLine : line.start;
  return true;
}

bool Wife(GedcomLine& line) {
  const bool none = IsVoid(line);
  CurrentFamily.wife = none ? -1 : ReferencedIndividual(line);
  LinksTaken.wife = none ? kNoLine : line.start;
  return true;
}

bool Child(GedcomLine& line) {
  if (!IsVoid(line)) CurrentFamily.childCount = static_cast<uint8_t>(CurrentFamily.childCount + 1);
  return true;
}

bool FamilyLine(GedcomLine& line) {
  switch (LineTag(line)) {
    case Tag("1 NUMB"): return FamilyNumber(line);
    case Tag("1 HUSB"): return Husband(line);
    case Tag("1 WIFE"): return Wife(line);
    case Tag("1 CHIL"): return Child(line);
    default: return true;
  }
}

}  // namespace

bool ReadIndividualLines(size_t offset) {
  GedcomLine line;
  IndividualState state;
  EnterRecord(offset);
  while (NextLineOfRecord(line)) {
    // A line of level 1 ends the event, the name or the FAMC before it;
    // only levels 1 and 2 give fields.
    if (line.level == 1) {
      state.event = kNoEvent;
      state.dated = state.placed = false;
      if (name.open) FinishName();
      FinishParentFamily(state.parents);
    }
    if ((line.level == 1 || line.level == 2) && !IndividualLine(line, state)) return false;
  }
  if (name.open) FinishName();
  FinishParentFamily(state.parents);
  const ParentLines& parents = state.parents;
  if (parents.any) CurrentIndividual.parentFamily = parents.found ? parents.birthFamily : parents.last;
  LinksTaken.parentFamily = !parents.any ? kNoLine : parents.found ? parents.birthLine : parents.lastLine;
  return true;
}

bool ReadFamilyLines(size_t offset) {
  LinksTaken.husband = LinksTaken.wife = kNoLine;
  GedcomLine line;
  EnterRecord(offset);
  while (NextLineOfRecord(line)) {
    if (!FamilyLine(line)) return false;
  }
  return true;
}
