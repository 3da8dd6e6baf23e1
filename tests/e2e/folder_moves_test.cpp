// Moving between folders and drives in KOVRA16.EXE as a user meets it: a
// number jump, the jump popup chosen with the keyboard, a second drive
// through the drive dialog, the directory dialog, making a folder (and the
// names it refuses), the format command's refusal of a fixed drive, the
// eject and volume label boxes; and
// what goes wrong under the program: a folder deleted while shown, a drive
// whose folder vanished, a name with no cp932 form, a refresh from another
// instance while a dialog is open.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class FolderMoves : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    for (const char* dir : {"/d/WORK", "/d/WORK/SUB", "/d/WORK/SUB/DEEP", "/e", "/e/STICK"})
      mkdir((root_ + dir).c_str(), 0700);
    e2e::Spit(root_ + "/d/WORK/A.TXT", "a");
    e2e::Spit(root_ + "/e/ON_E.TXT", "e");
    e2e::Spit(home_ + "/drives.map",
              "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\nE " + root_ + "/e removable STICK\n");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600",
                   "NumDir1  = D:\\WORK\\SUB\\DEEP", "NumDir5  = "});
  }

  std::string Title(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "KovraMainWin") return f[2];
    return "";
  }
  // The caption of the dialog on screen, "" when none is.
  std::string DialogCaption(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "#32770") return f[2];
    return "";
  }
  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0) << request[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
  // The open message box's texts, answered with OK (Cancel where it has no
  // OK); "" when none is open.
  std::string TakeBox(pid_t pid) {
    const e2e::Reply box = Ctl(pid, {"box"});
    if (box.status != 0 || box.text.empty()) return "";
    if (Ctl(pid, {"answer", "ok"}).status != 0) {
      EXPECT_EQ(Ctl(pid, {"answer", "cancel"}).status, 0);
    }
    EXPECT_EQ(Ctl(pid, {"idle"}).status, 0);
    return box.text;
  }
  // Everything the list painted since its last paint began.
  std::string Painted(pid_t pid) const { return Ctl(pid, {"text", Window(pid, "FileListWin")}).text; }

  pid_t StartIn(const std::string& folder) {
    pid_t pid = Start({folder});
    EXPECT_EQ(AwaitInstances(1).size(), 1u) << Logs();
    EXPECT_EQ(Ctl(pid, {"idle"}).status, 0);
    return pid;
  }
};

const std::string kCommand = "command";

std::string Code(int code) { return std::to_string(code); }

