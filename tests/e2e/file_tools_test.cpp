// Split and join, the file search and the detailed information of
// KOVRA16.EXE as a user meets them, on the headless display and driven
// through automation. The split goes onto a removable drive whose folder is
// a small file system the test swaps for another at every "change the disk"
// question, as floppies were; the join reads the pieces back from the disks
// in turn through the directory question. The last test drives the same
// tools in a real SDL window on a private Xvfb with keys from xdotool.
#include "instances_fixture.h"
#include "x_keys.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(size_t size, unsigned seed) {
  std::string data(size, '\0');
  std::mt19937 rng(seed);
  for (char& c : data) c = static_cast<char>(rng());
  return data;
}

class FileTools : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    fs::create_directories(work_);
    fs::create_directories(root_ + "/d/OUT");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }
  void TearDown() override {
    for (const std::string& at : mounts_) umount2(at.c_str(), MNT_DETACH);
    e2e::Instances::TearDown();
  }
  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0) << request[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
  // The control `id` of dialog `dialog`.
  std::string Control(pid_t pid, const std::string& dialog, const std::string& id) {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"controls", dialog}).text))
      if (f.size() > 1 && f[1] == id) return f[0];
    return "";
  }
  // Replaces what the focused edit holds with `text`.
  void Retype(pid_t pid, const std::string& text) {
    Do(pid, {"key", "home"});
    Do(pid, {"key", "end", "shift"});
    Do(pid, {"type", text});
  }
  // Every text the list drew since its last paint, joined.
  std::string ListText(pid_t pid) const {
    std::string all;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileListWin")}).text))
      if (f.size() >= 5) all += f[4] + "\n";
    return all;
  }
  // A tmpfs of `bytes` mounted on `at`; false when mounting is refused.
  bool Mount(const std::string& at, size_t bytes) {
    fs::create_directories(at);
    std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    mounts_.push_back(at);
    return true;
  }
  // Moves the disk in the drive folder to `shelf` and puts `next` (a disk
  // on the shelf, or a new empty one when it is empty) into the drive.
  bool Swap(const std::string& drive, const std::string& shelf, const std::string& next, size_t bytes) {
    fs::create_directories(shelf);
    if (mount(drive.c_str(), shelf.c_str(), nullptr, MS_MOVE, nullptr) != 0) return false;
    mounts_.push_back(shelf);
    mounts_.push_back(drive);
    if (next.empty()) return Mount(drive, bytes);
    return mount(next.c_str(), drive.c_str(), nullptr, MS_MOVE, nullptr) == 0;
  }
  std::string work_;
  std::vector<std::string> mounts_;
};

