// Drag and drop between two instances of KOVRA16.EXE on the headless
// display, driven through automation as a hand drives the mouse: a file
// dragged from one list onto the other's is copied there after the
// receiver's question, Shift held at the release makes it a move, and onto
// an archive listing packed into the archive; members dragged out of an
// archive arrive though the sender left it meanwhile; the first instance's clean-up
// of its temporary folder; and the file popup menu opened with the right
// button and driven by keys. In a real SDL window on a private Xvfb, files
// another desktop program drops through XDND are copied too, and files
// dragged out onto another program's window reach it as file:// URIs.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

namespace {

class DragDrop : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    std::filesystem::create_directories(root_ + "/d/SRC");
    std::filesystem::create_directories(root_ + "/c/DST");
    e2e::Spit(root_ + "/d/SRC/A.TXT", "apple");
    e2e::Spit(root_ + "/d/SRC/B.TXT", "banana");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }

  // The list window of `pid`, its screen rectangle into `rect`.
  std::string List(pid_t pid, RECT* rect) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 3 && f[1] == "FileListWin") {
        std::sscanf(f[3].c_str(), "%d,%d,%d,%d", &rect->left, &rect->top, &rect->right, &rect->bottom);
        return f[0];
      }
    }
    return "";
  }

  // A screen point on the entry whose name starts with `stem` and a blank,
  // as list `list` of `pid` drew it; (-1, -1) when it drew none.
  POINT TextPoint(pid_t pid, const std::string& list, const RECT& rect, const std::string& stem) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text)) {
      if (f.size() >= 5 && f[4].compare(0, stem.size() + 1, stem + " ") == 0)
        return POINT{rect.left + std::stoi(f[0]) + 8, rect.top + std::stoi(f[1]) + 4};
    }
    return POINT{-1, -1};
  }

  void Mouse(pid_t pid, POINT at, const std::vector<std::string>& more = {}) {
    std::vector<std::string> request{"mouse", std::to_string(at.x), std::to_string(at.y)};
    request.insert(request.end(), more.begin(), more.end());
    ASSERT_EQ(Ctl(pid, request).status, 0);
  }

  // Drags the entry `stem` from the list of `from` onto the middle of the list of `to`
  // with `keys` held at the release; returns the question `to` asked.
  std::string Drag(pid_t from, pid_t to, const std::string& stem, const std::vector<std::string>& keys = {}) {
    RECT a{}, b{};
    const std::string listA = List(from, &a), listB = List(to, &b);
    EXPECT_FALSE(listA.empty());
    EXPECT_FALSE(listB.empty());
    POINT start = TextPoint(from, listA, a, stem);
    EXPECT_GE(start.x, 0) << Ctl(from, {"text", listA}).text;
    POINT end{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    std::vector<std::string> up{"left", "up"};
    up.insert(up.end(), keys.begin(), keys.end());
    Mouse(from, start, {"left", "down"});
    Mouse(from, POINT{start.x + 25, start.y + 25});
    Mouse(from, end);
    Mouse(from, end, up);
    return AwaitBox(to);
  }

  // KOVRA16.EXE in an SDL window of X server `x` on `folder`.
  pid_t StartOnX(e2e::XServer& x, const std::string& folder) {
    std::vector<std::string> env = e2e::EnvironmentWith(
        {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", "KOVRA_AUTOMATION=" + root_ + "/auto",
         "KOVRA_DESKTOP=" + root_ + "/desktop", "KOVRA_DRIVEMAP=", "LSAN_OPTIONS=detect_leaks=0"});
    const std::string log = root_ + "/log-sdl";
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = e2e::Spawn({home_ + "/KOVRA16.EXE", folder}, env, {-1, fd, fd});
    if (fd >= 0) close(fd);
    if (pid > 0) spawned_.push_back(pid);
    return pid;
  }

  // The sender in D:\SRC\ARC.LZH and the receiver in D:\DST, side by side.
  void StartInArchiveAndBeside(pid_t& first, pid_t& second) {
    std::filesystem::create_directories(root_ + "/d/DST");
    e2e::Spit(root_ + "/d/SRC/ARC.LZH", e2e::Slurp(std::string(KOVRA_TESTDATA) + "/lzh/jlha_lh5_l2.lzh"));
    first = Start({"D:\\SRC\\ARC.LZH"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
    ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
    second = Start({"D:\\DST"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
    std::vector<e2e::MainWindow> two = AwaitInstances(2);
    ASSERT_EQ(two.size(), 2u) << Logs();
    ASSERT_EQ(Ctl(two[0].pid, {"command", two[0].handle, "47633"}).status, 0);
    for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

};

TEST_F(DragDrop, AFileDraggedOntoAnotherInstanceIsCopiedOrWithShiftMoved) {
  pid_t first = Start({"D:\\SRC"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"C:\\DST"});
  std::vector<e2e::MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  // Side by side, so that the drop point lies in the other's list alone.
  ASSERT_EQ(Ctl(two[0].pid, {"command", two[0].handle, "47633"}).status, 0);
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);

  // From D: to C: copies.
  std::string box = Drag(first, second, "A");
  EXPECT_NE(box.find(u8"ドラッグ＆ドロップ"), std::string::npos) << box;
  EXPECT_NE(box.find(u8"D:\\SRC 内の選択されたファイルを C:\\DST にコピーします"), std::string::npos) << box;
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/A.TXT"), "apple");
  EXPECT_TRUE(std::filesystem::exists(root_ + "/d/SRC/A.TXT"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/c/DST/B.TXT"));

  // Shift held over the sender as the button goes up: a move.
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  box = Drag(first, second, "B", {"shift"});
  EXPECT_NE(box.find(u8"D:\\SRC 内の選択されたファイルを C:\\DST に移動します"), std::string::npos) << box;
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  // The move across drives asks before it deletes the source.
  std::string second_box = AwaitBox(second, 5);
  if (!second_box.empty()) {
    EXPECT_NE(second_box.find(u8"移動元のファイルを削除しますか？"), std::string::npos) << second_box;
    ASSERT_EQ(Ctl(second, {"answer", "yes"}).status, 0);
  }
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/B.TXT"), "banana");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/d/SRC/B.TXT"));
}

TEST_F(DragDrop, TenThousandMarkedFilesOfALongFolderDraggedOntoAnotherInstanceAreAllCopied) {
  // The folder's name makes every dropped path over a hundred bytes, so
  // the block the instances hand over exceeds a megabyte.
  const std::string folder(96, 'L');
  constexpr int kFiles = 10000;
  std::filesystem::create_directories(root_ + "/d/" + folder);
  char name[32];
  for (int i = 0; i < kFiles; ++i) {
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    e2e::Spit(root_ + "/d/" + folder + "/" + name, std::to_string(i * 7919));
  }
  pid_t first = Start({"D:\\" + folder});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"C:\\DST"});
  std::vector<e2e::MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  ASSERT_EQ(Ctl(two[0].pid, {"command", two[0].handle, "47633"}).status, 0);
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  RECT rect{};
  const std::string list = List(first, &rect);
  ASSERT_EQ(Ctl(first, {"command", list, std::to_string(0xB311)}).status, 0);  // mark all
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);

  const std::string box = Drag(first, second, "F00000");
  EXPECT_NE(box.find(u8"D:\\" + folder + u8" 内の選択されたファイルを C:\\DST にコピーします"), std::string::npos)
      << box;
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  // The copy runs behind its progress dialog; it has ended when the last
  // file is there and the program answers idle with no box up.
  const std::string last = root_ + "/c/DST/F09999.TXT";
  for (int i = 0; i < 1200 && !std::filesystem::exists(last); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_TRUE(AwaitBox(second, 1).empty()) << "no report";
  int whole = 0;
  for (int i = 0; i < kFiles; ++i) {
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    whole += e2e::Slurp(root_ + "/c/DST/" + name) == std::to_string(i * 7919);
    EXPECT_TRUE(std::filesystem::exists(root_ + "/d/" + folder + "/" + name)) << name;
  }
  EXPECT_EQ(whole, kFiles);
}

TEST_F(DragDrop, AFileDroppedOnAnArchiveListingIsPackedIntoIt) {
  e2e::Spit(root_ + "/c/DST/ARC.LZH", e2e::Slurp(std::string(KOVRA_TESTDATA) + "/lzh/jlha_lh5_l2.lzh"));
  const std::vector<std::string> env{"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"};
  pid_t first = Start({"D:\\SRC"}, "KOVRA16.EXE", env);
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"C:\\DST\\ARC.LZH"}, "KOVRA16.EXE", env);
  std::vector<e2e::MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  ASSERT_EQ(Ctl(two[0].pid, {"command", two[0].handle, "47633"}).status, 0);
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  RECT rect{};
  const std::string archiveList = List(second, &rect);
  ASSERT_LT(TextPoint(second, archiveList, rect, "A").x, 0) << "A.TXT is not in the archive yet";

  std::string box = Drag(first, second, "A");
  EXPECT_NE(box.find(u8"D:\\SRC 内の選択されたファイルを C:\\DST\\ARC.LZH にコピーします"), std::string::npos) << box;
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  // The archive listing shows the new member; the source stays.
  bool listed = false;
  for (int i = 0; i < 100 && !listed; ++i) {
    Ctl(second, {"idle"});
    listed = TextPoint(second, List(second, &rect), rect, "A").x >= 0;
    if (!listed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(listed) << Ctl(second, {"text", List(second, &rect)}).text << Logs();
  EXPECT_TRUE(std::filesystem::exists(root_ + "/d/SRC/A.TXT"));
}

// Members dragged out of an archive come from an extraction folder of the
// sender; the receiver asks before it copies, and the sender leaving the
// archive meanwhile must not take the files away. The folder goes when the
// last of the two ends.
TEST_F(DragDrop, AMemberDraggedOntoAnotherInstanceArrivesThoughTheSenderLeftTheArchiveMeanwhile) {
  pid_t first = 0, second = 0;
  ASSERT_NO_FATAL_FAILURE(StartInArchiveAndBeside(first, second));
  const std::string temp = TempDir();
  auto extractionDirs = [&] {
    std::vector<std::string> dirs;
    for (const auto& e : std::filesystem::directory_iterator(temp))
      if (e.is_directory() && e.path().filename().string().compare(0, 3, "kov") == 0) dirs.push_back(e.path().string());
    return dirs;
  };

  std::string box = Drag(first, second, "readonly.txt");
  EXPECT_NE(box.find(u8"D:\\DST にコピーします"), std::string::npos) << box;
  // The sender leaves the archive while the receiver still asks.
  ASSERT_EQ(Ctl(first, {"key", "back"}).status, 0);
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  for (const auto& f : e2e::TabbedLines(Ctl(first, {"windows"}).text)) {
    if (f.size() > 2 && f[1] == "KovraMainWin") {
      EXPECT_EQ(f[2], "Kovra - D:\\SRC");
    }
  }
  ASSERT_EQ(extractionDirs().size(), 1u);
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/d/DST/readonly.txt").size(), 10u) << Ctl(second, {"box"}).text << Logs();
  EXPECT_TRUE(AwaitBox(second, 1).empty());

  // The sender ends first: the receiver still runs, the folder stays; the
  // receiver's end leaves it to the next first start.
  ASSERT_EQ(Ctl(first, {"close", Window(first, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(first, 20), 0) << Logs();
  EXPECT_EQ(extractionDirs().size(), 1u);
  ASSERT_EQ(Ctl(second, {"close", Window(second, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(second, 20), 0) << Logs();
  pid_t third = Start({"C:\\DST"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(third, {"idle"}).status, 0);
  EXPECT_TRUE(extractionDirs().empty());
}

// Dragged members whose receiver is done go with the sender's end when no
// other instance runs.
TEST_F(DragDrop, TheFolderOfDraggedMembersGoesWithTheLastInstance) {
  pid_t first = 0, second = 0;
  ASSERT_NO_FATAL_FAILURE(StartInArchiveAndBeside(first, second));
  std::string box = Drag(first, second, "readonly.txt");
  ASSERT_FALSE(box.empty());
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/d/DST/readonly.txt").size(), 10u);
  ASSERT_EQ(Ctl(second, {"close", Window(second, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(second, 20), 0) << Logs();
  ASSERT_EQ(Ctl(first, {"close", Window(first, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(first, 20), 0) << Logs();
  for (const auto& e : std::filesystem::directory_iterator(TempDir()))
    EXPECT_FALSE(e.is_directory()) << e.path();
}

TEST_F(DragDrop, TheFirstInstanceRemovesWhatEarlierRunsLeftInItsTemporaryFolderAndTheSecondNothing) {
  const std::string temp = TempDir();
  std::filesystem::create_directories(temp + "/kov00abc/sub/kov00abd");
  e2e::Spit(temp + "/kov00abc/sub/LEFT.TXT", "left");
  std::filesystem::create_directories(temp + "/keep");
  pid_t first = Start({"D:\\SRC"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(temp + "/kov00abc"));
  EXPECT_TRUE(std::filesystem::exists(temp + "/keep"));
  // A second instance leaves the folders of the running ones alone.
  std::filesystem::create_directories(temp + "/kov00123");
  pid_t second = Start({"D:\\SRC"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(temp + "/kov00123"));
  EXPECT_TRUE(AwaitBox(first, 1).empty() && AwaitBox(second, 1).empty()) << "no warning";
}

TEST_F(DragDrop, TheRightButtonOpensTheFileMenuAndItsKeysRunTheCommand) {
  pid_t pid = Start({"D:\\SRC"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  RECT rect{};
  const std::string list = List(pid, &rect);
  POINT at = TextPoint(pid, list, rect, "A");
  ASSERT_GE(at.x, 0) << list << "\n" << Ctl(pid, {"text", list}).text << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(Ctl(pid, {"click", list, std::to_string(at.x - rect.left), std::to_string(at.y - rect.top), "right"})
                .status,
            0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  // The popup is up; "L" chooses the full paths to the clipboard.
  const std::string menu = Window(pid, "#32768");
  ASSERT_FALSE(menu.empty()) << Ctl(pid, {"windows"}).text;
  // Kept for a look (docs/screenshots/FileMenu.png comes from here).
  std::filesystem::create_directories(KOVRA_E2E_ARTEFACTS);
  EXPECT_EQ(Ctl(pid, {"png", menu, std::string(KOVRA_E2E_ARTEFACTS) + "/file_menu.png"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"key", "L"}).status, 0);
  std::string box = AwaitBox(pid);
  EXPECT_NE(box.find(u8"ﾌｧｲﾙ名 : ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ完了"), std::string::npos) << box;
  EXPECT_NE(box.find("D:\\SRC\\A.TXT"), std::string::npos) << box;
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
}

TEST_F(DragDrop, InARealWindowFilesDroppedByAnotherDesktopProgramAreCopied) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::XServer x;
  ASSERT_TRUE(x.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  pid_t pid = StartOnX(x, "C:\\DST");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << e2e::Slurp(root_ + "/log-sdl");
  const std::string found = root_ + "/xdo-out";
  ASSERT_EQ(RunOnX(x, {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)}, found), 0);
  const std::string xid = e2e::Slurp(found).substr(0, e2e::Slurp(found).find('\n'));
  RECT list{};
  ASSERT_FALSE(List(pid, &list).empty());
  const POINT at{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
  // A name with a blank and a Japanese one travel as escaped URIs.
  e2e::Spit(root_ + "/d/SRC/TWO WORDS.TXT", "two");
  e2e::Spit(root_ + "/d/SRC/\xE6\x97\xA5\xE6\x9C\xAC.TXT", "nihon");  // 日本.TXT
  const std::string base = "file://" + root_ + "/d/SRC/";
  ASSERT_EQ(RunOnX(x, {KOVRA_E2E_XDND_PEER, "source", xid, std::to_string(at.x), std::to_string(at.y),
                       base + "A.TXT", base + "TWO%20WORDS.TXT", base + "%E6%97%A5%E6%9C%AC.TXT"}),
            0);
  const std::string box = AwaitBox(pid);
  EXPECT_NE(box.find(u8"D:\\SRC 内の選択されたファイルを C:\\DST にコピーします"), std::string::npos) << box;
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/A.TXT"), "apple");
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/TWO WORDS.TXT"), "two");
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/\xE6\x97\xA5\xE6\x9C\xAC.TXT"), "nihon");
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0);
}

TEST_F(DragDrop, InARealWindowAFileDraggedOntoAnotherDesktopProgramReachesItAsAFileUri) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  // The program's window leaves room for the other program's at (700, 300).
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 600", "WindowsPosT= 0", "WindowsPosB= 500"});
  e2e::XServer x;
  ASSERT_TRUE(x.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  const std::string got = root_ + "/dropped", ready = root_ + "/target-out";
  int fd = open(ready.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t target = e2e::Spawn({KOVRA_E2E_XDND_PEER, "target", got}, e2e::EnvironmentWith({x.Env()}), {-1, fd, -1});
  close(fd);
  ASSERT_GT(target, 0);
  spawned_.push_back(target);
  for (int i = 0; i < 200 && e2e::Slurp(ready).find("ready") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(e2e::Slurp(ready).find("ready"), std::string::npos);

  e2e::Spit(root_ + "/d/SRC/\xE6\x97\xA5 \xE6\x9C\xAC.TXT", "nihon");  // "日 本.TXT"
  pid_t pid = StartOnX(x, "D:\\SRC");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << e2e::Slurp(root_ + "/log-sdl");
  const std::string found = root_ + "/xdo-out";
  ASSERT_EQ(RunOnX(x, {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)}, found), 0);
  RECT list{};
  const std::string listWindow = List(pid, &list);
  ASSERT_FALSE(listWindow.empty());
  // Every file marked, dragged by the one with a blank and Japanese in its
  // name, which goes as an escaped URI.
  ASSERT_EQ(Ctl(pid, {"command", listWindow, std::to_string(0xB311)}).status, 0);  // mark all
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  POINT start = TextPoint(pid, listWindow, list, "\xE6\x97\xA5");
  ASSERT_GE(start.x, 0) << Ctl(pid, {"text", listWindow}).text;
  auto xdo = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunOnX(x, argv);
  };
  ASSERT_EQ(xdo({"mousemove", "--sync", std::to_string(start.x), std::to_string(start.y)}), 0);
  ASSERT_EQ(xdo({"mousedown", "1"}), 0);
  ASSERT_EQ(xdo({"mousemove", "--sync", std::to_string(start.x + 30), std::to_string(start.y + 30)}), 0);
  ASSERT_EQ(xdo({"mousemove", "--sync", "790", "390"}), 0);
  ASSERT_EQ(xdo({"mousemove", "--sync", "800", "400"}), 0);
  ASSERT_EQ(xdo({"mouseup", "1"}), 0);
  EXPECT_EQ(e2e::WaitExit(target, 30), 0);
  const std::string base = "file://" + root_ + "/d/SRC/";
  EXPECT_EQ(e2e::Slurp(got), base + "A.TXT\r\n" + base + "B.TXT\r\n" + base + "%E6%97%A5%20%E6%9C%AC.TXT\r\n");
  // The files stay where they are.
  EXPECT_TRUE(std::filesystem::exists(root_ + "/d/SRC/\xE6\x97\xA5 \xE6\x9C\xAC.TXT"));
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0);
}

}  // namespace
