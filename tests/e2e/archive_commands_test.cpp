// The archive commands of KOVRA16.EXE as a user gives them, on the headless
// display through automation, every dialog and box answered and read: a
// folder compressed (and checked by lhasa), a name that is not LZH renamed
// and said so, extraction into a folder it offers to make, the overwrite
// question with "上書きしない", ISH made and restored, a divided file joined
// by the restore command, the archiver command line and its output, and the
// full disk: the free-space refusal with both figures, and a disk that fills
// during the extraction leaving every old file whole; copying onto an archive
// file adds to it; marked members extracted and a member moved out of the
// archive view; hostile archives through the program.
#include "archive_fixture.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <string>
#include <vector>

namespace {

class ArchiveCommands : public e2e_archive::ArchiveFixture {
 protected:
  // The dialog of `pid` captioned `caption`, once it is there.
  std::string Dialog(pid_t pid, const std::string& caption) const { return AwaitWindow(pid, "#32770", caption); }

  // The text of control `id` of `dialog`.
  std::string ControlText(pid_t pid, const std::string& dialog, int id) const {
    std::vector<std::string> f = Control(pid, dialog, id);
    return f.size() > 3 ? f[3] : "";
  }

  // Replaces the text of the focused edit or combo box with `text`.
  void Retype(pid_t pid, const std::string& text) {
    Key(pid, {"end"});
    Key(pid, {"home", "shift"});
    ASSERT_EQ(Ctl(pid, {"type", text}).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

  // Answers the message box now shown with `button` and returns its text.
  std::string Answer(pid_t pid, const std::string& button) {
    std::string box = AwaitBox(pid, 5);
    if (!box.empty()) {
      EXPECT_EQ(Ctl(pid, {"answer", button}).status, 0);
    }
    Ctl(pid, {"idle"});
    return box;
  }

  // The cursor on the first entry holding `part`, from the top.
  bool CursorTo(pid_t pid, const std::string& list, const std::string& part) {
    if (Ctl(pid, {"command", list, "45584"}).status != 0) return false;  // the first entry
    Ctl(pid, {"idle"});
    return CursorDownTo(pid, list, part);
  }

  // Clicks control `id` of `dialog` (a radio button is then checked).
  void Click(pid_t pid, const std::string& dialog, int id) {
    std::vector<std::string> f = Control(pid, dialog, id);
    ASSERT_FALSE(f.empty()) << id;
    ASSERT_EQ(Ctl(pid, {"click", f[0], "4", "4"}).status, 0);
    Ctl(pid, {"idle"});
    EXPECT_EQ(Control(pid, dialog, id).at(4), "1") << id;
  }

  // Presses a button of `dialog` and waits for the program to settle.
  void Press(pid_t pid, const std::string& dialog, int id) {
    ASSERT_EQ(Ctl(pid, {"command", dialog, std::to_string(id)}).status, 0);
    Ctl(pid, {"idle"});
  }
};

}  // namespace

TEST_F(ArchiveCommands, AFolderIsCompressedExtractedIntoANewFolderAndNotOverwritten) {
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "src")) << ::testing::PrintToString(Painted(pid, list));

  // P: the archive name offered from the cursor entry, in the listed folder.
  Key(pid, {"P"});
  std::string pack = Dialog(pid, u8"ﾌｧｲﾙ の圧縮");
  ASSERT_FALSE(pack.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(ControlText(pid, pack, 5201), u8"対象ﾌｧｲﾙ： src");
  EXPECT_EQ(ControlText(pid, pack, 5111), "src.LZH");
  EXPECT_EQ(ControlText(pid, pack, 5251), "D:\\WORK");
  Press(pid, pack, 1);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  ASSERT_TRUE(std::filesystem::exists(work_ + "/src.LZH")) << Logs();
  if (HavePeer("lhasa")) {
    EXPECT_EQ(RunPeer({"lhasa", "t", "src.LZH"}, work_), 0);
  }
  EXPECT_TRUE(PaintedSome(pid, list, "src     .LZH")) << ::testing::PrintToString(Painted(pid, list));

  // U on it: the destination dialog offers the folder; a new folder is made
  // after its question.
  ASSERT_TRUE(CursorTo(pid, list, "src     .LZH"));
  Key(pid, {"U"});
  std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(ControlText(pid, target, 5251), "D:\\WORK");
  EXPECT_EQ(ControlText(pid, target, 5202), u8"解凍先ﾃﾞｨﾚｸﾄﾘ (&D)");
  Retype(pid, "OUT");
  Key(pid, {"return"});
  std::string question = Answer(pid, "yes");
  EXPECT_NE(question.find("D:\\WORK\\OUT"), std::string::npos) << question;
  EXPECT_NE(question.find(u8"作成しますか?"), std::string::npos) << question;
  Ctl(pid, {"idle"});
  ASSERT_EQ(e2e::Slurp(work_ + "/OUT/src/alpha.txt"), "alpha") << Ctl(pid, {"box"}).text;
  EXPECT_EQ(e2e::Slurp(work_ + "/OUT/src/beta.txt"), "beta");

  // Again into OUT, where the names are: the packed overwrite question, and
  // "上書きしない (&C)" leaves what is there.
  e2e::Spit(work_ + "/OUT/src/alpha.txt", "changed");
  ASSERT_TRUE(CursorTo(pid, list, "src     .LZH")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"U"});
  target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty());
  Retype(pid, "OUT");
  Key(pid, {"return"});
  std::string overwrite = Dialog(pid, u8"ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）");
  ASSERT_FALSE(overwrite.empty()) << Ctl(pid, {"windows"}).text << Ctl(pid, {"box"}).text;
  EXPECT_NE(ControlText(pid, overwrite, 5201).find("\"src\\alpha.txt\""), std::string::npos)
      << ControlText(pid, overwrite, 5201);
  Click(pid, overwrite, 5013);
  Press(pid, overwrite, 1);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_EQ(e2e::Slurp(work_ + "/OUT/src/alpha.txt"), "changed");
  Close(pid);
}

