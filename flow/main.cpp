// wallchart: prints an ancestor wall chart from a GEDCOM file.
#include "flow/command_line.h"
#include "flow/run.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  ReadProgramArguments(argc, argv);
  PlatformStart();
  RunProgram();
}
