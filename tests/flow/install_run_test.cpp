// make install's layout, installed from this build into a scratch prefix:
// both programs in bin, the modules in lib/wallchart, where the installed
// program finds its renderer.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
class Install : public ScratchFolderTest {};

const char kTree[] =
    "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 FAMC @F1@\r\n0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 CHIL @I1@\r\n0 TRLR\r\n";
}  // namespace

TEST_F(Install, BothProgramsOnThePathAndTheRendererFromTheLibFolder) {
  std::string build = WallchartBinary().substr(0, WallchartBinary().rfind('/'));
  std::string prefix = folder + "/prefix";
  CommandResult installed = RunCommand("cmake --install '" + build + "' --prefix '" + prefix + "' 2>&1");
  ASSERT_EQ(installed.code, 0) << installed.text;
  for (const char* file : {"bin/wallchart", "bin/wallchart-pdf", "lib/wallchart/wallchart-render.so"})
    EXPECT_TRUE(FileExists(prefix + "/" + file)) << file << "\n" << installed.text;
  EXPECT_FALSE(FileExists(prefix + "/bin/wallchart-render.so"));

  CommandResult version = RunCommand("PATH='" + prefix + "/bin':/usr/bin:/bin wallchart --version");
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(Holds(version.text, "wallchart 1.")) << version.text;
  CommandResult pdfHelp = RunCommand("PATH='" + prefix + "/bin':/usr/bin:/bin command -v wallchart-pdf");
  EXPECT_EQ(pdfHelp.text, prefix + "/bin/wallchart-pdf\n");

  // The installed program prints a PDF; the loader's log names the module
  // it took.
  WriteFileBytes("tree.ged", kTree);
  TmuxSession tmux(folder, "LD_DEBUG=files LD_DEBUG_OUTPUT='" + folder + "/loader' '" + prefix +
                               "/bin/wallchart' tree.ged -o chart.pdf");
  ASSERT_TRUE(tmux.PassTitle());
  tmux.Keys("F1");
  ASSERT_TRUE(tmux.WaitForText("F4-Preview")) << tmux.Screen();
  tmux.Keys("F1");
  ASSERT_EQ(tmux.WaitForExit(20000), 0) << tmux.Screen();
  EXPECT_EQ(ReadFileBytes("chart.pdf").substr(0, 5), "%PDF-");
  CommandResult log = RunCommand("cat '" + folder + "'/loader.*");
  EXPECT_TRUE(Holds(log.text, prefix + "/bin/../lib/wallchart/wallchart-render.so")) << log.text.substr(0, 2000);
}