TEST_F(ArchiveCommands, CompressingIntoAZipNameMakesAnLzhInTheChosenMethodAndSaysSo) {
  e2e::Spit(work_ + "/src/gamma.txt", std::string(20000, 'g'));  // worth compressing
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "src"));
  Key(pid, {"P"});
  std::string pack = Dialog(pid, u8"ﾌｧｲﾙ の圧縮");
  ASSERT_FALSE(pack.empty());
  Retype(pid, "X.ZIP");
  Click(pid, pack, 5012);  // lh6
  ASSERT_EQ(Ctl(pid, {"command", pack, "1"}).status, 0);
  std::string note = Answer(pid, "ok");
  EXPECT_NE(note.find(u8"LZH 形式で圧縮したので、圧縮ファイル名を"), std::string::npos) << note;
  EXPECT_NE(note.find("D:\\WORK\\X.LZH"), std::string::npos) << note;
  EXPECT_TRUE(std::filesystem::exists(work_ + "/X.LZH"));
  EXPECT_FALSE(std::filesystem::exists(work_ + "/X.ZIP"));
  // What was written opens again as a folder.
  ASSERT_TRUE(CursorTo(pid, list, "X       .LZH")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\X.LZH") << Ctl(pid, {"box"}).text;
  EXPECT_TRUE(PaintedSome(pid, list, "alpha   .txt")) << ::testing::PrintToString(Painted(pid, list));
  EXPECT_TRUE(PaintedSome(pid, list, "gamma   .txt     20000")) << ::testing::PrintToString(Painted(pid, list));
  EXPECT_TRUE(PaintedSome(pid, list, "-lh6-")) << ::testing::PrintToString(Painted(pid, list));
  Close(pid);
}

TEST_F(ArchiveCommands, IshIsMadeAndRestoredAndADividedFileJoinedByRestore) {
  e2e::Spit(work_ + "/notes.txt", std::string(3000, 'n') + "end");
  // BIG.DAT in two pieces with its information file.
  const std::string big = std::string(700, 'a') + std::string(500, 'b');
  e2e::Spit(work_ + "/BIG.000", big.substr(0, 700));
  e2e::Spit(work_ + "/BIG.001", big.substr(700));
  e2e::Spit(work_ + "/BIG.div",
            "[Kovra - Divided File Information]\r\nBIG.DAT\r\n1200    ---A    1996 5 10 13 45 30 0\r\n"
            "      700  > BIG.000\r\n      500  > BIG.001\r\n");
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");

  // I: into the listed folder.
  ASSERT_TRUE(CursorTo(pid, list, "notes   .txt")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"I"});
  std::string ish = Dialog(pid, u8"ISH変換");
  ASSERT_FALSE(ish.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(ControlText(pid, ish, 5202), u8"ISHﾌｧｲﾙ ﾃﾞｨﾚｸﾄﾘ指定 (&D)");
  Key(pid, {"return"});
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  ASSERT_TRUE(std::filesystem::exists(work_ + "/notes.ish")) << Logs();

  // The ISH restore command (from the File menu) on the text just made, into
  // a new folder.
  ASSERT_TRUE(CursorTo(pid, list, "notes   .ish")) << ::testing::PrintToString(Painted(pid, list));
  ASSERT_EQ(Ctl(pid, {"command", Window(pid, "KovraMainWin"), "46150"}).status, 0);
  std::string restore = Dialog(pid, u8"ﾌｧｲﾙ復元");
  ASSERT_FALSE(restore.empty()) << Ctl(pid, {"windows"}).text;
  Retype(pid, "BACK");
  Key(pid, {"return"});
  EXPECT_NE(Answer(pid, "yes").find(u8"作成しますか?"), std::string::npos);
  EXPECT_EQ(e2e::Slurp(work_ + "/BACK/notes.txt"), std::string(3000, 'n') + "end") << Ctl(pid, {"box"}).text;

  // U on the information file joins the pieces into the target.
  ASSERT_TRUE(CursorTo(pid, list, "BIG     .div")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"U"});
  std::string join = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(join.empty());
  Retype(pid, "BACK");
  Key(pid, {"return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/BACK/BIG.DAT"), big) << Ctl(pid, {"box"}).text;
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");

  // U on a file that is none of these says so.
  ASSERT_TRUE(CursorTo(pid, list, "notes   .txt"));
  Key(pid, {"U"});
  join = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(join.empty());
  Key(pid, {"return"});
  std::string refusal = Answer(pid, "ok");
  EXPECT_NE(refusal.find(u8"ﾌｧｲﾙ D:\\WORK\\notes.txt は 圧縮 ﾌｧｲﾙ でないか、復元出来ません"), std::string::npos)
      << refusal;
  Close(pid);
}

