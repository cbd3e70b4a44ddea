// The main sequence of a run: start-up, title screen, record-file probe,
// settings form, GEDCOM file, import or reuse, browse screen, print job and
// the clean-ups, with every way out and its file effects.
#pragma once

// Runs the whole program; never returns (every way out ends the program).
[[noreturn]] void RunProgram();
