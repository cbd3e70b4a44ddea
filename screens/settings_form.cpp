// The settings form: heading, prompts, the two printer-code boxes and the
// key legend; the current values; and the field loop over the 19 fields,
// which edits RunSettings in place until F1, F10 or Esc. The rebuild answer
// turns to Y with every new GEDCOM name, and the user may set it back; a
// name typed on beyond its field is said, and the field asked again.
#include "screens/settings_form.h"

#include <cstdio>

#include "kit/editor.h"
#include "kit/keys.h"
#include "kit/padding.h"
#include "kit/screen_text.h"
#include "run/generations.h"
#include "run/settings.h"
#include "screens/heading.h"

namespace {
struct PromptLine {
  uint8_t row;
  const char* text;
};

// Their leading blanks put every "=>" of rows 6 to 10 on columns 41 and 42
// and every "=>" of rows 15 to 17 on columns 35 and 36.
const PromptLine kPrompts[] = {
    {6, "Number of generations to print =>      (6, 9, 10, 11 or 12)"},
    {7, "            Print Page Number  =>      (A, 1, 2, 3, 4)"},
    {8, "              GEDCOM file name =>"},
    {9, "          Write output to file =>              (blank for PRN)"},
    {13, "                                ON       OFF"},
    {15, "   Compressed Print Code =>"},
    {16, "15/216 inch Line Spacing =>"},
    {17, "             Superscript =>"},
};
const char kRebuildPrompt[] = "           Rebuild data files  =>      (Y/N)";
constexpr uint8_t kPromptColumn = 10;
constexpr uint8_t kValueColumn = 44;

// One code byte field: which string, which byte, where.
struct CodeField {
  PrinterCodeIndex code;
  uint8_t byte;  // 1-based
  uint8_t column;
  uint8_t row;
};

// Fields 6 to 19 in their order of visit: every on-code byte, then every
// off-code byte.
const CodeField kCodeFields[14] = {
    {kCompressedOn, 1, 39, 15},   {kCompressedOn, 2, 42, 15},   {kSpacingOn, 1, 39, 16},
    {kSpacingOn, 2, 42, 16},      {kSpacingOn, 3, 45, 16},      {kSuperscriptOn, 1, 39, 17},
    {kSuperscriptOn, 2, 42, 17},  {kSuperscriptOn, 3, 45, 17},  {kCompressedOff, 1, 50, 15},
    {kCompressedOff, 2, 53, 15},  {kSpacingOff, 1, 50, 16},     {kSpacingOff, 2, 53, 16},
    {kSuperscriptOff, 1, 50, 17}, {kSuperscriptOff, 2, 53, 17},
};

// The code pairs by row, for ShowSettings.
struct CodeRow {
  PrinterCodeIndex on, off;
  uint8_t row;
};
const CodeRow kCodeRows[3] = {
    {kCompressedOn, kCompressedOff, 15},
    {kSpacingOn, kSpacingOff, 16},
    {kSuperscriptOn, kSuperscriptOff, 17},
};

void ShowCode(const PrinterCode& code, uint8_t column, uint8_t row) {
  ConsoleGotoXY(column, row);
  for (int i = 1; i <= code.Length(); i++) ConsoleWriteNumber(static_cast<uint8_t>(code.At(i)), i == 1 ? 2 : 3);
}

CharacterSet PageChoices() {
  CharacterSet set;
  for (char c : {'A', '1', '2', '3', '4'}) set.set(static_cast<uint8_t>(c));
  return set;
}

// Field 1: asked again until the count is one the chart has; F10 and Esc
// leave at once whatever it holds. True when the form ends here.
bool EditGenerationCount() {
  for (;;) {
    RunSettings.generationCount = AskByte(static_cast<uint8_t>(RunSettings.generationCount), kValueColumn, 6, 2);
    if (EndKeyPressed()) return true;
    if (!IsGenerationCount(RunSettings.generationCount)) continue;
    return LastKey == KeyF1;
  }
}

// The rebuild question is on the form (both record files were found) and
// not yet answered Y: until then its answer follows the GEDCOM input, Y
// for a name or piped input, and the field is visited on every pass.
bool rebuildOpen = false;

void ShowRebuildAnswer() { WriteAt(RunSettings.rebuild ? "Y" : "N", StyleNormal, kValueColumn, 10); }

// A GEDCOM input names the tree to read: the record files of another one
// are not to be taken for it without a word.
void FollowGedcomInput() {
  if (!rebuildOpen) return;
  RunSettings.rebuild = !RunSettings.gedcomName.Empty() || RunSettings.gedcomPiped;
  ShowRebuildAnswer();
}

// A name typed on beyond its field is said on row 11, which the form
// leaves empty, and the field is edited again; leaving it with nothing
// lost clears the row. F10 and Esc leave the form whatever the name.
constexpr uint8_t kNoticeRow = 11;
constexpr int kNoticeWidth = 71;
bool noticeShown = false;

void SayTooLong(const char* text) {
  WriteAt(PadRight(text, kNoticeWidth), StyleError, kPromptColumn, kNoticeRow);
  noticeShown = true;
}

void ClearNotice() {
  if (noticeShown) WriteAt(PadRight("", kNoticeWidth), StyleNormal, kPromptColumn, kNoticeRow);
  noticeShown = false;
}

void EditGedcomName() {
  const FixedString<12> before = RunSettings.gedcomName;
  for (;;) {
    FixedString<12> name = EditField(RunSettings.gedcomName, kEditCapitals, kValueColumn, 8, 12);
    if (!name.Empty() && name.Find('.') == 0) name.Append(".GED");  // cut to 12 as it goes
    RunSettings.gedcomName = name;
    WriteAt(name, StyleNormal, kValueColumn, 8);
    if (EndKeyPressed()) return;
    if (FieldOverflow().Empty()) break;
    SayTooLong("Name too long for the field: start wallchart with it, see --help");
  }
  ClearNotice();
  if (!(RunSettings.gedcomName == before)) FollowGedcomInput();
}

// The output name loses its ending (".PDF", ".PNG", ...) when the typing
// went on past the field after a full stop.
void EditOutputName() {
  for (;;) {
    RunSettings.outputName = EditField(RunSettings.outputName, kEditCapitals, kValueColumn, 9, 12);
    if (EndKeyPressed()) return;
    Text typed = RunSettings.outputName;
    typed.Append(FieldOverflow());
    int dot = typed.Length();
    while (dot > 0 && typed.Data()[dot - 1] != '.') dot--;
    if (FieldOverflow().Empty() || dot == 0) break;
    int ending = typed.Length() - dot + 1;
    char line[kNoticeWidth + 1];
    std::snprintf(line, sizeof line, "Too long: the ending %.*s is cut; start wallchart -o FILE, see --help",
                  ending < 6 ? ending : 6, typed.Data() + dot - 1);
    SayTooLong(line);
  }
  ClearNotice();
}

void EditRebuildAnswer() {
  if (!rebuildOpen) return;
  RunSettings.rebuild = AskYesNo(RunSettings.rebuild, kValueColumn, 10);
  if (RunSettings.rebuild) rebuildOpen = false;  // asked no more
}
}  // namespace

