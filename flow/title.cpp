// Title screen: heading box, chart sizes table, notice block, exit legend.
#include "flow/title.h"

#include <cstdio>

#include "kit/screen_text.h"
#include "run/generations.h"
#include "screens/heading.h"

namespace {
// Six lines, matched by the loop bound in DrawTitleScreen. The first is shorter because it shares
// its row with the NOTICE label.
const char* const kNoticeBlock[6] = {
    " :  You may copy this program and give it away freely, as long ",
    "as the program and this notice stay together and unchanged, and no charge  ",
    "is made beyond the cost of copying. Changed copies must say so plainly.    ",
    "The program is offered as it is, without warranty of any kind.  The authors  ",
    "accept no responsibility for any loss or damage that comes from its use, or  ",
    "from misuse.",
};

// The chart sizes: a row per generation count, its width in pages being
// its strip count; the length column is given as it is printed.
const char kSizeHeading[] = "    # generations     width (pages)        length         ";
// Kept in the order of kGenerationCounts: row i of the table joins both arrays by index, so a
// change to one needs the same change in the other.
const char* const kSizeLengths[kGenerationCountTotal] = {
    "                 2 page  -  2 ft ",  "                 2 pages -  2 ft ", "                 4 pages -  4 ft ",
    "                 7 pages -  6.5 ft", "                13 pages - 12 ft ",
};
constexpr uint8_t kSizeHeadingRow = 9;
constexpr uint8_t kSizeFirstRow = 11;

void DrawSizeTable() {
  WriteAt(kSizeHeading, StyleNormal, 3, kSizeHeadingRow);
  for (int i = 0; i < kGenerationCountTotal; i++) {
    char row[80];
    // The two numbers are right-aligned to end at characters 12 and 25, which are screen columns
    // 14 and 27 as the row starts in column 3.
    std::snprintf(row, sizeof row, "%12d%13d%s", kGenerationCounts[i], StripCount(kGenerationCounts[i]),
                  kSizeLengths[i]);
    WriteAt(row, StyleNormal, 3, static_cast<uint8_t>(kSizeFirstRow + i));
  }
}
}  // namespace

// Only draws; RunProgram waits for the key afterwards.
void DrawTitleScreen() {
  DrawHeading();
  DrawBox(1, 5, 80, 17, StyleFrame);
  WriteAt("This program will print a 6, 9,10, 11 or 12 generation pedigree chart. ", StyleNormal, 3, 6);
  WriteAt("Input is from a GEDCOM file.  Output is to 8 1/2\" X 11\" paper.", StyleNormal, 3, 7);
  DrawBox(1, 5, 80, 24, StyleFrame);
  DrawSizeTable();
  // The label's eight characters fill columns 3 to 10, so the first notice line starts in column
  // 11. The other five return to column 3 in rows 19 to 23, above the frame's bottom edge in row
  // 24.
  WriteAt(" NOTICE ", StyleField, 3, 18);
  WriteAt(kNoticeBlock[0], StyleNormal, 11, 18);
  for (int i = 1; i < 6; i++) WriteAt(kNoticeBlock[i], StyleNormal, 3, static_cast<uint8_t>(18 + i));
  ShowExitKey();
}
