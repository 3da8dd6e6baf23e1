// The directory tree through KOVRA16.EXE on the headless display: T opens
// the tree of the listed drive (a prepared folder), the cursor starts on
// the listed directory, moves with the keys, and Enter makes the file list
// follow; the tree file written with W is read the next time.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class TreeScreen : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    for (const char* dir : {"/d/WORK", "/d/WORK/SUB", "/d/WORK/SUB/DEEP"}) mkdir((root_ + dir).c_str(), 0700);
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }
  std::string Title(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "KovraMainWin") return f[2];
    return "";
  }
  // The text of control `id` of `dialog`.
  std::string ControlText(pid_t pid, const std::string& dialog, const std::string& id) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"controls", dialog}).text))
      if (f.size() > 3 && f[1] == id) return f[3];
    return "";
  }
  void Key(pid_t pid, const std::string& key) {
    ASSERT_EQ(Ctl(pid, {"key", key}).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
};

TEST_F(TreeScreen, TheTreeOpensOnTheListedDirectoryAndTheListFollowsTheChoice) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  ASSERT_EQ(Title(pid), "Kovra - D:\\WORK");

  Key(pid, "T");
  std::string dialog = Window(pid, "#32770");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\WORK") << Ctl(pid, {"controls", dialog}).text;
  Key(pid, "down");
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\WORK\\SUB");
  Key(pid, "down");
  Key(pid, "up");
  // W writes the tree file of the fixed drive into the program's folder.
  Key(pid, "W");
  EXPECT_EQ(e2e::Slurp(home_ + "/kovra_d.dir").substr(0, 21), "[KovraTreeFile 2.5]\r\n");
  Key(pid, "return");
  EXPECT_TRUE(Window(pid, "#32770").empty());
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");

  // The next tree comes from the file: a folder made since is not in it
  // until the tree is scanned again (R).
  mkdir((root_ + "/d/LATER").c_str(), 0700);
  Key(pid, "T");
  dialog = Window(pid, "#32770");
  ASSERT_FALSE(dialog.empty());
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\WORK\\SUB");
  Key(pid, "189");
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\");
  Key(pid, "down");
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\WORK");
  // After the scan and the sort the cursor is back on the listed directory,
  // and LATER comes before WORK.
  Key(pid, "R");
  Key(pid, "S");
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\WORK\\SUB");
  Key(pid, "189");
  Key(pid, "down");
  EXPECT_EQ(ControlText(pid, dialog, "5201"), "D:\\LATER");
  Key(pid, "escape");
  EXPECT_TRUE(Window(pid, "#32770").empty());
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
  EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
}

}  // namespace
