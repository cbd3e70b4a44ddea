// The program's command line: the GEDCOM file, -o/--output, --compact,
// --help and --version, read into StartChoices before any screen. One row
// of the option table and one handler add an option.
#pragma once

// Ends the program for --help and --version (code 0) and for a command
// line that cannot be used (one line on standard error, code 1).
void ReadProgramArguments(int argc, char** argv);