TEST_F(ArchiveCommands, TheArchiverCommandLineShowsWhatTheLibraryPrinted) {
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  // As the Tools menu gives it: to the main window, which hands it on.
  ASSERT_EQ(Ctl(pid, {"command", Window(pid, "KovraMainWin"), "46848"}).status, 0);
  std::string command = Dialog(pid, u8"ｱｰｶｲﾊﾞDLL ｺﾏﾝﾄﾞ実行");
  ASSERT_FALSE(command.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(Control(pid, command, 5011).at(4), "1");  // UNLHA chosen
  EXPECT_EQ(Control(pid, command, 5014).at(5), "0");  // UNRAR disabled
  ASSERT_EQ(Ctl(pid, {"type", "l A.LZH"}).status, 0);
  Key(pid, {"return"});
  std::string output;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
    if (f.size() > 1 && f[1] == "#32770") output = f[0];
  ASSERT_FALSE(output.empty()) << Ctl(pid, {"windows"}).text;
  const std::string shown = ControlText(pid, output, 5110);
  EXPECT_NE(shown.find("readonly.txt"), std::string::npos) << shown;
  EXPECT_NE(shown.find("zeros_256KiB.bin"), std::string::npos) << shown;
  Press(pid, output, 1);
  Close(pid);
}

// The full disk: E: is a 64 KiB tmpfs.
class ArchiveFullDisk : public ArchiveCommands {
 protected:
  void SetUp() override {
    ArchiveCommands::SetUp();
    small_ = root_ + "/e";
    mkdir(small_.c_str(), 0700);
    if (mount("tmpfs", small_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      mounted_ = false;
      return;
    }
    mounted_ = true;
    e2e::Spit(home_ + "/drives.map", e2e::Slurp(home_ + "/drives.map") + "E " + small_ + " fixed\n");
  }
  void TearDown() override {
    if (mounted_) umount2(small_.c_str(), MNT_DETACH);
    ArchiveCommands::TearDown();
  }
  std::string small_;
  bool mounted_ = false;
};

TEST_F(ArchiveFullDisk, TooLittleRoomIsRefusedWithBothFiguresAndNothingWritten) {
  if (!mounted_) GTEST_SKIP() << "cannot mount a small tmpfs here";
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "A       .LZH"));
  Key(pid, {"U"});
  std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty());
  Retype(pid, "E:\\");
  Key(pid, {"return"});
  std::string refusal = Answer(pid, "ok");
  EXPECT_NE(refusal.find(u8"解凍先の空き容量が足りません"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find(u8"全解凍サイズ："), std::string::npos) << refusal;
  EXPECT_NE(refusal.find(u8"空き容量　　："), std::string::npos) << refusal;
  // Both figures: every member's size, and the 64 KiB there are.
  EXPECT_NE(refusal.find(u8"全解凍サイズ：  268011 Byte"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find(u8"空き容量　　：  65536 Byte"), std::string::npos) << refusal;
  EXPECT_TRUE(std::filesystem::is_empty(small_));
  Close(pid);
}

TEST_F(ArchiveFullDisk, ADiskThatFillsDuringTheExtractionLeavesEveryOldFileWhole) {
  if (!mounted_) GTEST_SKIP() << "cannot mount a small tmpfs here";
  // Many small members pass the free-space test, but each takes a block.
  mkdir((work_ + "/many").c_str(), 0700);
  for (int i = 0; i < 24; ++i) e2e::Spit(work_ + "/many/f" + std::to_string(10 + i) + ".txt", "new " + std::to_string(i));
  const std::string old(40000, 'o');
  mkdir((small_ + "/many").c_str(), 0700);
  for (int i = 0; i < 24; i += 6) e2e::Spit(small_ + "/many/f" + std::to_string(10 + i) + ".txt", "old");
  e2e::Spit(small_ + "/filler.bin", old);
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "many"));
  Key(pid, {"P"});
  std::string pack = Dialog(pid, u8"ﾌｧｲﾙ の圧縮");
  ASSERT_FALSE(pack.empty());
  Press(pid, pack, 1);
  ASSERT_TRUE(std::filesystem::exists(work_ + "/many.LZH")) << Ctl(pid, {"box"}).text;

  ASSERT_TRUE(CursorTo(pid, list, "many    .LZH"));
  Key(pid, {"U"});
  std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty());
  Retype(pid, "E:\\");
  Key(pid, {"return"});
  // The old names are there: always overwrite.
  std::string overwrite = Dialog(pid, u8"ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）");
  ASSERT_FALSE(overwrite.empty()) << Ctl(pid, {"windows"}).text << Ctl(pid, {"box"}).text;
  Click(pid, overwrite, 5012);
  Press(pid, overwrite, 1);
  std::string full = Answer(pid, "ok");
  EXPECT_NE(full.find(u8"圧縮・解凍先の空き容量が足りません"), std::string::npos) << full;
  // Each name holds its old bytes or its new ones, never a part.
  EXPECT_EQ(e2e::Slurp(small_ + "/filler.bin"), old);
  int replaced = 0;
  for (int i = 0; i < 24; ++i) {
    const std::string path = small_ + "/many/f" + std::to_string(10 + i) + ".txt";
    if (!std::filesystem::exists(path)) continue;
    const std::string now = e2e::Slurp(path);
    if (now == "new " + std::to_string(i)) {
      ++replaced;
      continue;
    }
    EXPECT_TRUE(i % 6 == 0 && now == "old") << path << ": " << now;
  }
  EXPECT_LT(replaced, 24);
  Close(pid);
}

TEST_F(ArchiveCommands, CopyOntoAnArchiveFileAddsToIt) {
  e2e::Spit(work_ + "/added.txt", "added");
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "added   .txt")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"C"});
  ASSERT_FALSE(Dialog(pid, u8"ﾌｧｲﾙ ｺﾋﾟｰ").empty());
  ASSERT_EQ(Ctl(pid, {"type", "A.LZH"}).status, 0);
  Key(pid, {"return"});
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_EQ(e2e::Slurp(work_ + "/added.txt"), "added");
  // Inside the archive now, beside what it held.
  ASSERT_TRUE(CursorTo(pid, list, "A       .LZH"));
  Key(pid, {"return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\A.LZH");
  EXPECT_TRUE(PaintedSome(pid, list, "added   .txt")) << ::testing::PrintToString(Painted(pid, list));
  EXPECT_TRUE(PaintedSome(pid, list, "readonly.txt"));

  // A member copied from this archive onto an ARJ file: that library cannot
  // add, says so, and the extraction folder used on the way is gone.
  ASSERT_TRUE(CursorTo(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"C"});
  ASSERT_FALSE(Dialog(pid, u8"ﾌｧｲﾙ ｺﾋﾟｰ").empty());
  ASSERT_EQ(Ctl(pid, {"type", "D:\\WORK\\D.ARJ"}).status, 0);
  Key(pid, {"return"});
  EXPECT_EQ(Answer(pid, "ok"), u8"0x0000\tMessage!\tARJ 形式の圧縮には対応していません\n");
  for (const auto& entry : std::filesystem::directory_iterator(home_ + "/kov_temp"))
    EXPECT_FALSE(entry.is_directory() && entry.path().filename().string().rfind("kov", 0) == 0) << entry.path();
  Close(pid);
}

