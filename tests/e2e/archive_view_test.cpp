// Archives in KOVRA16.EXE as a user meets them, on the headless display and
// driven through automation: an LZH, a ZIP made by zip and an ARJ entered
// like folders with their members painted, left again with the cursor back
// on the archive, an ISH file that is no folder but a document, and an archive rewritten on
// disk while it is shown read again.
#include "instances_fixture.h"
#include "support/peer_programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class ArchiveView : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    mkdir(work_.c_str(), 0700);
    const std::string data = KOVRA_TESTDATA;
    e2e::Spit(work_ + "/A.LZH", e2e::Slurp(data + "/lzh/jlha_lh5_l2.lzh"));
    e2e::Spit(work_ + "/D.ARJ", e2e::Slurp(data + "/arj/arj_dos_m1.arj"));
    e2e::Spit(work_ + "/T.ISH", e2e::Slurp(data + "/ish/text_sjis.ish"));
    mkdir((work_ + "/src").c_str(), 0700);
    e2e::Spit(work_ + "/src/alpha.txt", "alpha");
    e2e::Spit(work_ + "/src/beta.txt", "beta");
    haveZip_ = HavePeer("zip");
    if (haveZip_) RunPeer({"zip", "-q", "-r", "../B.ZIP", "."}, work_ + "/src");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }

  pid_t StartAt(const std::string& path) {
    return Start({path}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
  }


  std::string Title(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "KovraMainWin") return f[2];
    return "";
  }

  // Every text the list painted, trimmed, in order.
  std::vector<std::string> Painted(pid_t pid, const std::string& list) const {
    std::vector<std::string> texts;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text))
      if (f.size() >= 5 && !Trim(f[4]).empty()) texts.push_back(Trim(f[4]));
    return texts;
  }

  bool PaintedSome(pid_t pid, const std::string& list, const std::string& part) const {
    for (const std::string& text : Painted(pid, list))
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  // The text of the last item drawn inverse: the cursor.
  std::string CursorItem(pid_t pid, const std::string& list) const {
    std::string last;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text))
      if (f.size() >= 5 && f[3] != "-" && !Trim(f[4]).empty()) last = Trim(f[4]);
    return last;
  }

  void Key(pid_t pid, const std::vector<std::string>& key) {
    std::vector<std::string> request{"key"};
    request.insert(request.end(), key.begin(), key.end());
    ASSERT_EQ(Ctl(pid, request).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

  // Moves the cursor down until it is on an item holding `part`.
  bool CursorDownTo(pid_t pid, const std::string& list, const std::string& part) {
    for (int i = 0; i < 40; ++i) {
      if (CursorItem(pid, list).find(part) != std::string::npos) return true;
      Key(pid, {"down"});
    }
    return false;
  }

  void Close(pid_t pid) {
    ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
    EXPECT_EQ(Reap(pid, 20), 0) << Logs();
    EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
  }

  std::string work_;
  bool haveZip_ = false;
};

}  // namespace

