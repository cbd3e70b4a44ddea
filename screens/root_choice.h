// The choice of whose ancestors to keep from a GEDCOM file that holds more
// people than the record files can number: the find list over every person
// of the file (cross-reference, name, years), the count of them all and
// why the choice is asked for. Enter picks; Esc and F10 leave as F10 does
// everywhere, and the flow then ends the run.
#pragma once
#include "gedcom/large_file.h"

// Runs the screen over people (each name read once, at the start); the index of the person picked, or -1 when
// the user left (LastKey and EscPressed as the key left them). limit is
// what the record files hold, for the line that says why. The table of
// folded names takes memory once, sized from the count.
long ChooseRoot(const FilePeople& people, long limit);