TEST_F(ArchiveCommands, AnExtractionKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  // A member that takes a while to write.
  mkdir((work_ + "/big").c_str(), 0700);
  std::string fresh;
  fresh.reserve(24u << 20);
  for (unsigned i = 0; fresh.size() < (24u << 20); ++i) fresh += std::to_string(i * 2654435761u) + (i % 7 ? " " : "\n");
  e2e::Spit(work_ + "/big/BIG.DAT", fresh);
  const std::string old = "the old contents";
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "big"));
  Key(pid, {"P"});
  std::string pack = Dialog(pid, u8"ﾌｧｲﾙ の圧縮");
  ASSERT_FALSE(pack.empty());
  Press(pid, pack, 1);
  ASSERT_TRUE(std::filesystem::exists(work_ + "/big.LZH")) << Ctl(pid, {"box"}).text;
  Close(pid);

  std::random_device seed;
  std::mt19937 random(seed());
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(work_ + "/T");
    std::filesystem::create_directories(work_ + "/T/big");
    e2e::Spit(work_ + "/T/big/BIG.DAT", old);
    pid = StartAt("D:\\WORK");
    // The killed one's records may still be about: this one answers when up.
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
      up = Ctl(pid, {"idle"}).status == 0;
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(up) << Logs();
    list = Window(pid, "FileListWin");
    ASSERT_TRUE(CursorTo(pid, list, "big     .LZH"));
    Key(pid, {"U"});
    ASSERT_FALSE(Dialog(pid, u8"ﾌｧｲﾙ解凍").empty());
    Retype(pid, "T");
    Key(pid, {"return"});
    std::string overwrite = Dialog(pid, u8"ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）");
    ASSERT_FALSE(overwrite.empty());
    Click(pid, overwrite, 5012);
    // OK, and the process is killed at some moment of the extraction.
    ASSERT_EQ(Ctl(pid, {"command", overwrite, "1"}).status, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 250)(random)));
    kill(pid, SIGKILL);
    Reap(pid, 10);
    const std::string now = e2e::Slurp(work_ + "/T/big/BIG.DAT");
    EXPECT_TRUE(now == old || now == fresh) << now.size() << " bytes";
    // Beside it at most a temporary named in the instant before its rename.
    for (const auto& entry : std::filesystem::directory_iterator(work_ + "/T/big")) {
      const std::string name = entry.path().filename();
      EXPECT_TRUE(name == "BIG.DAT" || name.rfind(".kvx", 0) == 0) << name;
    }
  }
}

TEST_F(ArchiveCommands, TheDialogsOfferTheNamesAndFoldersOfWhereTheWindowIs) {
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  // On ".." with everything marked: "arcfile.LZH" for the marked files.
  Key(pid, {"home"});
  ASSERT_TRUE(CursorTo(pid, list, ".."));
  Key(pid, {"P"});
  std::string pack = Dialog(pid, u8"ﾌｧｲﾙ の圧縮");
  ASSERT_FALSE(pack.empty());
  EXPECT_EQ(ControlText(pid, pack, 5111), "arcfile.LZH");
  EXPECT_EQ(ControlText(pid, pack, 5201), u8"対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ");
  EXPECT_EQ(Control(pid, pack, 5011).at(4), "1");  // lh5
  Press(pid, pack, 2);
  EXPECT_TRUE(Window(pid, "#32770").empty());
  Key(pid, {"home"});  // no marks again

  // In the archive view the extraction is offered the folder holding it,
  // and compressing a member offers its name without the folder it is in.
  ASSERT_TRUE(CursorTo(pid, list, "A       .LZH"));
  Key(pid, {"return"});
  ASSERT_EQ(Title(pid), "Kovra - D:\\WORK\\A.LZH");
  ASSERT_TRUE(CursorTo(pid, list, "level3"));
  Key(pid, {"U"});
  std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty());
  EXPECT_EQ(ControlText(pid, target, 5251), "D:\\WORK");
  Press(pid, target, 2);
  Key(pid, {"P"});
  pack = Dialog(pid, u8"ﾌｧｲﾙ の圧縮");
  ASSERT_FALSE(pack.empty());
  EXPECT_EQ(ControlText(pid, pack, 5111), "level3.LZH");
  EXPECT_EQ(ControlText(pid, pack, 5251), "D:\\WORK");
  Press(pid, pack, 2);
  // ISH and its restore are refused in the archive view.
  Key(pid, {"I"});
  EXPECT_EQ(Answer(pid, "ok"), u8"0x0000\tError\t圧縮 ﾌｧｲﾙ 直視ﾓｰﾄﾞ では実行できません\n");
  Close(pid);
}