TEST_F(FolderMoves, ANumberJumpTheJumpPopupAndASecondDriveMoveTheWindow) {
  e2e::Spit(home_ + "/KOVRA16.JMP", "[KovraJumpFile]\r\nS D:\\WORK\\SUB\r\nN D:\\NOWHERE\r\n");
  pid_t pid = StartIn("D:\\WORK");
  const std::string list = Window(pid, "FileListWin");

  // Number jump 1 goes to its folder; the empty slot 5 does nothing at all.
  Do(pid, {kCommand, list, Code(0xB655)});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  EXPECT_EQ(TakeBox(pid), "");
  Do(pid, {kCommand, list, Code(0xB651)});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB\\DEEP");

  // The jump popup (J), its first entry chosen with the keyboard.
  Do(pid, {"key", "J"});
  Do(pid, {"key", "down"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");
  // Its second entry names a folder that is not there: reported, the
  // window stays.
  Do(pid, {"key", "J"});
  Do(pid, {"key", "down"});
  Do(pid, {"key", "down"});
  Do(pid, {"key", "return"});
  EXPECT_NE(TakeBox(pid), "");
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");

  // The drive dialog (L): a typed letter chooses the second drive at once.
  Do(pid, {"key", "L"});
  EXPECT_EQ(DialogCaption(pid), u8"ﾄﾞﾗｲﾌﾞ変更");
  Do(pid, {"key", "E"});
  EXPECT_EQ(DialogCaption(pid), "");
  EXPECT_EQ(Title(pid), "Kovra - E:\\");
  EXPECT_NE(Painted(pid).find("ON_E"), std::string::npos) << Painted(pid);
  // Back on D: the window finds the folder it showed there last; Escape in
  // the dialog changes nothing.
  Do(pid, {"key", "L"});
  Do(pid, {"key", "escape"});
  EXPECT_EQ(Title(pid), "Kovra - E:\\");
  Do(pid, {"key", "L"});
  Do(pid, {"key", "D"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");

  // Formatting asks for a removable drive and refuses a fixed one.
  Do(pid, {kCommand, list, Code(0xB702)});
  EXPECT_EQ(DialogCaption(pid), u8"ﾃﾞｨｽｸ の ﾌｫｰﾏｯﾄ");
  Do(pid, {"key", "D"});
  EXPECT_NE(TakeBox(pid).find(u8"指定したﾄﾞﾗｲﾌﾞ D:は、ﾘﾑｰﾊﾞﾌﾞﾙﾒﾃﾞｨｱではありません"), std::string::npos);
  Do(pid, {kCommand, list, Code(0xB702)});
  Do(pid, {"key", "E"});
  EXPECT_EQ(TakeBox(pid), "") << "a removable drive leads to nothing further";
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");
  // Ejecting (Ctrl+M) and the volume label are the host's: their boxes say so.
  Do(pid, {"key", "M", "ctrl"});
  EXPECT_NE(TakeBox(pid).find(u8"ディスク取り出しは出来ません"), std::string::npos);
  Do(pid, {kCommand, list, Code(0xB608)});
  EXPECT_NE(TakeBox(pid).find(u8"ﾎﾞﾘｭｰﾑﾗﾍﾞﾙは設定できません"), std::string::npos);
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");
}

TEST_F(FolderMoves, TheDirectoryDialogEntersATypedFolderAndMakingOneRefusesPathsAndWildcards) {
  pid_t pid = StartIn("D:\\WORK");
  Do(pid, {"key", "H"});
  EXPECT_EQ(DialogCaption(pid), u8"ﾃﾞｨﾚｸﾄﾘ 変更");
  Do(pid, {"type", "SUB"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");
  // A folder that is not there: both reports, and the window stays.
  Do(pid, {"key", "H"});
  Do(pid, {"type", "NOPE"});
  Do(pid, {"key", "return"});
  EXPECT_NE(TakeBox(pid).find("D:\\WORK\\SUB\\NOPE"), std::string::npos);
  EXPECT_NE(TakeBox(pid).find(u8"ﾃﾞｨﾚｸﾄﾘ変更に失敗しました"), std::string::npos);
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");

  // Make directory (K): new names below the listed folder, nothing that
  // leads elsewhere.
  const std::string sub = root_ + "/d/WORK/SUB";
  for (const std::string typed : {"..\\X", "..", "\\ROOT", "C:NEW", "N*W", "X\\\\Y", "   "}) {
    Do(pid, {"key", "K"});
    ASSERT_EQ(DialogCaption(pid), u8"ﾃﾞｨﾚｸﾄﾘ作成");
    if (typed.find_first_not_of(' ') != std::string::npos) Do(pid, {"type", typed});
    Do(pid, {"key", "return"});
    EXPECT_NE(TakeBox(pid).find(u8"ﾃﾞｨﾚｸﾄﾘ が作成できません"), std::string::npos) << typed;
    EXPECT_EQ(DialogCaption(pid), "");
  }
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(sub)) made.push_back(entry.path().filename());
  EXPECT_EQ(made, std::vector<std::string>{"DEEP"}) << "nothing was made";
  EXPECT_FALSE(std::filesystem::exists(root_ + "/d/WORK/X"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/d/ROOT"));
  Do(pid, {"key", "K"});
  Do(pid, {"type", "NEWDIR"});
  Do(pid, {"key", "return"});
  EXPECT_TRUE(std::filesystem::is_directory(sub + "/NEWDIR"));
  EXPECT_NE(Painted(pid).find("NEWDIR"), std::string::npos);
  // The same name again: it is there already.
  Do(pid, {"key", "K"});
  Do(pid, {"type", "NEWDIR"});
  Do(pid, {"key", "return"});
  EXPECT_NE(TakeBox(pid).find(u8"ﾃﾞｨﾚｸﾄﾘは既に存在します"), std::string::npos);
}

TEST_F(FolderMoves, AFolderOrDriveThatVanishesIsReportedAndTheListingStays) {
  pid_t pid = StartIn("D:\\WORK\\SUB");
  ASSERT_NE(Painted(pid).find("DEEP"), std::string::npos);
  std::filesystem::remove_all(root_ + "/d/WORK/SUB");
  Do(pid, {"key", "0"});
  EXPECT_NE(TakeBox(pid).find(u8"ﾃﾞｨﾚｸﾄﾘ  D:\\WORK\\SUB  は存在しません"), std::string::npos);
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");
  // Backspace still leads out to the folder above.
  Do(pid, {"key", "back"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");

  // A drive whose host folder went away is not ready; its listing stays.
  Do(pid, {"key", "L"});
  Do(pid, {"key", "E"});
  ASSERT_EQ(Title(pid), "Kovra - E:\\");
  std::filesystem::rename(root_ + "/e", root_ + "/e-away");
  Do(pid, {"key", "0"});
  EXPECT_NE(TakeBox(pid).find(u8"ドライブ E: の準備が出来ていません"), std::string::npos);
  EXPECT_EQ(Title(pid), "Kovra - E:\\");
  EXPECT_NE(Painted(pid).find("ON_E"), std::string::npos);
  // Chosen in the drive dialog from another drive, it is refused with a word
  // and the window stays where it was.
  Do(pid, {"key", "L"});
  Do(pid, {"key", "D"});
  ASSERT_EQ(Title(pid), "Kovra - D:\\WORK");
  Do(pid, {"key", "L"});
  Do(pid, {"key", "E"});
  std::string boxes;
  for (std::string box = TakeBox(pid); !box.empty(); box = TakeBox(pid)) boxes += box;
  EXPECT_NE(boxes.find(u8"ﾄﾞﾗｲﾌﾞ  E: は ｱｸｾｽできません"), std::string::npos) << boxes;
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  std::filesystem::rename(root_ + "/e-away", root_ + "/e");
}

TEST_F(FolderMoves, ANameWithoutACp932FormIsListedByItsAliasAndCanBeEntered) {
  mkdir((root_ + u8"/d/WORK/名前😀").c_str(), 0700);
  e2e::Spit(root_ + u8"/d/WORK/名前😀/INSIDE.TXT", "i");
  pid_t pid = StartIn("D:\\WORK");
  const std::string painted = Painted(pid);
  const size_t alias = painted.find(u8"名前_~");
  ASSERT_NE(alias, std::string::npos) << painted;
  // The cursor goes onto it by the search, and Enter opens it.
  Do(pid, {kCommand, Window(pid, "FileListWin"), Code(0xB350)});
  Do(pid, {"type", u8"名前"});
  Do(pid, {"key", "escape"});
  Do(pid, {"key", "return"});
  const std::string entered = u8"Kovra - D:\\WORK\\名前_~";
  EXPECT_EQ(Title(pid).substr(0, entered.size()), entered);
  EXPECT_NE(Painted(pid).find("INSIDE"), std::string::npos);
}

TEST_F(FolderMoves, ARefreshFromAnotherInstanceWaitsForTheDialogOfThisOne) {
  Start({"D:\\WORK"});
  Start({"D:\\WORK"});
  std::vector<e2e::MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  const pid_t first = two[0].pid, second = two[1].pid;
  // The first instance has its sort dialog open.
  Do(first, {"key", "S"});
  ASSERT_NE(DialogCaption(first), "");
  // The second makes a folder and tells the others to re-read.
  Do(second, {"key", "K"});
  Do(second, {"type", "FROMTWO"});
  Do(second, {"key", "return"});
  ASSERT_NE(Painted(second).find("FROMTWO"), std::string::npos);
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  EXPECT_NE(DialogCaption(first), "") << "the dialog is still open, the refresh waits";
  Do(first, {"key", "escape"});
  EXPECT_EQ(DialogCaption(first), "");
  EXPECT_NE(Painted(first).find("FROMTWO"), std::string::npos) << "the refresh ran when the dialog ended";
}

TEST_F(FolderMoves, ADisplayWildcardOfFortyPatternsWithJapaneseFiltersTheListing) {
  for (const char* name : {"A.X0", "B.X37", "C.X38", u8"表1.TXT", u8"表1.DOC"}) e2e::Spit(root_ + "/d/WORK/" + name, "x");
  pid_t pid = StartIn("D:\\WORK");
  std::string list;
  for (int i = 0; i < 38; ++i) list += "*.X" + std::to_string(i) + ";";
  list += u8"表*.TXT;*ソ";
  Do(pid, {"key", "Y"});
  ASSERT_NE(DialogCaption(pid), "");
  Do(pid, {"type", list});
  Do(pid, {"key", "return"});
  EXPECT_EQ(DialogCaption(pid), "");
  const std::string painted = Painted(pid);
  for (const char* shown : {"A   ", "B   ", u8"表1"}) EXPECT_NE(painted.find(shown), std::string::npos) << shown;
  EXPECT_EQ(painted.find("C   "), std::string::npos) << painted;
  EXPECT_EQ(painted.find("DOC"), std::string::npos);
  // Folders stay whatever the wildcard.
  EXPECT_NE(painted.find("SUB"), std::string::npos);
}

TEST_F(FolderMoves, AFolderWhosePermissionIsWithdrawnIsReportedAndTheListingStays) {
  // Root reads every folder: the program then runs without that power.
  std::vector<std::string> prefix;
  if (geteuid() == 0) {
    E2E_NEED_PROGRAM("setpriv", "util-linux");
    prefix = {"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"};
  }
  const std::string locked = root_ + "/d/WORK/LOCKED";
  mkdir(locked.c_str(), 0700);
  e2e::Spit(locked + "/INSIDE.TXT", "i");
  std::vector<std::string> argv = prefix;
  argv.push_back(home_ + "/KOVRA16.EXE");
  argv.push_back("D:\\WORK\\LOCKED");
  const std::vector<std::string> env = e2e::EnvironmentWith(
      {"KOVRA_DISPLAY=headless", "KOVRA_SCREEN=1024x768", "KOVRA_AUTOMATION=" + root_ + "/auto",
       "KOVRA_DESKTOP=" + root_ + "/desktop", "KOVRA_DRIVEMAP=", "DISPLAY=", "WAYLAND_DISPLAY="});
  pid_t pid = e2e::Spawn(argv, env, {-1, e2e::kDevNull, e2e::kDevNull});
  ASSERT_GT(pid, 0);
  spawned_.push_back(pid);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0);
  ASSERT_EQ(Title(pid), "Kovra - D:\\WORK\\LOCKED");
  ASSERT_NE(Painted(pid).find("INSIDE"), std::string::npos);
  chmod(locked.c_str(), 0);
  Do(pid, {"key", "0"});
  EXPECT_NE(TakeBox(pid).find(u8"ディレクトリを読めません"), std::string::npos);
  EXPECT_EQ(TakeBox(pid), "") << "said once";
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\LOCKED");
  EXPECT_NE(Painted(pid).find("INSIDE"), std::string::npos) << "the listing stays";
  // Entering it again from its parent is refused the same way.
  Do(pid, {"key", "back"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  Do(pid, {"key", "H"});
  Do(pid, {"type", "LOCKED"});
  Do(pid, {"key", "return"});
  std::string boxes;
  for (std::string box = TakeBox(pid); !box.empty(); box = TakeBox(pid)) boxes += box;
  EXPECT_NE(boxes.find(u8"ﾃﾞｨﾚｸﾄﾘ変更に失敗しました"), std::string::npos) << boxes;
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  chmod(locked.c_str(), 0700);
}

}  // namespace
