// Preview of three generations: the ancestor table filled for
// CurrentRecordNo, seven cells drawn from it, six connectors, one key.
#include "screens/preview.h"

#include "kit/keys.h"
#include "kit/screen_text.h"
#include "pedigree/ancestors.h"
#include "screens/browse.h"
#include "store/records.h"

namespace {
struct CellPlace {
  uint8_t nameColumn, nameRow, numberColumn, numberRow;
};
// By ahnentafel number 1 to 7: the root, father, mother, then the four
// grandparents, whose numbers stand over the right end of their boxes.
const CellPlace kCells[7] = {
    {2, 13, 2, 11}, {23, 6, 23, 4},   {23, 20, 23, 18}, {44, 3, 76, 1},
    {44, 9, 76, 7}, {44, 17, 76, 15}, {44, 23, 76, 21},
};

struct Connector {
  uint8_t column, firstRow, lastRow;     // the vertical run
  uint8_t firstColumn, lastColumn, row;  // the horizontal run
  char corner;                           // at (column, row)
};
const Connector kConnectors[6] = {
    {12, 6, 11, 12, 21, 6, '\xDA'}, {12, 15, 20, 12, 21, 20, '\xC0'}, {34, 3, 4, 34, 42, 3, '\xDA'},
    {34, 8, 9, 34, 42, 9, '\xC0'},  {34, 17, 18, 34, 42, 17, '\xDA'}, {34, 22, 23, 34, 42, 23, '\xC0'},
};

void ShowPreviewCell(uint8_t ahnentafel, uint8_t nameColumn, uint8_t nameRow, uint8_t numberColumn, uint8_t numberRow) {
  IndividualRecord& r = CurrentIndividual;
  if (AncestorTable[ahnentafel] == -1) {
    r.name.Clear();  // the other fields keep what the last read left
  } else {
    ReadIndividual(AncestorTable[ahnentafel]);
  }
  DrawBox(static_cast<uint8_t>(nameColumn - 1), static_cast<uint8_t>(nameRow - 1),
          static_cast<uint8_t>(nameColumn + 36), static_cast<uint8_t>(nameRow + 1), StyleNormal);
  WriteAt(r.name, StyleNormal, nameColumn, nameRow);
  if (!r.name.Empty() && !(r.name == "UNKNOWN")) {
    WriteNumberAt(r.number, 4, StyleNormal, numberColumn, numberRow);
  }
}
}  // namespace

void ShowPreview() {
  SaveScreen();
  ConsoleClear();
  ShowWaitNotice();
  ConsoleShowNow();
  // A broken family reference ends the program inside the walk, its
  // message right after the notice.
  ClearAncestorTable();
  FillAncestors(CurrentRecordNo, 1);
  ConsoleClear();
  for (uint8_t k = 1; k <= 7; k++) {
    const CellPlace& p = kCells[k - 1];
    ShowPreviewCell(k, p.nameColumn, p.nameRow, p.numberColumn, p.numberRow);
  }
  for (const Connector& c : kConnectors) {
    DrawVerticalRun(c.column, c.firstRow, c.lastRow, StyleNormal);
    DrawHorizontalRun(c.firstColumn, c.lastColumn, c.row, StyleNormal);
    const char corner[2] = {c.corner, '\0'};
    WriteAt(corner, StyleNormal, c.column, c.row);
  }
  WaitAnyKey();
  // Whatever key closed the preview, Esc and F10 included, the browse
  // screen goes on.
  LastKey = kNoKey;
  EscPressed = false;
  RestoreScreen();
  ReadIndividual(CurrentRecordNo);
}