TEST_F(FileTools, AFileSplitOntoFloppiesSwappedAtEachQuestionIsJoinedBackFromThem) {
  // Mounts of this test's own, inherited by the program it starts.
  ASSERT_EQ(unshare(CLONE_NEWNS), 0);
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  const std::string drive = root_ + "/e";
  constexpr size_t kDisk = 2 << 20;  // one 1.4 MB piece per disk
  if (!Mount(drive, kDisk)) GTEST_SKIP() << "mounting a tmpfs was refused";
  e2e::Spit(home_ + "/drives.map",
            "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\nE " + drive + " removable FLOPPY\n");
  const std::string whole = Bytes(5 << 20, 19);
  e2e::Spit(work_ + "/BIG.DAT", whole);
  struct timespec stamp[2] = {{820454400, 0}, {820454400, 0}};  // 1996-01-01 00:00:00 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, (work_ + "/BIG.DAT").c_str(), stamp, 0), 0);

  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  // ".." BIG.DAT: B splits the cursor entry.
  Do(pid, {"key", "down"});
  Do(pid, {"key", "B"});
  std::string ask = Window(pid, "#32770", u8"ﾌｧｲﾙ の分割");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  std::string controls = Ctl(pid, {"controls", ask}).text;
  EXPECT_NE(controls.find(u8"対象ﾌｧｲﾙ： BIG.DAT"), std::string::npos) << controls;
  Retype(pid, "E:\\");
  Do(pid, {"click", Control(pid, ask, "5184"), "4", "4"});
  Do(pid, {"command", ask, "1"});

  // Each disk takes one piece; the question comes before every other one.
  std::vector<std::string> shelves;
  for (int disk = 1; disk <= 3; ++disk) {
    std::string box = AwaitBox(pid);
    ASSERT_NE(box.find(u8"フロッピーの場合は交換して下さい"), std::string::npos) << box;
    EXPECT_NE(box.find(u8"ドライブ  E:"), std::string::npos) << box;
    shelves.push_back(root_ + "/disk" + std::to_string(disk));
    ASSERT_TRUE(Swap(drive, shelves.back(), "", kDisk));
    Do(pid, {"answer", "retry"});
  }
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  for (int disk = 0; disk < 3; ++disk) {
    std::string name = shelves[static_cast<size_t>(disk)] + "/BIG.00" + std::to_string(disk);
    EXPECT_EQ(fs::file_size(name), 1413120u) << name;
  }
  EXPECT_EQ(fs::file_size(drive + "/BIG.003"), (5u << 20) - 3 * 1413120u);
  std::string info = e2e::Slurp(drive + "/BIG.DIV");
  EXPECT_NE(info.find("5242880    ----    1996 1 1"), std::string::npos) << info;
  EXPECT_NE(info.find("  1003520  > BIG.003\r\n"), std::string::npos) << info;
  EXPECT_NE(e2e::Slurp(drive + "/BIG.BAT").find("copy /b BIG.000+BIG.001+BIG.002+BIG.003 BIG.~00"),
            std::string::npos);

  // The join starts from the last disk, which holds the information file:
  // a click on the drive bar's row of E lists it.
  const std::string bar = Window(pid, "DriveBarWin");
  std::string rowY;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", bar}).text))
    if (f.size() >= 5 && f[4] == "E:") rowY = f[1];
  ASSERT_FALSE(rowY.empty()) << Ctl(pid, {"text", bar}).text;
  Do(pid, {"click", bar, "10", std::to_string(std::stoi(rowY) + 4)});
  ASSERT_NE(Window(pid, "KovraMainWin", "Kovra - E:\\"), "") << Ctl(pid, {"windows"}).text;
  // The incremental search puts the cursor on the information file.
  const std::string list = Window(pid, "FileListWin");
  Do(pid, {"command", list, std::to_string(0xB350)});
  Do(pid, {"type", "big.d"});
  Do(pid, {"key", "escape"});
  Do(pid, {"command", Window(pid, "FileListWin"), "46145"});
  ask = Window(pid, "#32770", u8"ﾌｧｲﾙ結合");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_NE(Ctl(pid, {"controls", ask}).text.find(u8"対象ﾌｧｲﾙ： BIG.DIV"), std::string::npos);
  Retype(pid, "D:\\OUT");
  Do(pid, {"key", "return"});
  // No piece is on this disk: the directory question names each in turn;
  // the disk holding it goes in and the same drive is given again.
  shelves.push_back(root_ + "/disk4");
  size_t inDrive = 3;
  for (size_t disk = 0; disk < 4; ++disk) {
    std::string where = Window(pid, "#32770", u8"ﾌｧｲﾙ 結合");
    ASSERT_FALSE(where.empty()) << disk << Ctl(pid, {"windows"}).text << Ctl(pid, {"box"}).text;
    std::string text = Ctl(pid, {"controls", where}).text;
    EXPECT_NE(text.find(u8"ﾌｧｲﾙ [ BIG.00" + std::to_string(disk) + u8" ] のﾃﾞｨﾚｸﾄﾘｰをﾌﾙﾊﾟｽで指定（FDD交換）"),
              std::string::npos)
        << text;
    ASSERT_TRUE(Swap(drive, shelves[inDrive], shelves[disk], 0));
    inDrive = disk;
    Do(pid, {"key", "return"});
  }
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  ASSERT_TRUE(e2e::Slurp(root_ + "/d/OUT/BIG.DAT") == whole);
  EXPECT_EQ(fs::last_write_time(root_ + "/d/OUT/BIG.DAT"), fs::last_write_time(work_ + "/BIG.DAT"));
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileTools, ASearchHitChosenWithKeysIsShownAndTheThreeReportsAreRead) {
  fs::create_directories(work_ + "/SUB/DEEP");
  fs::create_directories(work_ + "/DOCS");
  e2e::Spit(work_ + "/TOP.TXT", "top");
  e2e::Spit(work_ + "/SUB/DEEP/FOUND.TXT", std::string(1234, 'f'));
  e2e::Spit(work_ + "/DOCS/NOTE.DOC", "note");
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);

  // F: the pattern box has the focus; the walk finds both text files.
  Do(pid, {"key", "F"});
  std::string ask = Window(pid, "#32770", u8"ﾌｧｲﾙ 検索");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"type", "*.TXT;*.XYZ"});
  Do(pid, {"key", "return"});
  std::string hits = Window(pid, "#32770", u8"ﾌｧｲﾙ 検索");
  ASSERT_FALSE(hits.empty()) << Ctl(pid, {"windows"}).text << Ctl(pid, {"box"}).text;
  std::string list = Control(pid, hits, "5140");
  std::string listText = Ctl(pid, {"text", list}).text;
  EXPECT_NE(listText.find("D:\\WORK\\SUB\\DEEP\\FOUND.TXT"), std::string::npos) << listText;
  EXPECT_NE(listText.find("D:\\WORK\\TOP.TXT"), std::string::npos) << listText;
  EXPECT_EQ(listText.find("NOTE.DOC"), std::string::npos) << listText;
  // The clipboard button tells what it did and leaves the list open.
  ASSERT_EQ(Ctl(pid, {"command", hits, "5181"}).status, 0);
  std::string copied = AwaitBox(pid);
  EXPECT_NE(copied.find(u8"検索結果：クリップボードへコピー"), std::string::npos) << copied;
  Do(pid, {"answer", "ok"});
  ASSERT_EQ(Window(pid, "#32770", u8"ﾌｧｲﾙ 検索"), hits);
  // The hit that is not TOP.TXT, chosen with the keys.
  bool topFirst = listText.find("TOP.TXT") < listText.find("FOUND.TXT");
  if (topFirst) Do(pid, {"key", "down"});
  Do(pid, {"key", "return"});
  EXPECT_NE(Window(pid, "KovraMainWin", "Kovra - D:\\WORK\\SUB\\DEEP"), "") << Ctl(pid, {"windows"}).text;

  // A search that finds nothing says so with the pattern and the folder.
  Do(pid, {"key", "F"});
  ASSERT_FALSE(Window(pid, "#32770", u8"ﾌｧｲﾙ 検索").empty());
  Do(pid, {"type", "*.NONE"});
  Do(pid, {"key", "return"});
  std::string none = AwaitBox(pid);
  EXPECT_NE(none.find(u8"検索ファイルは見つかりませんでした"), std::string::npos) << none;
  EXPECT_NE(none.find(u8"File : *.NONE"), std::string::npos) << none;
  Do(pid, {"answer", "ok"});

  // Ctrl+F offers the cursor entry, the hit: its report.
  Do(pid, {"key", "F", "ctrl"});
  std::string name = Window(pid, "#32770", u8"詳細情報表示");
  ASSERT_FALSE(name.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_NE(Ctl(pid, {"controls", name}).text.find("FOUND.TXT"), std::string::npos);
  Do(pid, {"key", "return"});
  auto report = [&]() {
    std::string box = Window(pid, "#32770", u8"情報");
    std::string all;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Control(pid, box, "5110")}).text))
      if (f.size() >= 5) all += f[4] + "\n";
    return std::make_pair(box, all);
  };
  auto [box, text] = report();
  ASSERT_FALSE(box.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_NE(text.find(u8"FOUND.TXT"), std::string::npos) << text;
  EXPECT_NE(text.find(u8"1,234 byte"), std::string::npos) << text;
  EXPECT_NE(text.find(u8"追加情報："), std::string::npos) << text;
  Do(pid, {"key", "return"});

  // The folder above, by its full path: its items and bytes.
  Do(pid, {"key", "F", "ctrl"});
  name = Window(pid, "#32770", u8"詳細情報表示");
  Retype(pid, "D:\\WORK\\SUB");
  Do(pid, {"key", "return"});
  std::tie(box, text) = report();
  EXPECT_NE(text.find(u8"全ﾌｧｲﾙ数"), std::string::npos) << text;
  EXPECT_NE(text.find(u8"2 個"), std::string::npos) << text;
  EXPECT_NE(text.find(u8"1,234 byte"), std::string::npos) << text;
  Do(pid, {"key", "return"});

  // The drive.
  Do(pid, {"key", "F", "ctrl"});
  Retype(pid, "D:\\");
  Do(pid, {"key", "return"});
  std::tie(box, text) = report();
  EXPECT_NE(text.find(u8"ﾄﾞﾗｲﾌﾞの種類"), std::string::npos) << text;
  EXPECT_NE(text.find(u8"固定"), std::string::npos) << text;
  EXPECT_NE(text.find(u8"使用率"), std::string::npos) << text;
  EXPECT_NE(text.find(u8" %"), std::string::npos) << text;
  Do(pid, {"key", "return"});
  EXPECT_EQ(Window(pid, "#32770", u8"情報"), "");
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileTools, TheStopButtonDuringASplitLeavesWholePiecesAndNoInformationFile) {
  ASSERT_EQ(unshare(CLONE_NEWNS), 0);
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  const std::string drive = root_ + "/e";
  constexpr size_t kDisk = 2 << 20;
  if (!Mount(drive, kDisk)) GTEST_SKIP() << "mounting a tmpfs was refused";
  e2e::Spit(home_ + "/drives.map",
            "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\nE " + drive + " removable FLOPPY\n");
  const std::string whole = Bytes(5 << 20, 7);
  e2e::Spit(work_ + "/BIG.DAT", whole);
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  Do(pid, {"key", "down"});
  Do(pid, {"key", "B"});
  std::string ask = Window(pid, "#32770", u8"ﾌｧｲﾙ の分割");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  Retype(pid, "E:\\");
  Do(pid, {"command", ask, "1"});
  // While the first disk is full the progress dialog's "中止" is pressed;
  // the next disk goes in and the split asks whether to stop.
  std::string box = AwaitBox(pid);
  ASSERT_NE(box.find(u8"フロッピーの場合は交換して下さい"), std::string::npos) << box;
  std::string progress = Window(pid, "#32770", u8"分割中");
  ASSERT_FALSE(progress.empty()) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(Ctl(pid, {"command", progress, "2"}).status, 0);
  // The press is posted: the box's own loop hands it to the dialog, which
  // a waiting box does not wait for, so it is given a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Swap(drive, root_ + "/disk1", "", kDisk));
  Do(pid, {"answer", "retry"});
  box = AwaitBox(pid);
  EXPECT_NE(box.find(u8"ファイル分割を中止します"), std::string::npos) << box;
  Do(pid, {"answer", "yes"});
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_EQ(Window(pid, "#32770", u8"分割中"), "");
  // The first disk holds its whole piece; the second nothing (its piece was
  // never named); no information file anywhere; the source as it was.
  EXPECT_TRUE(e2e::Slurp(root_ + "/disk1/BIG.000") == whole.substr(0, 1413120));
  EXPECT_TRUE(fs::is_empty(drive)) << fs::directory_iterator(drive)->path();
  EXPECT_FALSE(fs::exists(root_ + "/disk1/BIG.DIV"));
  EXPECT_TRUE(e2e::Slurp(work_ + "/BIG.DAT") == whole);
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// The same tools in a real SDL window on a private X server, every key
// from the server: a split and its join on a fixed drive, a search whose
// hit is chosen with the keys, and a file's report.
class FileToolsOnX : public FileTools {
 protected:
  pid_t StartOnX(const std::string& folder) {
    pid_t pid = Start({folder}, "KOVRA16.EXE",
                      {x_.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
    return pid;
  }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ASSERT_EQ(x_.Key(key), 0) << key;
  }
  void Type(const std::string& text) { ASSERT_EQ(x_.Type(text), 0) << text; }
  // The dialog titled `title` once it is open, or "".
  std::string AwaitDialog(pid_t pid, const std::string& title) {
    std::string found;
    WaitUntil(pid, [&] { return !(found = Window(pid, "#32770", title)).empty(); });
    return found;
  }
  bool AwaitGone(pid_t pid, const std::string& title) {
    return WaitUntil(pid, [&] { return Window(pid, "#32770", title).empty(); });
  }
  // Types `folder` over what the edit of the dialog titled `title` holds
  // and gives it with Return.
  void AnswerWithFolder(pid_t pid, const std::string& title, const std::string& folder) {
    ASSERT_FALSE(AwaitDialog(pid, title).empty()) << Ctl(pid, {"windows"}).text;
    Keys({"Home", "shift+End"});
    Type(folder);
    Keys({"Return"});
    ASSERT_TRUE(AwaitGone(pid, title)) << Ctl(pid, {"box"}).text;
  }
  // The name under the cursor as the list drew it, its blanks taken out
  // ("BIG     .DAT" is BIG.DAT).
  std::string CursorItem(pid_t pid) const {
    const auto lines = e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileListWin")}).text);
    std::string row, text;
    for (const auto& f : lines)
      if (f.size() >= 5 && f[3] != "-" && f[4].find_first_not_of(' ') != std::string::npos) row = f[1];
    for (const auto& f : lines)
      if (f.size() >= 5 && f[1] == row && f[4].find_first_not_of(' ') != std::string::npos) text = f[4];
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  }
  // Down from the cursor until it stands on `name` (at most `steps` keys),
  // each key waited for until the cursor shows on another entry.
  bool DownTo(pid_t pid, const std::string& name, int steps) {
    std::string at = CursorItem(pid);
    for (int i = 0; i < steps && at != name; ++i) {
      const std::string before = at;
      if (int rc = x_.Key("Down"); rc != 0) {
        ADD_FAILURE() << "xdotool: " << rc;
        return false;
      }
      WaitUntil(pid, [&] {
        at = CursorItem(pid);
        return !at.empty() && at != before;
      });
    }
    return at == name;
  }
  e2e::XKeys x_;
};

TEST_F(FileToolsOnX, SplitJoinSearchAndAReportAreDrivenByKeysFromTheXServer) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  const std::string whole = Bytes(3 << 20, 5);
  e2e::Spit(work_ + "/BIG.DAT", whole);
  struct timespec stamp[2] = {{820454400, 0}, {820454400, 0}};  // 1996-01-01 00:00:00 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, (work_ + "/BIG.DAT").c_str(), stamp, 0), 0);
  fs::create_directories(work_ + "/SUB/DEEP");
  e2e::Spit(work_ + "/SUB/DEEP/FOUND.TXT", std::string(1234, 'f'));
  ASSERT_TRUE(x_.Start());
  const pid_t pid = StartOnX("D:\\WORK");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(x_.Focus(pid, root_ + "/xdo-out")) << Logs();

  // ".." SUB BIG.DAT: B splits the cursor entry into D:\OUT in pieces of
  // the first size, 1380 kB.
  ASSERT_TRUE(DownTo(pid, "BIG.DAT", 3)) << CursorItem(pid);
  Keys({"b"});
  AnswerWithFolder(pid, u8"ﾌｧｲﾙ の分割", "D:\\OUT");
  ASSERT_TRUE(WaitUntil(pid, [&] { return fs::exists(root_ + "/d/OUT/BIG.DIV"); })) << Ctl(pid, {"box"}).text;
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_EQ(fs::file_size(root_ + "/d/OUT/BIG.000"), 1413120u);
  EXPECT_EQ(fs::file_size(root_ + "/d/OUT/BIG.002"), (3u << 20) - 2 * 1413120u);
  EXPECT_FALSE(fs::exists(root_ + "/d/OUT/BIG.BAT"));  // the batch file only when asked for

  // Into D:\OUT with the keys: Backspace to D:\, down to OUT, Enter; then
  // down to the information file and join it into D:\WORK\BACK.
  fs::create_directories(work_ + "/BACK");
  Keys({"BackSpace"});
  ASSERT_TRUE(WaitUntil(pid, [&] { return !Window(pid, "KovraMainWin", "Kovra - D:\\").empty(); }));
  ASSERT_TRUE(DownTo(pid, "OUT", 4)) << CursorItem(pid);
  Keys({"Return"});
  ASSERT_TRUE(WaitUntil(pid, [&] { return !Window(pid, "KovraMainWin", "Kovra - D:\\OUT").empty(); }));
  ASSERT_TRUE(DownTo(pid, "BIG.DIV", 7)) << ListText(pid);
  ASSERT_EQ(Ctl(pid, {"command", Window(pid, "FileListWin"), std::to_string(0xB441)}).status, 0);
  AnswerWithFolder(pid, u8"ﾌｧｲﾙ結合", "D:\\WORK\\BACK");
  ASSERT_TRUE(WaitUntil(pid, [&] { return fs::exists(work_ + "/BACK/BIG.DAT"); })) << Ctl(pid, {"box"}).text;
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_TRUE(e2e::Slurp(work_ + "/BACK/BIG.DAT") == whole);
  EXPECT_EQ(fs::last_write_time(work_ + "/BACK/BIG.DAT"), fs::last_write_time(work_ + "/BIG.DAT"));

  // F from D:\OUT's parent: a search for the text files of D:\WORK; the hit
  // chosen with Return moves the window onto its folder and the cursor onto it.
  Keys({"BackSpace"});
  ASSERT_TRUE(WaitUntil(pid, [&] { return !Window(pid, "KovraMainWin", "Kovra - D:\\").empty(); }));
  Keys({"f"});
  std::string ask = AwaitDialog(pid, u8"ﾌｧｲﾙ 検索");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  Type("*.TXT");
  Keys({"Return"});
  std::string hits;
  ASSERT_TRUE(WaitUntil(pid, [&] {
    hits = Window(pid, "#32770", u8"ﾌｧｲﾙ 検索");
    return !hits.empty() && Ctl(pid, {"text", Control(pid, hits, "5140")}).text.find("FOUND.TXT") != std::string::npos;
  })) << Ctl(pid, {"windows"}).text << Ctl(pid, {"box"}).text;
  Keys({"Return"});
  ASSERT_TRUE(WaitUntil(pid, [&] { return !Window(pid, "KovraMainWin", "Kovra - D:\\WORK\\SUB\\DEEP").empty(); }))
      << Ctl(pid, {"windows"}).text;
  EXPECT_TRUE(WaitUntil(pid, [&] { return CursorItem(pid) == "FOUND.TXT"; })) << CursorItem(pid);

  // Ctrl+F offers the cursor entry; Return shows its report, Return closes it.
  Keys({"ctrl+f"});
  ask = AwaitDialog(pid, u8"詳細情報表示");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  Keys({"Return"});
  std::string report = AwaitDialog(pid, u8"情報");
  ASSERT_FALSE(report.empty()) << Ctl(pid, {"windows"}).text;
  std::string text;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Control(pid, report, "5110")}).text))
    if (f.size() >= 5) text += f[4] + "\n";
  EXPECT_NE(text.find("FOUND.TXT"), std::string::npos) << text;
  EXPECT_NE(text.find("1,234 byte"), std::string::npos) << text;
  mkdir((tree_ + "/artefacts").c_str(), 0755);
  EXPECT_EQ(Ctl(pid, {"png", report, tree_ + "/artefacts/details_report_sdl.png"}).status, 0);
  Keys({"Return"});
  EXPECT_TRUE(AwaitGone(pid, u8"情報"));
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

}  // namespace
