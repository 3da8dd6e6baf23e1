// Marking and finding in KOVRA16.EXE as a user meets it: the files of a
// wildcard marked through its dialog and read back from the painted
// indicator column, and the incremental search typed in ASCII and in
// Japanese moving the cursor on screen.
#include "instances_fixture.h"
#include "list_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Drives a running instance through control requests and judges it by the text its list window has
// painted. SetUp lays out one folder, then each test starts an instance there and looks up the
// list window once. Input goes through Do, which follows each request with an idle request before
// the screen is read again.
class Marks : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    mkdir(work_.c_str(), 0700);
    // A folder whose name also matches *.TXT, so a match by name alone would show up as an extra
    // mark.
    mkdir((work_ + "/DOCS.TXT").c_str(), 0700);
    // CHERRY and CHART share their first two letters and the Japanese names their first character,
    // so a search must use later characters to tell them apart.
    for (const char* name : {"APPLE.TXT", "BANANA.TXT", "CHERRY.TXT", "CHART.DOC", "NOTE.DOC", u8"日本.TXT",
                             u8"日記.DOC"}) {
      e2e::Spit(work_ + "/" + name, name);
    }
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }


  std::set<std::string> MarkedOnScreen(pid_t pid, const std::string& list) const {
    return e2e::MarkedOnScreen(Ctl(pid, {"text", list}).text);
  }
  std::string CursorItem(pid_t pid, const std::string& list) const {
    return e2e::CursorItemOnScreen(Ctl(pid, {"text", list}).text);
  }

  // A failed ASSERT here returns from this helper only; the calling test records the failure and
  // carries on.
  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

  std::string work_;
};

TEST_F(Marks, AWildcardMarksTheMatchingFilesAndTheIndicatorsShowThem) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(MarkedOnScreen(pid, list).empty());

  // The id travels as decimal text: 0xB313 is sent as 45843.
  Do(pid, {"command", list, std::to_string(0xB313)});
  std::string dialog, caption;
  // Each row holds the handle, class and caption in its first three fields; the size check guards
  // f[2].
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 2 && f[1] == "#32770") {
      dialog = f[0];
      caption = f[2];
    }
  }
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(caption, u8"ワイルドカードマーク");
  Do(pid, {"type", "*.TXT"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(MarkedOnScreen(pid, list),
            (std::set<std::string>{"APPLE", "BANANA", "CHERRY", u8"日本"}))
      << "files only: the folder DOCS.TXT stays unmarked\n"
      << Ctl(pid, {"text", list}).text;

  // Invert: the others, the folder too (directories may be marked by
  // default), never "..".
  Do(pid, {"command", list, std::to_string(0xB312)});
  EXPECT_EQ(MarkedOnScreen(pid, list), (std::set<std::string>{"CHART", "DOCS.TXT", "NOTE", u8"日記"}));
}

TEST_F(Marks, TheIncrementalSearchFollowsTypedAsciiAndJapanese) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  Do(pid, {"command", list, std::to_string(0xB350)});
  Do(pid, {"type", "ch"});
  EXPECT_EQ(CursorItem(pid, list), "CHART") << Ctl(pid, {"text", list}).text;
  // This extends the search to "che", which CHART no longer matches; "e" alone begins no name
  // here.
  Do(pid, {"type", "e"});
  EXPECT_EQ(CursorItem(pid, list), "CHERRY");
  Do(pid, {"key", "escape"});
  Do(pid, {"command", list, std::to_string(0xB350)});
  Do(pid, {"type", u8"日記"});
  EXPECT_EQ(CursorItem(pid, list), u8"日記");
  Do(pid, {"key", "escape"});
}

}  // namespace
