// The tags of the individual and the family record. An individual
// takes its first "1 NAME", "1 NUMB", "1 FAMC", and the first "2 DATE" and
// "2 PLAC" among the own lines of each event (birth, death, christening,
// residence); a family its "1 NUMB", "1 HUSB", "1 WIFE" and the count of
// its "1 CHIL" lines. The last line of a kind that a record has counts,
// except for the name, the dates and the places.
#include "gedcom/record_lines.h"

#include "gedcom/lines.h"
#include "gedcom/numbering.h"
#include "gedcom/reducers.h"
#include "store/records.h"

namespace {
enum Event { kNoEvent, kBirth, kDeath, kChristening, kResidence };

// What the lines read so far of an individual leave for the next ones.
struct IndividualState {
  bool named = false;
  Event event = kNoEvent;  // the event whose own lines follow
  bool dated = false, placed = false;
};

bool Name(GedcomLine& line, IndividualState& state) {
  if (!state.named) {
    LineChars text = LineText(line);
    ReduceName(text.ch, text.len, CurrentIndividual.name);
  }
  state.named = true;
  return true;
}

bool IndividualNumber(GedcomLine& line, IndividualState&) {
  LineChars text = LineText(line);
  return ParseNumbValue(text.ch, text.len, CurrentIndividual.number);
}

bool StartEvent(Event event, IndividualState& state) {
  state.event = event;
  return true;
}

bool ParentFamily(GedcomLine& line, IndividualState&) {
  CurrentIndividual.parentFamily = ReferencedFamily(line);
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
    default: return true;
  }
}

bool FamilyNumber(GedcomLine& line) {
  LineChars text = LineText(line);
  return ParseNumbValue(text.ch, text.len, CurrentFamily.number);
}

bool Husband(GedcomLine& line) {
  CurrentFamily.husband = ReferencedIndividual(line);
  return true;
}

bool Wife(GedcomLine& line) {
  CurrentFamily.wife = ReferencedIndividual(line);
  return true;
}

bool Child(GedcomLine&) {
  CurrentFamily.childCount = static_cast<uint8_t>(CurrentFamily.childCount + 1);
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

// Goes past the header line of the record at offset.
void EnterRecord(size_t offset, GedcomLine& line) {
  SeekLine(offset);
  NextLine(line);
}
}  // namespace

bool ReadIndividualLines(size_t offset) {
  GedcomLine line;
  IndividualState state;
  EnterRecord(offset, line);
  while (NextLine(line) && line.level != 0) {
    // A line of level 1 ends the event before it; only levels 1 and 2 give fields.
    if (line.level == 1) state = {state.named, kNoEvent, false, false};
    if ((line.level == 1 || line.level == 2) && !IndividualLine(line, state)) return false;
  }
  return true;
}

bool ReadFamilyLines(size_t offset) {
  GedcomLine line;
  EnterRecord(offset, line);
  while (NextLine(line) && line.level != 0) {
    if (!FamilyLine(line)) return false;
  }
  return true;
}
