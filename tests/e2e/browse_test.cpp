// The browse dialog through KOVRA16.EXE on the headless display: Shift+C
// copies the marked file to a folder chosen in the browse dialog. Inside
// it, the list refuses what browsing forbids (marking, copying), and the
// main list keeps its marks and cursor; Enter opens a folder, Shift+Enter
// chooses it.
#include "instances_fixture.h"
#include "list_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class BrowseScreen : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    std::filesystem::create_directories(work_ + "/DEST");
    for (const char* name : {"APPLE.TXT", "BANANA.TXT"}) e2e::Spit(work_ + "/" + name, name);
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }
  std::string Title(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "KovraMainWin") return f[2];
    return "";
  }
  // The dialogs open, by caption.
  std::vector<std::string> Dialogs(pid_t pid) const {
    std::vector<std::string> captions;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "#32770") captions.push_back(f[2]);
    return captions;
  }
  std::string ControlText(pid_t pid, const std::string& dialog, const std::string& id) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"controls", dialog}).text))
      if (f.size() > 3 && f[1] == id) return f[3];
    return "";
  }
  void Key(pid_t pid, const std::vector<std::string>& key) {
    std::vector<std::string> request{"key"};
    request.insert(request.end(), key.begin(), key.end());
    ASSERT_EQ(Ctl(pid, request).status, 0) << key[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
  std::string work_;
};

TEST_F(BrowseScreen, TheBrowseListRefusesMarksAndCopiesAndShiftEnterChoosesTheTarget) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_FALSE(list.empty());
  // ".." DEST APPLE.TXT BANANA.TXT: APPLE marked, the cursor moves on.
  Key(pid, {"down"});
  Key(pid, {"down"});
  Key(pid, {"space"});
  ASSERT_EQ(e2e::MarkedOnScreen(Ctl(pid, {"text", list}).text), (std::set<std::string>{"APPLE"}));
  ASSERT_EQ(e2e::CursorItemOnScreen(Ctl(pid, {"text", list}).text), "BANANA");

  Key(pid, {"C", "shift"});
  std::string dialog = Window(pid, "#32770", u8"ﾃﾞｨﾚｸﾄﾘ選択");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(ControlText(pid, dialog, "5202"), u8"[Shift]+[Enter] で ｶﾚﾝﾄ ﾃﾞｨﾚｸﾄﾘ確定");
  EXPECT_EQ(ControlText(pid, dialog, "5201").rfind(u8"【*.*】    D:\\WORK    Free:", 0), 0u)
      << ControlText(pid, dialog, "5201");
  const std::string browse = Window(pid, "BrowseListWin");
  ASSERT_FALSE(browse.empty()) << Ctl(pid, {"windows"}).text;
  // Mark all, mark and move, copy: none of them acts in the browse list.
  Key(pid, {"home"});
  Key(pid, {"space"});
  Key(pid, {"C"});
  EXPECT_EQ(Dialogs(pid), std::vector<std::string>{u8"ﾃﾞｨﾚｸﾄﾘ選択"}) << "no destination dialog over it";
  EXPECT_TRUE(e2e::MarkedOnScreen(Ctl(pid, {"text", browse}).text).empty()) << Ctl(pid, {"text", browse}).text;
  // Escape: nothing copied, and the main list as it was.
  Key(pid, {"escape"});
  EXPECT_TRUE(Dialogs(pid).empty());
  EXPECT_FALSE(std::filesystem::exists(work_ + "/DEST/APPLE.TXT"));
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  EXPECT_EQ(e2e::MarkedOnScreen(Ctl(pid, {"text", list}).text), (std::set<std::string>{"APPLE"}))
      << Ctl(pid, {"text", list}).text;
  EXPECT_EQ(e2e::CursorItemOnScreen(Ctl(pid, {"text", list}).text), "BANANA");

  // Again: Enter opens DEST in the browse list, Shift+Enter chooses it.
  Key(pid, {"C", "shift"});
  dialog = Window(pid, "#32770", u8"ﾃﾞｨﾚｸﾄﾘ選択");
  ASSERT_FALSE(dialog.empty());
  Key(pid, {"down"});
  Key(pid, {"return"});
  EXPECT_EQ(ControlText(pid, dialog, "5201").rfind(u8"【*.*】    D:\\WORK\\DEST    Free:", 0), 0u)
      << ControlText(pid, dialog, "5201");
  Key(pid, {"return", "shift"});
  EXPECT_TRUE(Dialogs(pid).empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(e2e::Slurp(work_ + "/DEST/APPLE.TXT"), "APPLE.TXT");
  EXPECT_FALSE(std::filesystem::exists(work_ + "/DEST/BANANA.TXT")) << "only the marked file";
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
  EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
}

}  // namespace
