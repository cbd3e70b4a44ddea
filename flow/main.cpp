// wallchart: prints an ancestor wall chart from a GEDCOM file.
#include "flow/run.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  PlatformStart(argc, argv);
  RunProgram();
}
