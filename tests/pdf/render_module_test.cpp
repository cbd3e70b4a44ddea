// The renderer as wallchart loads it: the program links no drawing library,
// the module beside the program is the one used, the build's module serves
// a program that has none beside it, and a module that cannot be loaded
// ends a ".PDF" print as a failed render with a hint naming it, while other
// outputs never load it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {

std::string CommandOutput(const std::string& command) { return RunCommand(command + " 2>&1").text; }

std::string BuiltModule() {
  std::string program = WallchartBinary();
  return program.substr(0, program.rfind('/') + 1) + "wallchart-render.so";
}

class RenderModule : public ScratchFolderTest {};

TEST_F(RenderModule, TheProgramLinksNoDrawingLibrary) {
  std::string libraries = CommandOutput("ldd " + WallchartBinary());
  ASSERT_TRUE(Holds(libraries, "libc.so")) << libraries;  // ldd did list the libraries
  for (const char* drawing : {"cairo", "fontconfig", "freetype", "pixman", "png", "X11", "xcb"})
    EXPECT_FALSE(Holds(libraries, drawing)) << drawing << "\n" << libraries;
  ASSERT_TRUE(FileExists(BuiltModule()));
  EXPECT_TRUE(Holds(CommandOutput("ldd " + BuiltModule()), "libcairo"));
}

// A copy of the program in bin/ with, beside it, the built module, a file
// that is no module, or nothing; the sample's chart printed to `output`,
// standard error kept in a file.
TEST_F(RenderModule, TheModuleBesideTheProgramComesFirst) {
  enum Beside { kModule, kNoModule, kNothing };
  struct Case {
    const char* name;
    Beside beside;
    const char* output;
    const char* written;  // the output file's name, "" when none
    int code;
  };
  const Case cases[] = {
      {"the module beside", kModule, "chart.pdf", "CHART.PDF", 0},
      {"nothing beside: the build's module", kNothing, "chart.pdf", "CHART.PDF", 0},
      {"an empty file beside, PDF", kNoModule, "chart.pdf", "", 5},
      {"an empty file beside, PNG", kNoModule, "wall.png", "", 5},
      {"an empty file beside, printer codes", kNoModule, "chart.txt", "CHART.TXT", 0},
  };
  std::string sample = ReadFileBytes(SourcePath("samples/alder.ged"));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string run = folder + "/run" + std::to_string(++n);
    CommandOutput("mkdir -p " + run + "/bin && cp " + WallchartBinary() + " " + run + "/bin/wallchart");
    WriteFileBytes(run + "/alder.ged", sample);
    if (c.beside == kModule) CommandOutput("cp " + BuiltModule() + " " + run + "/bin/");
    if (c.beside == kNoModule) WriteFileBytes(run + "/bin/wallchart-render.so", "");
    TmuxSession tmux(run, "WALLCHART_DATE=2026-01-15 WALLCHART_PAPER=letter bin/wallchart 2>errors");
    ASSERT_TRUE(tmux.ReachBrowse({.count = "12", .gedcom = "alder", .output = c.output}));
    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), c.code) << tmux.Screen();
    std::string errors = ReadFileBytes(run + "/errors");
    std::string listing = CommandOutput("ls " + run);
    if (c.code == 0) {
      EXPECT_EQ(errors, "");
      EXPECT_EQ(listing, std::string(c.written) + "\nFAMILY.PED\nINDV.PED\nalder.ged\nbin\nerrors\n");
      if (Holds(c.written, ".PDF")) {
        EXPECT_TRUE(Holds(CommandOutput("pdfinfo " + run + "/" + c.written), "Pages:           53"));
      }
      continue;
    }
    EXPECT_TRUE(Holds(tmux.Screen(), "Runtime error 005 at 0302:0000.")) << tmux.Screen();
    EXPECT_EQ(errors,
              "wallchart: cannot load the chart renderer: " + run + "/bin/wallchart-render.so: file too short\n");
    EXPECT_EQ(listing, "FAMILY.PED\nINDV.PED\nalder.ged\nbin\nerrors\n");  // no output, no temporary
  }
}

}  // namespace
