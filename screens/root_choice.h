// The choice of whose ancestors to keep from a GEDCOM file that holds more
// people than the record files can number: the find list over every person
// of the file (cross-reference, name, years), the count of them all and
// why the choice is asked for. Enter picks; Esc and F10 leave as F10 does
// everywhere, and the flow then ends the run.
#pragma once
#include "platform/fixed_string.h"

// The people of the file, by their index in file order: how many, the
// name of one for the matching (read once for each at the start), and what
// a row shows of one.
struct FilePeople {
  long count = 0;
  void (*name)(long person, FixedString<34>& name) = nullptr;
  void (*row)(long person, FixedString<34>& name, FixedString<4>& birth, FixedString<4>& death, Text& xref) = nullptr;
};

// Runs the screen over people; the index of the person picked, or -1 when
// the user left (LastKey and EscPressed as the key left them). limit is
// what the record files hold, for the line that says why. The table of
// folded names takes memory once, sized from the count.
long ChooseRoot(const FilePeople& people, long limit);