void DrawSettingsForm() {
  rebuildOpen = !RunSettings.rebuild;
  ConsoleClear();
  DrawHeading();
  for (const PromptLine& p : kPrompts) {
    WriteAt(p.text, StyleFrame, kPromptColumn, p.row);
    if (p.row == 9 && rebuildOpen) WriteAt(kRebuildPrompt, StyleFrame, kPromptColumn, 10);
  }
  DrawBox(38, 14, 47, 18, StyleFrame);
  DrawBox(49, 14, 56, 18, StyleFrame);
  WriteAt("F1", StyleKey, 1, 25);
  ConsoleWrite("-Continue");
  ShowExitKey();
}

void ShowSettings() {
  WriteNumberAt(RunSettings.generationCount, 2, StyleNormal, kValueColumn, 6);
  ConsoleGotoXY(kValueColumn, 7);
  ConsoleWriteChar(static_cast<uint8_t>(RunSettings.pageChoice));
  WriteAt(RunSettings.gedcomName, StyleNormal, kValueColumn, 8);
  WriteAt(RunSettings.outputName, StyleNormal, kValueColumn, 9);
  FollowGedcomInput();
  for (const CodeRow& r : kCodeRows) {
    ShowCode(RunSettings.codes[r.on], 39, r.row);
    ShowCode(RunSettings.codes[r.off], 50, r.row);
  }
}

void EditSettings() {
  static const CharacterSet kPageChoices = PageChoices();
  for (;;) {
    if (EditGenerationCount()) return;

    RunSettings.pageChoice = AskChoice(RunSettings.pageChoice, kPageChoices, kValueColumn, 7);
    if (StopKeyPressed()) return;

    EditGedcomName();
    if (StopKeyPressed()) return;

    EditOutputName();
    if (StopKeyPressed()) return;

    EditRebuildAnswer();
    if (StopKeyPressed()) return;

    // Each byte is overwritten in place: a code never changes its length.
    for (const CodeField& f : kCodeFields) {
      PrinterCode& code = RunSettings.codes[f.code];
      int16_t byte = AskNumber(static_cast<uint8_t>(code.At(f.byte)), f.column, f.row, 2, 0, 99);
      code.Set(f.byte, static_cast<char>(static_cast<uint8_t>(byte)));
      if (StopKeyPressed()) return;
    }
  }
}