TEST_F(ArchiveView, AnLzhIsEnteredLikeAFolderAndLeftOntoItself) {
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_FALSE(list.empty());
  ASSERT_TRUE(CursorDownTo(pid, list, "A")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\A.LZH") << Logs();
  EXPECT_TRUE(PaintedSome(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  // Names in their 8.3 columns, the member's folder after its columns.
  EXPECT_TRUE(PaintedSome(pid, list, "zeros_25.bin    262144       138")) << ::testing::PrintToString(Painted(pid, list));
  EXPECT_TRUE(PaintedSome(pid, list, "level3  .txt        84        24"));
  EXPECT_TRUE(PaintedSome(pid, list, "sub\\deep\\"));
  EXPECT_TRUE(PaintedSome(pid, list, "-lh5-"));
  // Backspace leaves the archive: back in the folder, on the archive.
  Key(pid, {"back"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  EXPECT_NE(CursorItem(pid, list).find("A"), std::string::npos);
  EXPECT_NE(CursorItem(pid, list).find("LZH"), std::string::npos) << CursorItem(pid, list);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  Close(pid);
}

TEST_F(ArchiveView, ZipAndArjArchivesAreEnteredAndAnIshFileIsNot) {
  pid_t pid = StartAt(haveZip_ ? "D:\\WORK\\B.ZIP" : "D:\\WORK\\D.ARJ");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  if (haveZip_) {
    EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\B.ZIP") << Logs();
    EXPECT_TRUE(PaintedSome(pid, list, "alpha   .txt         5         5 100%")) << ::testing::PrintToString(Painted(pid, list));
    EXPECT_TRUE(PaintedSome(pid, list, "beta    .txt"));
    Key(pid, {"back"});
    ASSERT_TRUE(CursorDownTo(pid, list, "D"));
    Key(pid, {"return"});
  }
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\D.ARJ");
  EXPECT_GT(Painted(pid, list).size(), 1u);
  Key(pid, {"back"});
  ASSERT_TRUE(CursorDownTo(pid, list, "T"));
  Key(pid, {"return"});
  // An ISH file is opened as a document, and this test's desktop has no
  // program for it.
  std::vector<std::string> boxes = AnswerEveryBox(pid, 1);
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find(u8"ビュワーが起動できません"), std::string::npos) << boxes[0];
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  Close(pid);
}

TEST_F(ArchiveView, AnArchiveRewrittenWhileShownIsReadAgain) {
  if (!haveZip_) GTEST_SKIP() << "zip is needed";
  pid_t pid = StartAt("D:\\WORK\\B.ZIP");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  EXPECT_FALSE(PaintedSome(pid, list, "gamma   .txt"));
  e2e::Spit(work_ + "/src/gamma.txt", "gamma");
  sleep(2);  // a DOS time has two-second steps
  ASSERT_EQ(RunPeer({"zip", "-q", "../B.ZIP", "gamma.txt"}, work_ + "/src"), 0);
  // The refresh key reads the archive again.
  Key(pid, {"0"});
  EXPECT_TRUE(PaintedSome(pid, list, "gamma   .txt")) << ::testing::PrintToString(Painted(pid, list));
  // Gone: the window leaves it.
  std::remove((work_ + "/B.ZIP").c_str());
  Key(pid, {"0"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK") << Ctl(pid, {"box"}).text;
  Close(pid);
}

TEST_F(ArchiveView, AMemberIsDeletedAndASelfExtractingFileMadeAndUndone) {
  pid_t pid = StartAt("D:\\WORK\\A.LZH");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorDownTo(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"D"});
  std::string confirm;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
    if (f.size() > 2 && f[1] == "#32770") confirm = f[0];
  ASSERT_FALSE(confirm.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_NE(Ctl(pid, {"controls", confirm}).text.find(u8"readonly.txt を削除します"), std::string::npos);
  ASSERT_EQ(Ctl(pid, {"command", confirm, "5182"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_FALSE(PaintedSome(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  EXPECT_TRUE(PaintedSome(pid, list, "zeros_25.bin"));
  if (HavePeer("lhasa")) {
    EXPECT_EQ(RunPeer({"lhasa", "t", "A.LZH"}, work_), 0);
  }

  // Back in the folder: the archive made self-extracting (Windows), then
  // turned back once the original is gone.
  Key(pid, {"back"});
  ASSERT_EQ(Ctl(pid, {"command", list, "46132"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string kind;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
    if (f.size() > 2 && f[1] == "#32770") kind = f[0];
  ASSERT_FALSE(kind.empty()) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(Ctl(pid, {"command", kind, "1"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  ASSERT_TRUE(std::filesystem::exists(work_ + "/A.exe")) << Ctl(pid, {"box"}).text;
  std::filesystem::remove(work_ + "/A.LZH");
  Key(pid, {"0"});
  ASSERT_TRUE(CursorDownTo(pid, list, "A       .exe")) << ::testing::PrintToString(Painted(pid, list));
  ASSERT_EQ(Ctl(pid, {"command", list, "46133"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(work_ + "/A.LZH")) << Ctl(pid, {"box"}).text;
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  Close(pid);
}
