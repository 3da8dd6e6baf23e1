// The directory tree through KOVRA16.EXE on the headless display: T opens
// the tree of the listed drive (a prepared folder), the cursor starts on
// the listed directory, moves with the keys, and Enter makes the file list
// follow; the tree file written with W is read the next time; the copy's
// destination dialog takes typed relative paths. The last test does the same
// in a real SDL window with keys from xdotool.
#include "instances_fixture.h"
#include "list_screen.h"
#include "x_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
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

// The highlight of the chosen folder covers its name: the connector lines
// before it are painted as on every other row, so the line down the tree
// runs on through the highlighted row.
TEST_F(TreeScreen, TheHighlightCoversTheNameAndLeavesTheConnectorLines) {
  pid_t pid = Start({"D:\\WORK\\SUB"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  Key(pid, "T");
  ASSERT_FALSE(Window(pid, "#32770").empty()) << Ctl(pid, {"windows"}).text;
  const std::string tree = Window(pid, "TreeListWin");
  ASSERT_FALSE(tree.empty()) << Ctl(pid, {"windows"}).text;
  const std::string painted = Ctl(pid, {"text", tree}).text;
  // The outputs of each row (by its y): colours and text.
  struct Output {
    std::string colour, back, text;
  };
  std::map<std::string, std::vector<Output>> rows;
  std::string workRow, subRow;
  for (const auto& f : e2e::TabbedLines(painted)) {
    if (f.size() < 5) continue;
    rows[f[1]].push_back({f[2], f[3], f[4]});
    if (f[4] == " WORK ") workRow = f[1];
    if (f[4] == " SUB ") subRow = f[1];
  }
  ASSERT_FALSE(workRow.empty()) << painted;
  ASSERT_FALSE(subRow.empty()) << painted;
  const std::vector<Output>& work = rows[workRow];
  const std::vector<Output>& sub = rows[subRow];
  ASSERT_EQ(work.size(), 2u) << painted;
  ASSERT_EQ(sub.size(), 2u) << painted;
  const char* corner = "\xE2\x94\x94";  // the connector of a last child
  // The connectors: the same colours on the plain and the chosen row.
  EXPECT_NE(sub[0].text.find(corner), std::string::npos) << painted;
  EXPECT_EQ(sub[0].colour, work[0].colour) << painted;
  EXPECT_EQ(sub[0].back, work[0].back) << painted;
  // The name alone is drawn inverse.
  EXPECT_EQ(work[1].colour, work[0].colour);
  EXPECT_EQ(sub[1].colour, work[1].back) << painted;
  EXPECT_EQ(sub[1].back, work[1].colour) << painted;
  Key(pid, "escape");
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// The copy's destination dialog answered with typed relative paths from
// D:\WORK\SUB: each resolves against the listed directory, and the parent
// of a root is refused with its message, the dialog staying open.
TEST_F(TreeScreen, TheDestinationDialogTakesTypedRelativePathsAndRefusesTheParentOfARoot) {
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600",
                 "NumDir3  = D:\\JUMP"});
  for (const char* dir : {"/d/WORK/OTHER", "/d/TOP", "/d/JUMP", "/d/JUMP/IN"}) mkdir((root_ + dir).c_str(), 0700);
  e2e::Spit(root_ + "/d/WORK/SUB/A.TXT", "A");
  pid_t pid = Start({"D:\\WORK\\SUB"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const struct {
    const char* typed;
    const char* landed;  // where A.TXT is copied, under the test's D:
  } cases[] = {
      {"..", "/d/WORK/A.TXT"},      {"..\\OTHER", "/d/WORK/OTHER/A.TXT"}, {"\\TOP", "/d/TOP/A.TXT"},
      {"DEEP", "/d/WORK/SUB/DEEP/A.TXT"}, {"3:", "/d/JUMP/A.TXT"},     {"3:IN", "/d/JUMP/IN/A.TXT"},
  };
  // ".." DEEP A.TXT: the file is two down.
  Key(pid, "down");
  Key(pid, "down");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Key(pid, "C");
    const std::string ask = Window(pid, "#32770");
    ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
    ASSERT_EQ(Ctl(pid, {"type", c.typed}).status, 0);
    Key(pid, "return");
    EXPECT_EQ(Ctl(pid, {"box"}).text, "");
    EXPECT_TRUE(Window(pid, "#32770").empty()) << Ctl(pid, {"windows"}).text;
    EXPECT_EQ(e2e::Slurp(root_ + c.landed), "A");
  }

  // From the root, ".." has no parent: the message names the base, and the
  // dialog takes another answer.
  e2e::Spit(root_ + "/d/B.TXT", "B");
  ASSERT_EQ(Ctl(pid, {"command", Window(pid, "FileListWin"), std::to_string(0xB604)}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  ASSERT_EQ(Title(pid), "Kovra - D:\\");
  // JUMP TOP WORK B.TXT: the file is three down.
  for (int i = 0; i < 3; ++i) Key(pid, "down");
  ASSERT_EQ(e2e::CursorItemOnScreen(Ctl(pid, {"text", Window(pid, "FileListWin")}).text), "B");
  Key(pid, "C");
  const std::string ask = Window(pid, "#32770");
  ASSERT_FALSE(ask.empty());
  ASSERT_EQ(Ctl(pid, {"type", ".."}).status, 0);
  Key(pid, "return");
  const std::string box = AwaitBox(pid);
  EXPECT_NE(box.find(u8"基準ディレクトリがルートディレクトリなので、親は指定できません"), std::string::npos) << box;
  EXPECT_NE(box.find("D:\\"), std::string::npos) << box;
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(Window(pid, "#32770"), ask);
  ASSERT_EQ(Ctl(pid, {"key", "home"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"key", "end", "shift"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"type", "TOP"}).status, 0);
  Key(pid, "return");
  EXPECT_EQ(e2e::Slurp(root_ + "/d/TOP/B.TXT"), "B");
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// The tree in a real SDL window on a private X server, every key from the
// server: T opens it on the listed directory, Down moves it, Return makes
// the list follow; the copy's destination dialog takes a typed ".." and
// its drive dialog a typed letter.
TEST_F(TreeScreen, InARealWindowTheKeysMoveTheTreeAndAnswerThePickers) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::XKeys x;
  ASSERT_TRUE(x.Start());
  e2e::Spit(root_ + "/d/WORK/SUB/A.TXT", "A");
  const pid_t pid = Start({"D:\\WORK"}, "KOVRA16.EXE",
                          {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
  ASSERT_TRUE(x.Focus(pid, root_ + "/xdo-out")) << Logs();
  auto until = [&](const std::function<bool()>& done) { return WaitUntil(pid, done); };
  ASSERT_EQ(x.Key("t"), 0);
  std::string dialog;
  ASSERT_TRUE(until([&] { return !(dialog = Window(pid, "#32770")).empty(); })) << Ctl(pid, {"windows"}).text;
  EXPECT_TRUE(until([&] { return ControlText(pid, dialog, "5201") == "D:\\WORK"; }));
  ASSERT_EQ(x.Key("Down"), 0);
  EXPECT_TRUE(until([&] { return ControlText(pid, dialog, "5201") == "D:\\WORK\\SUB"; }))
      << ControlText(pid, dialog, "5201");
  mkdir((tree_ + "/artefacts").c_str(), 0755);
  EXPECT_EQ(Ctl(pid, {"png", dialog, tree_ + "/artefacts/tree_sdl.png"}).status, 0);
  ASSERT_EQ(x.Key("Return"), 0);
  ASSERT_TRUE(until([&] { return Title(pid) == "Kovra - D:\\WORK\\SUB"; })) << Title(pid);
  EXPECT_TRUE(Window(pid, "#32770").empty());

  // ".." DEEP A.TXT: C copies the file into a typed "..", D:\WORK.
  auto cursor = [&] { return e2e::CursorItemOnScreen(Ctl(pid, {"text", Window(pid, "FileListWin")}).text); };
  for (int i = 0; i < 3 && cursor() != "A"; ++i) {
    const std::string before = cursor();
    ASSERT_EQ(x.Key("Down"), 0);
    until([&] { return cursor() != before; });
  }
  ASSERT_EQ(cursor(), "A");
  ASSERT_EQ(x.Key("c"), 0);
  ASSERT_TRUE(until([&] { return !(dialog = Window(pid, "#32770")).empty(); })) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(x.Type(".."), 0);
  ASSERT_EQ(x.Key("Return"), 0);
  EXPECT_TRUE(until([&] { return e2e::Slurp(root_ + "/d/WORK/A.TXT") == "A"; })) << Ctl(pid, {"box"}).text;
  EXPECT_TRUE(until([&] { return Window(pid, "#32770").empty(); }));

  // L asks for a drive; the typed letter chooses it at once.
  ASSERT_EQ(x.Key("l"), 0);
  ASSERT_TRUE(until([&] { return !Window(pid, "#32770").empty(); })) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(x.Key("c"), 0);
  EXPECT_TRUE(until([&] { return Title(pid) == "Kovra - C:\\"; })) << Title(pid);
  EXPECT_TRUE(Window(pid, "#32770").empty());
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

}  // namespace
