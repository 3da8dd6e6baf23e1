// The file operations of KOVRA16.EXE as a user meets them, on the headless
// display and driven through automation: a folder and a file deleted with D,
// the confirmation and the folder's question answered, the tree checked and
// the listing of a second instance on the same folder refreshed; a rename
// with N and a new directory with K.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class FileOperations : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    std::filesystem::create_directories(work_ + "/SUB/DEEP");
    e2e::Spit(work_ + "/SUB/INNER.TXT", "inner");
    e2e::Spit(work_ + "/SUB/DEEP/MORE.TXT", "more");
    for (const char* name : {"A.TXT", "B.TXT", "KEEP.TXT"}) e2e::Spit(work_ + "/" + name, name);
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }
  // Every text the list drew since its last paint, joined.
  std::string ListText(pid_t pid) const {
    std::string all;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileListWin")}).text))
      if (f.size() >= 5) all += f[4] + "\n";
    return all;
  }
  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0) << request[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
  std::string work_;
};

TEST_F(FileOperations, AFolderAndAFileAreDeletedRenamedAndMadeAndTheOtherInstanceFollows) {
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  ASSERT_NE(ListText(second).find("A"), std::string::npos);

  // ".." SUB A.TXT B.TXT KEEP.TXT: the folder under the cursor first.
  Do(first, {"key", "down"});
  Do(first, {"key", "D"});
  std::string confirm = Window(first, "#32770", u8"ﾌｧｲﾙ削除確認");
  ASSERT_FALSE(confirm.empty()) << Ctl(first, {"windows"}).text;
  std::string controls = Ctl(first, {"controls", confirm}).text;
  EXPECT_NE(controls.find(u8"SUB を削除します"), std::string::npos) << controls;
  // Enter is cancel by default: nothing goes.
  Do(first, {"key", "return"});
  EXPECT_TRUE(std::filesystem::exists(work_ + "/SUB/INNER.TXT"));
  Do(first, {"key", "D"});
  confirm = Window(first, "#32770", u8"ﾌｧｲﾙ削除確認");
  ASSERT_FALSE(confirm.empty());
  Do(first, {"command", confirm, "5182"});
  // The folder's own question: "削除 (&D)" and "以降同設定 (&A)" (so the
  // folder inside is not asked about), then OK.
  std::string check = Window(first, "#32770", u8"ﾌｧｲﾙ削除");
  ASSERT_FALSE(check.empty()) << Ctl(first, {"windows"}).text;
  std::string remove, all, ok;
  for (const auto& f : e2e::TabbedLines(Ctl(first, {"controls", check}).text)) {
    if (f.size() > 1 && f[1] == "5012") remove = f[0];
    if (f.size() > 1 && f[1] == "5022") all = f[0];
    if (f.size() > 1 && f[1] == "1") ok = f[0];
  }
  ASSERT_FALSE(remove.empty());
  Do(first, {"click", remove, "4", "4"});
  Do(first, {"click", all, "4", "4"});
  Do(first, {"click", ok, "4", "4"});
  EXPECT_FALSE(std::filesystem::exists(work_ + "/SUB"));
  // Then the file now under the cursor, A.TXT.
  Do(first, {"key", "D"});
  confirm = Window(first, "#32770", u8"ﾌｧｲﾙ削除確認");
  ASSERT_FALSE(confirm.empty());
  EXPECT_NE(Ctl(first, {"controls", confirm}).text.find(u8"A.TXT を削除します"), std::string::npos);
  Do(first, {"command", confirm, "5182"});
  EXPECT_FALSE(std::filesystem::exists(work_ + "/A.TXT"));
  EXPECT_EQ(e2e::Slurp(work_ + "/B.TXT"), "B.TXT");
  EXPECT_EQ(e2e::Slurp(work_ + "/KEEP.TXT"), "KEEP.TXT");
  EXPECT_EQ(Ctl(first, {"box"}).text, "");

  // Both listings no longer show what went (the second one once the
  // refresh the first one sent has arrived).
  for (pid_t pid : {first, second}) {
    std::string text;
    for (int attempt = 0; attempt < 100; ++attempt) {
      ASSERT_EQ(Ctl(pid, {"idle", "50"}).status, 0);
      text = ListText(pid);
      if (text.find("SUB") == std::string::npos && text.find("KEEP") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(text.find("SUB"), std::string::npos) << (pid == first ? "first" : "second") << "\n" << text;
    EXPECT_NE(text.find("KEEP"), std::string::npos) << text;
  }

  // N renames the entry under the cursor (B.TXT after the re-read).
  for (int i = 0; i < 4; ++i) Do(first, {"key", "up"});
  Do(first, {"key", "down"});
  Do(first, {"key", "N"});
  std::string rename = Window(first, "#32770", u8"ファイル名変更");
  ASSERT_FALSE(rename.empty()) << Ctl(first, {"windows"}).text;
  std::string edit;
  for (const auto& f : e2e::TabbedLines(Ctl(first, {"controls", rename}).text))
    if (f.size() > 1 && f[1] == "5110") edit = f[0];
  ASSERT_FALSE(edit.empty());
  ASSERT_EQ(Ctl(first, {"command", edit, "0"}).status, 0);
  Do(first, {"key", "end"});
  Do(first, {"key", "home", "shift"});
  Do(first, {"type", "RENAMED.TXT"});
  Do(first, {"key", "return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/RENAMED.TXT"), "B.TXT");
  EXPECT_FALSE(std::filesystem::exists(work_ + "/B.TXT"));

  // K makes a directory with every missing level.
  Do(first, {"key", "K"});
  Do(first, {"type", "NEW\\LEVEL"});
  Do(first, {"key", "return"});
  EXPECT_TRUE(std::filesystem::is_directory(work_ + "/NEW/LEVEL"));

  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(first, 20), 0) << Logs();
  EXPECT_EQ(Reap(second, 20), 0) << Logs();
  EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
}

TEST_F(FileOperations, CAndMCopyAndMoveTheCursorEntryIntoATypedFolder) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  // ".." SUB A.TXT B.TXT KEEP.TXT: A.TXT is two down.
  Do(pid, {"key", "down"});
  Do(pid, {"key", "down"});
  Do(pid, {"key", "C"});
  std::string ask = Window(pid, "#32770", u8"ﾌｧｲﾙ ｺﾋﾟｰ");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_NE(Ctl(pid, {"controls", ask}).text.find(u8"対象ﾌｧｲﾙ： A.TXT"), std::string::npos);
  Do(pid, {"type", "SUB"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/SUB/A.TXT"), "A.TXT");
  EXPECT_EQ(e2e::Slurp(work_ + "/A.TXT"), "A.TXT");
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");

  // M moves B.TXT (under the cursor after A.TXT) below SUB.
  Do(pid, {"key", "down"});
  Do(pid, {"key", "M"});
  ask = Window(pid, "#32770", u8"ﾌｧｲﾙ 移動");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"type", "SUB\\DEEP"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/SUB/DEEP/B.TXT"), "B.TXT");
  EXPECT_FALSE(std::filesystem::exists(work_ + "/B.TXT"));
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

}  // namespace
