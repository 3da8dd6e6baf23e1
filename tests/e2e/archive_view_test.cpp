// Archives in KOVRA16.EXE as a user meets them, on the headless display and
// driven through automation: an LZH, a ZIP made by zip and an ARJ entered
// like folders with their members painted, left again with the cursor back
// on the archive, an ISH file that is no folder but a document, and an archive rewritten on
// disk while it is shown read again.
#include "archive_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using ArchiveView = e2e_archive::ArchiveFixture;
using e2e_archive::Trim;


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

TEST_F(ArchiveView, InAnArchiveThePathHistoryTakesTheArchiveAndTheRootLeavesIt) {
  pid_t pid = StartAt("D:\\WORK\\A.LZH");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  ASSERT_EQ(Title(pid), "Kovra - D:\\WORK\\A.LZH");
  // Ctrl+H: the archive's own path goes into the saved path history.
  Key(pid, {"H", "ctrl"});
  EXPECT_NE(e2e::Slurp(home_ + "/KOVRA16.PHS").find("D:\\WORK\\A.LZH\r\n"), std::string::npos)
      << e2e::Slurp(home_ + "/KOVRA16.PHS");
  // The root key leaves the archive for the drive's root.
  Key(pid, {"0xDC"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\");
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

// What cannot work on members is refused in the archive view with one box,
// whether from a key or a menu: nothing opens, nothing is written, and the
// window stays in the archive.
TEST_F(ArchiveView, CommandsThatNeedFilesAreRefusedInAnArchive) {
  pid_t pid = StartAt("D:\\WORK\\A.LZH");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorDownTo(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  const std::string archive = e2e::Slurp(work_ + "/A.LZH");
  auto folder = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(work_)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = folder();
  const struct {
    int code;
    const char* what;
  } refused[] = {
      {0xB501, "attributes"},   {0xB481, "time stamp"},    {0xB606, "new folder"},
      {0xB482, "details"},      {0xB440, "split"},         {0xB441, "join"},
      {0xB445, "ISH"},          {0xB446, "ISH restore"},   {0xB434, "self-extracting"},
      {0xB435, "back from self-extracting"}, {0xB470, "command line"}, {0xB471, "run with its dialog"},
      {0xB472, "run at once"},
  };
  for (const auto& c : refused) {
    ASSERT_EQ(Ctl(pid, {"command", list, std::to_string(c.code)}).status, 0) << c.what;
    const std::string box = AwaitBox(pid, 5);
    EXPECT_EQ(box, u8"0x0000\tError\t圧縮 ﾌｧｲﾙ 直視ﾓｰﾄﾞ では実行できません\n") << c.what;
    if (!box.empty()) {
      EXPECT_EQ(Ctl(pid, {"answer", "ok"}).status, 0) << c.what;
    }
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    EXPECT_EQ(Window(pid, "#32770"), "") << c.what << Ctl(pid, {"windows"}).text;
    EXPECT_EQ(Ctl(pid, {"box"}).text, "") << c.what;
    EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\A.LZH") << c.what;
  }
  EXPECT_EQ(e2e::Slurp(work_ + "/A.LZH"), archive);
  EXPECT_EQ(folder(), before);
  EXPECT_TRUE(PaintedSome(pid, list, "readonly.txt"));
  Close(pid);
}