TEST_F(ArchiveCommands, MarkedMembersAreExtractedAndMovedOutOfTheArchiveView) {
  pid_t pid = StartAt("D:\\WORK\\A.LZH");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  // Two members marked (the mark command moves on by one).
  ASSERT_TRUE(CursorTo(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  ASSERT_EQ(Ctl(pid, {"command", list, "45840"}).status, 0);
  ASSERT_TRUE(CursorTo(pid, list, "level3")) << ::testing::PrintToString(Painted(pid, list));
  ASSERT_EQ(Ctl(pid, {"command", list, "45840"}).status, 0);
  Ctl(pid, {"idle"});
  Key(pid, {"U"});
  std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty());
  EXPECT_EQ(ControlText(pid, target, 5201), u8"対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ");
  Retype(pid, "PART");
  Key(pid, {"return"});
  EXPECT_NE(Answer(pid, "yes").find("D:\\WORK\\PART"), std::string::npos);
  EXPECT_EQ(e2e::Slurp(work_ + "/PART/readonly.txt").size(), 10u) << Ctl(pid, {"box"}).text;
  EXPECT_EQ(e2e::Slurp(work_ + "/PART/sub/deep/level3.txt").size(), 84u);
  EXPECT_FALSE(std::filesystem::exists(work_ + "/PART/zeros_256KiB.bin"));

  // M with no marks: the cursor member leaves the archive once written.
  Key(pid, {"home"});  // marks off
  ASSERT_TRUE(CursorTo(pid, list, "zeros_25.bin"));
  Key(pid, {"M"});
  ASSERT_FALSE(Dialog(pid, u8"ﾌｧｲﾙ 移動").empty());
  ASSERT_EQ(Ctl(pid, {"type", "D:\\WORK\\PART"}).status, 0);
  Key(pid, {"return"});
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_EQ(e2e::Slurp(work_ + "/PART/zeros_256KiB.bin"), std::string(262144, '\0'));
  EXPECT_FALSE(PaintedSome(pid, list, "zeros_25.bin")) << ::testing::PrintToString(Painted(pid, list));
  EXPECT_TRUE(PaintedSome(pid, list, "readonly.txt"));
  Close(pid);
}

// The same path in a real SDL window on a private X server, every key of it
// coming from the X server: Enter into the LZH, Space marks a member, U
// extracts it into a new folder (its question answered through automation),
// Backspace leaves the archive onto itself.
TEST_F(ArchiveCommands, InARealWindowAnLzhIsEnteredAMarkedMemberExtractedAndTheArchiveLeft) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::XServer x;
  ASSERT_TRUE(x.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  pid_t pid = Start({"D:\\WORK"}, "KOVRA16.EXE",
                    {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0",
                     "KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
  const std::string list = Window(pid, "FileListWin");
  ASSERT_FALSE(list.empty());
  ASSERT_TRUE(CursorTo(pid, list, "LZH")) << ::testing::PrintToString(Painted(pid, list));
  auto onX = [&](const std::vector<std::string>& argv, const std::string& out) {
    int fd = out.empty() ? e2e::kDevNull : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = e2e::Spawn(argv, e2e::EnvironmentWith({x.Env()}), {-1, fd, e2e::kDevNull});
    if (fd >= 0 && fd != e2e::kDevNull) close(fd);
    return child > 0 ? e2e::WaitExit(child, 30) : -1;
  };
  auto keys = [&](const std::vector<std::string>& names) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "80"};
    argv.insert(argv.end(), names.begin(), names.end());
    return onX(argv, "");
  };
  // The X server's keys arrive on their own time: ask until it shows.
  auto waitFor = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
      Ctl(pid, {"idle"});
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  const std::string found = root_ + "/xdo-out";
  ASSERT_EQ(onX({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)}, found), 0);
  const std::string xid = e2e::Slurp(found).substr(0, e2e::Slurp(found).find('\n'));
  ASSERT_EQ(onX({"xdotool", "windowfocus", "--sync", xid}, ""), 0);

  ASSERT_EQ(keys({"Return"}), 0);
  ASSERT_TRUE(waitFor([&] { return Title(pid) == "Kovra - D:\\WORK\\A.LZH"; })) << Title(pid) << Logs();
  ASSERT_TRUE(CursorTo(pid, list, "readonly.txt")) << ::testing::PrintToString(Painted(pid, list));
  ASSERT_EQ(keys({"space", "u"}), 0);
  std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
  ASSERT_FALSE(target.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_EQ(ControlText(pid, target, 5201), u8"対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ");
  ASSERT_EQ(keys({"End", "shift+Home"}), 0);
  ASSERT_EQ(onX({"xdotool", "type", "--delay", "80", "PART"}, ""), 0);
  ASSERT_TRUE(waitFor([&] { return Ctl(pid, {"controls", target}).text.find("PART") != std::string::npos; }))
      << Ctl(pid, {"controls", target}).text;
  ASSERT_EQ(keys({"Return"}), 0);
  // The folder is made once asked.
  ASSERT_TRUE(waitFor([&] { return Ctl(pid, {"box"}).text.find("D:\\WORK\\PART") != std::string::npos; }))
      << Ctl(pid, {"box"}).text << Ctl(pid, {"windows"}).text;
  // With automation connected, the box waits for its answer from there.
  EXPECT_EQ(Ctl(pid, {"answer", "yes"}).status, 0);
  ASSERT_TRUE(waitFor([&] { return e2e::Slurp(work_ + "/PART/readonly.txt").size() == 10u; }))
      << Ctl(pid, {"box"}).text << Logs();
  EXPECT_FALSE(std::filesystem::exists(work_ + "/PART/zeros_256KiB.bin"));
  EXPECT_FALSE(std::filesystem::exists(work_ + "/PART/sub"));

  ASSERT_EQ(keys({"BackSpace"}), 0);
  ASSERT_TRUE(waitFor([&] { return Title(pid) == "Kovra - D:\\WORK"; })) << Title(pid);
  EXPECT_NE(CursorItem(pid, list).find("LZH"), std::string::npos) << CursorItem(pid, list);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  Close(pid);
}

// The libraries' settings dialogs and the version box, from the main
// window's menu commands; a library that is missing, or one without its
// entry points, shows as unused there and its settings command opens nothing.
TEST_F(ArchiveCommands, TheLibrarySettingsAndTheVersionBoxShowWhatIsLoaded) {
  pid_t pid = StartAt("D:\\WORK");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string main = Window(pid, "KovraMainWin");
  ASSERT_EQ(Ctl(pid, {"command", main, "48400"}).status, 0);
  EXPECT_EQ(Answer(pid, "ok"), u8"0x0000\t圧縮／解凍 DLL バージョン情報\tKovra で使用中の DLL  UNLHA.DLL   Ver 0.62 "
                               u8"UNZIP.DLL   Ver 0.65 UNARJ.DLL   Ver 1.58 ISH.DLL     Ver 0.34 \n");

  struct Case {
    const char* code;
    const char* caption;
    int versionOrNote;  // a static text the dialog must show
    const char* shot;
  };
  const Case cases[] = {
      {"48192", u8"UNLHA.DLL の設定", 120, "LibrarySettingsUnlha"},
      {"48193", u8"UNZIP.DLL の設定", -1, "LibrarySettingsUnzip"},
      {"48197", u8"UNARJ.DLL の設定", -1, "LibrarySettingsUnarj"},
      {"48198", u8"ISH.DLL の設定 (変換)", -1, "LibrarySettingsIshEncode"},
      {"48199", u8"ISH.DLL の設定 (復元)", -1, "LibrarySettingsIshRestore"},
  };
  std::filesystem::create_directories(KOVRA_E2E_ARTEFACTS);
  for (const Case& c : cases) {
    ASSERT_EQ(Ctl(pid, {"command", main, c.code}).status, 0) << c.code;
    std::string dialog = Dialog(pid, c.caption);
    ASSERT_FALSE(dialog.empty()) << c.code << Ctl(pid, {"windows"}).text;
    const std::string controls = Ctl(pid, {"controls", dialog}).text;
    EXPECT_NE(controls.find("Ver"), std::string::npos) << c.code << controls;
    if (c.versionOrNote > 0) {
      EXPECT_NE(ControlText(pid, dialog, c.versionOrNote).find("0.62"), std::string::npos);
    }
    EXPECT_EQ(Ctl(pid, {"png", dialog, std::string(KOVRA_E2E_ARTEFACTS) + "/" + c.shot + ".png"}).status, 0);
    Press(pid, dialog, 2);  // Cancel
    EXPECT_EQ(Window(pid, "#32770", c.caption), "") << c.code;
  }
  // UNLHA's choice is kept while the program runs: lh7 chosen with OK is
  // what the dialog shows the next time.
  ASSERT_EQ(Ctl(pid, {"command", main, "48192"}).status, 0);
  std::string unlha = Dialog(pid, u8"UNLHA.DLL の設定");
  ASSERT_FALSE(unlha.empty());
  EXPECT_EQ(Control(pid, unlha, 101).at(4), "1");
  Click(pid, unlha, 103);
  Press(pid, unlha, 1);
  ASSERT_EQ(Ctl(pid, {"command", main, "48192"}).status, 0);
  unlha = Dialog(pid, u8"UNLHA.DLL の設定");
  ASSERT_FALSE(unlha.empty());
  EXPECT_EQ(Control(pid, unlha, 103).at(4), "1");
  EXPECT_EQ(Control(pid, unlha, 101).at(4), "0");
  Press(pid, unlha, 2);
  Close(pid);

  // A system folder without UNZIP.DLL, and with an UNARJ.DLL that is
  // another library (none of its entry points is there).
  const std::string system = root_ + "/c/win-few/system";
  std::filesystem::create_directories(system);
  for (const char* name : {"UNLHA.DLL", "ISH.DLL", "UNLHASFX.BIN"})
    std::filesystem::create_symlink(tree_ + "/windows/system/" + name, system + "/" + name);
  std::filesystem::create_symlink(tree_ + "/windows/system/ISH.DLL", system + "/UNARJ.DLL");
  pid = Start({"D:\\WORK"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/win-few"});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
  main = Window(pid, "KovraMainWin");
  ASSERT_EQ(Ctl(pid, {"command", main, "48400"}).status, 0);
  EXPECT_EQ(Answer(pid, "ok"), u8"0x0000\t圧縮／解凍 DLL バージョン情報\tKovra で使用中の DLL  UNLHA.DLL   Ver 0.62 "
                               u8"UNZIP.DLL   不使用 UNARJ.DLL   不使用 ISH.DLL     Ver 0.34 \n");
  for (const char* code : {"48193", "48197"}) {
    ASSERT_EQ(Ctl(pid, {"command", main, code}).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    EXPECT_EQ(Window(pid, "#32770"), "") << code << Ctl(pid, {"windows"}).text;
    EXPECT_EQ(Ctl(pid, {"box"}).text, "") << code;
  }
  // An ARJ is no archive now but a document (this desktop has no program
  // for it); the LZH still opens.
  const std::string list = Window(pid, "FileListWin");
  ASSERT_TRUE(CursorTo(pid, list, "ARJ")) << ::testing::PrintToString(Painted(pid, list));
  Key(pid, {"return"});
  AnswerEveryBox(pid, 1);
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  ASSERT_TRUE(CursorTo(pid, list, "LZH"));
  Key(pid, {"return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\A.LZH") << Logs();
  Key(pid, {"back"});
  Close(pid);
}

// Hostile archives through the program: members named to climb out or with
// an absolute path are reported by name and never written outside the
// target, neither by an extraction nor by opening one from the view, and
// open-with makes no stand-in for one.
TEST_F(ArchiveCommands, HostileMembersNeverLeaveTheTargetNorTheViewsFolder) {
  const std::string deep = work_ + "/deep";
  std::filesystem::create_directories(deep + "/OUT");
  const std::string data = KOVRA_TESTDATA;
  e2e::Spit(deep + "/EVIL.LZH", e2e::Slurp(data + "/lzh/hand_traversal.lzh"));
  e2e::Spit(deep + "/EVIL.ZIP", e2e::Slurp(data + "/zip/hand_traversal.zip"));
  pid_t pid = StartAt("D:\\WORK\\deep");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  auto extractionDirs = [&] {
    size_t n = 0;
    if (std::filesystem::exists(home_ + "/kov_temp"))
      for (const auto& e : std::filesystem::directory_iterator(home_ + "/kov_temp")) n += e.is_directory();
    return n;
  };
  for (const char* archive : {"EVIL    .LZH", "EVIL    .ZIP"}) {
    SCOPED_TRACE(archive);
    ASSERT_TRUE(CursorTo(pid, list, archive)) << ::testing::PrintToString(Painted(pid, list));
    Key(pid, {"return"});
    ASSERT_NE(Title(pid).find("D:\\WORK\\deep\\EVIL."), std::string::npos) << Title(pid);
    // Opening a climbing member is refused by name before anything is made.
    ASSERT_TRUE(CursorTo(pid, list, "evil")) << ::testing::PrintToString(Painted(pid, list));
    Key(pid, {"return"});
    std::vector<std::string> boxes = AnswerEveryBox(pid, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("evil"), std::string::npos) << boxes[0];
    EXPECT_EQ(extractionDirs(), 0u);
    // Open-with neither makes its empty stand-in nor offers its popup.
    ASSERT_EQ(Ctl(pid, {"command", list, std::to_string(0xB454)}).status, 0);
    const std::string refusal = AwaitBox(pid, 5);
    EXPECT_NE(refusal.find("evil"), std::string::npos) << refusal << Ctl(pid, {"windows"}).text;
    EXPECT_EQ(extractionDirs(), 0u);
    boxes = AnswerEveryBox(pid, 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Window(pid, "#32768"), "") << Ctl(pid, {"windows"}).text;
    // Everything marked and extracted: the safe member arrives, and the
    // library's refusal of the others is reported.
    ASSERT_EQ(Ctl(pid, {"command", list, std::to_string(0xB311)}).status, 0);
    Key(pid, {"U"});
    std::string target = Dialog(pid, u8"ﾌｧｲﾙ解凍");
    ASSERT_FALSE(target.empty());
    Retype(pid, "D:\\WORK\\deep\\OUT");
    Key(pid, {"return"});
    boxes = AnswerEveryBox(pid, 1);
    ASSERT_FALSE(boxes.empty());
    std::string all;
    for (const std::string& box : boxes) all += box;
    EXPECT_NE(all.find(u8"ファイルの圧縮・解凍でエラーが発生しました"), std::string::npos) << all;
    EXPECT_EQ(e2e::Slurp(deep + "/OUT/safe.txt").size(), 5u) << all;
    Key(pid, {"back"});
    EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\deep");
  }
  // Nothing but the archives and the target's safe member below D:, nothing
  // at the absolute names.
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/d"))
    if (e.path().filename().string().find("evil") != std::string::npos ||
        e.path().filename().string().find("abs_") != std::string::npos)
      found.push_back(e.path().string());
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(deep + "/OUT")) out.push_back(e.path().filename());
  EXPECT_EQ(out, std::vector<std::string>{"safe.txt"});
  for (const char* outside : {"/tmp/abs_l2.txt", "/tmp/abs_evil.txt"})
    EXPECT_FALSE(std::filesystem::exists(outside)) << outside;
  EXPECT_EQ(extractionDirs(), 0u);
  Close(pid);
}

// Archives the real tools make on this system (ARJ by arj, ZIP by 7-Zip, LZH
// by jlha), entered with their members painted and extracted whole through
// the program with their bytes; the Unix-made ARJ and ZIP members keep an
// executable file executable and a read-only file read-only.
TEST_F(ArchiveCommands, ArchivesMadeByTheRealToolsAreEnteredAndExtractedWithTheirBytesAndModes) {
  const std::string tools = work_ + "/tools";
  std::filesystem::create_directories(tools + "/src");
  e2e::Spit(tools + "/src/run.sh", "#!/bin/sh\necho run\n");
  e2e::Spit(tools + "/src/ro.txt", "read only");
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of a plain text\n";
  e2e::Spit(tools + "/src/plain.txt", text);
  chmod((tools + "/src/run.sh").c_str(), 0755);
  chmod((tools + "/src/ro.txt").c_str(), 0444);
  struct Kind {
    const char* peer;
    std::vector<std::string> make;
    const char* archive;  // as the list paints it
    const char* out;
    bool unixModes;
  };
  std::vector<Kind> kinds = {
      {"arj", {"arj", "a", "-y", "../T.ARJ", "run.sh", "ro.txt", "plain.txt"}, "T       .ARJ", "OUTARJ", true},
      {"7zz", {"7zz", "a", "-tzip", "../S.ZIP", "run.sh", "ro.txt", "plain.txt"}, "S       .ZIP", "OUTZIP", true},
      {"jlha", {"jlha", "a", "../J.LZH", "run.sh", "ro.txt", "plain.txt"}, "J       .LZH", "OUTLZH", false},
  };
  kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [](const Kind& k) { return !HavePeer(k.peer); }), kinds.end());
  if (kinds.empty()) GTEST_SKIP() << "none of arj, 7zz and jlha is installed";
  for (const Kind& k : kinds) ASSERT_EQ(RunPeer(k.make, tools + "/src"), 0) << k.peer;
  chmod((tools + "/src/ro.txt").c_str(), 0644);  // so the fixture can remove it

  pid_t pid = StartAt("D:\\WORK\\tools");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.peer);
    ASSERT_TRUE(CursorTo(pid, list, k.archive)) << ::testing::PrintToString(Painted(pid, list));
    Key(pid, {"return"});
    ASSERT_NE(Title(pid).find("D:\\WORK\\tools\\"), std::string::npos);
    EXPECT_NE(Title(pid), "Kovra - D:\\WORK\\tools");
    for (const char* member : {"run     .sh", "ro      .txt", "plain   .txt"})
      EXPECT_TRUE(PaintedSome(pid, list, member)) << member << ::testing::PrintToString(Painted(pid, list));
    Key(pid, {"back"});
    ASSERT_EQ(Title(pid), "Kovra - D:\\WORK\\tools");

    ASSERT_TRUE(CursorTo(pid, list, k.archive));
    Key(pid, {"U"});
    ASSERT_FALSE(Dialog(pid, u8"ﾌｧｲﾙ解凍").empty());
    Retype(pid, k.out);
    Key(pid, {"return"});
    EXPECT_NE(Answer(pid, "yes").find(k.out), std::string::npos);
    Ctl(pid, {"idle"});
    const std::string out = tools + "/" + k.out;
    EXPECT_EQ(e2e::Slurp(out + "/plain.txt"), text) << Ctl(pid, {"box"}).text;
    EXPECT_EQ(e2e::Slurp(out + "/ro.txt"), "read only");
    EXPECT_EQ(e2e::Slurp(out + "/run.sh"), "#!/bin/sh\necho run\n");
    struct stat st {};
    if (k.unixModes) {
      ASSERT_EQ(stat((out + "/run.sh").c_str(), &st), 0);
      EXPECT_NE(st.st_mode & S_IXUSR, 0u) << std::oct << st.st_mode;
      EXPECT_EQ(st.st_mode & (S_ISUID | S_ISGID), 0u);
      ASSERT_EQ(stat((out + "/ro.txt").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IWUSR, 0u) << std::oct << st.st_mode;
    }
    chmod((out + "/ro.txt").c_str(), 0644);
  }
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  Close(pid);
}

// Bad archives through the program: a truncated ZIP and a zero-byte LZH are
// no folders, a member with a wrong CRC and an encrypted member are reported
// when viewed or extracted, nothing of them is written, and the extraction
// folders go when the archive is left.
TEST_F(ArchiveCommands, BadArchivesAreReportedWriteNothingAndLeaveNoExtractionFolder) {
  const std::string bad = work_ + "/bad";
  std::filesystem::create_directories(bad + "/OUT");
  const std::string data = KOVRA_TESTDATA;
  e2e::Spit(bad + "/CUT.ZIP", e2e::Slurp(data + "/zip/truncated.zip"));
  e2e::Spit(bad + "/EMPTY.LZH", "");
  e2e::Spit(bad + "/BADCRC.LZH", e2e::Slurp(data + "/lzh/badcrc.lzh"));
  const bool locked = HavePeer("zip");
  if (locked) {
    e2e::Spit(bad + "/secret.txt", std::string(5000, 's'));
    ASSERT_EQ(RunPeer({"zip", "-q", "-P", "pass", "LOCKED.ZIP", "secret.txt"}, bad), 0);
    std::filesystem::remove(bad + "/secret.txt");
  }
  pid_t pid = StartAt("D:\\WORK\\bad");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  auto extractionDirs = [&] {
    size_t n = 0;
    if (std::filesystem::exists(home_ + "/kov_temp"))
      for (const auto& e : std::filesystem::directory_iterator(home_ + "/kov_temp")) n += e.is_directory();
    return n;
  };
  for (const char* name : {"CUT     .ZIP", "EMPTY   .LZH"}) {
    ASSERT_TRUE(CursorTo(pid, list, name)) << ::testing::PrintToString(Painted(pid, list));
    Key(pid, {"return"});
    AnswerEveryBox(pid, 1);  // a document this desktop has no program for
    EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\bad") << name;
  }
  struct Case {
    const char* archive;
    const char* member;
  };
  std::vector<Case> cases = {{"BADCRC  .LZH", u8"日本語フ.txt"}};
  const std::string unreadable = u8"0x0000\tMessage!\tファイルが壊れているか、読み込めません\n";
  if (locked) cases.push_back({"LOCKED  .ZIP", "secret  .txt"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    ASSERT_TRUE(CursorTo(pid, list, c.archive));
    Key(pid, {"return"});
    ASSERT_NE(Title(pid), "Kovra - D:\\WORK\\bad");
    ASSERT_TRUE(CursorTo(pid, list, c.member)) << ::testing::PrintToString(Painted(pid, list));
    Key(pid, {"return"});
    EXPECT_EQ(AnswerEveryBox(pid, 1), std::vector<std::string>{unreadable});
    Key(pid, {"back"});
    EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\bad");
    EXPECT_EQ(extractionDirs(), 0u);
  }
  // The encrypted archive extracted whole: its box, nothing written.
  if (locked) {
    ASSERT_TRUE(CursorTo(pid, list, "LOCKED  .ZIP"));
    Key(pid, {"U"});
    ASSERT_FALSE(Dialog(pid, u8"ﾌｧｲﾙ解凍").empty());
    Retype(pid, "D:\\WORK\\bad\\OUT");
    Key(pid, {"return"});
    EXPECT_EQ(AnswerEveryBox(pid, 1), std::vector<std::string>{unreadable});
    EXPECT_TRUE(std::filesystem::is_empty(bad + "/OUT"));
  }
  Close(pid);
  EXPECT_EQ(extractionDirs(), 0u);
}
