// The drive bar and the information pane of KOVRA16.EXE as a user meets
// them, on the headless display and driven through automation: a medium
// mounted while the program runs gets a drive row that lists it, and its
// row goes when it is unmounted; a listed drive that stops answering leaves
// the window answering, its figures unknown until the drive answers again
// (both in a private mount namespace of the program's own), and a click on
// a drive that does not answer saying so at once; three drives
// with a gap, the third row's click listing the third drive, also in a real
// SDL window with the pointer and keys from xdotool.
#include "instances_fixture.h"
#include "x_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class Bars : public e2e::Instances {
 protected:
  // Whether the program can have a private mount namespace here.
  static bool PrivateMounts() {
    if (!e2e::OnPath("unshare") || !e2e::OnPath("nsenter")) return false;
    pid_t probe = e2e::Spawn({"unshare", "--map-root-user", "--mount", "true"}, e2e::EnvironmentWith({}),
                             {-1, e2e::kDevNull, e2e::kDevNull});
    return probe > 0 && e2e::WaitExit(probe, 20) == 0;
  }
  // Starts the program in a namespace of its own; `first` runs there before it.
  pid_t StartPrivately(const std::vector<std::string>& args, const std::string& first = "true") {
    const std::string script = first + " && exec \"$0\" \"$@\"";
    return Start(args, "KOVRA16.EXE", {}, {"unshare", "--map-root-user", "--mount", "sh", "-c", script});
  }
  // The drive letters the bar painted, one a line.
  std::string DriveRows(pid_t pid) const {
    std::string rows;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "DriveBarWin")}).text)) {
      if (f.size() >= 5) rows += f[4] + "\n";
    }
    return rows;
  }
  // Waits until the bar shows `rows`; false when it never did.
  bool AwaitRows(pid_t pid, const std::string& rows) const {
    for (auto until = e2e::Clock::now() + std::chrono::seconds(30); e2e::Clock::now() < until;) {
      if (Ctl(pid, {"idle"}).status == 0 && DriveRows(pid) == rows) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Mounts a file system that never answers over `folder` in process
  // `pid`'s mount namespace; the process that holds it (ended with the
  // others when the test fails), once it is in place, or -1.
  pid_t MountDead(pid_t pid, const std::string& folder) {
    const std::string said = root_ + "/dead-mount.out";
    int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t dead = e2e::Spawn({"nsenter", "-t", std::to_string(pid), "-U", "-m", "--preserve-credentials",
                             KOVRA_E2E_DEAD_MOUNT, folder},
                            e2e::EnvironmentWith({}), {-1, out, out});
    close(out);
    if (dead <= 0) return -1;
    spawned_.push_back(dead);
    for (auto until = e2e::Clock::now() + std::chrono::seconds(20); e2e::Clock::now() < until;) {
      if (e2e::Slurp(said).find("mounted") != std::string::npos) return dead;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  // Runs `script` in process `pid`'s mount namespace; its exit status.
  int InMounts(pid_t pid, const std::string& script) const {
    pid_t child = e2e::Spawn({"nsenter", "-t", std::to_string(pid), "-U", "-m", "--preserve-credentials", "sh", "-c", script},
                             e2e::EnvironmentWith({}), {-1, e2e::kDevNull, e2e::kDevNull});
    return child > 0 ? e2e::WaitExit(child, 20) : -1;
  }
};

TEST_F(Bars, AMediumMountedWhileTheProgramRunsGetsADriveRowAndLosesItWhenUnmounted) {
  if (!PrivateMounts()) GTEST_SKIP() << "no private mount namespace to mount media in";
  // The default drives, which follow the mounts: C: is the root, and the
  // mount roots of the program's own namespace start with an empty /media.
  unlink((home_ + "/drives.map").c_str());
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "DriveBar   = 1"});
  pid_t pid = StartPrivately({}, "mount -t tmpfs kovra-media /media");
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  // The rows the host's other mounts give (the root and the program's own
  // /media at least), then one more for the medium, on the next letter.
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string before = DriveRows(pid);
  const int rows = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  ASSERT_GE(rows, 2) << before;
  const char letter = static_cast<char>('C' + rows);
  const std::string with = before + letter + ":\n";

  ASSERT_EQ(InMounts(pid, "mkdir -p /media/STICK && mount -t tmpfs -o size=1m kovra-stick /media/STICK && "
                          "echo stick > /media/STICK/ON_STICK.TXT"), 0);
  EXPECT_TRUE(AwaitRows(pid, with)) << DriveRows(pid);
  // A click on its row lists it.
  const std::string bar = Window(pid, "DriveBarWin");
  ASSERT_EQ(Ctl(pid, {"click", bar, "10", std::to_string(10 + 30 * rows + 10)}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string title;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 2 && f[1] == "KovraMainWin") title = f[2];
  }
  EXPECT_EQ(title, std::string("Kovra - ") + letter + ":\\") << DriveRows(pid);
  bool listed = false;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileListWin")}).text)) {
    listed = listed || (f.size() >= 5 && f[4].find("ON_STICK") != std::string::npos);
  }
  EXPECT_TRUE(listed);

  // Unmounted (lazily: the list still stands in it), the row goes.
  ASSERT_EQ(InMounts(pid, "umount -l /media/STICK"), 0);
  EXPECT_TRUE(AwaitRows(pid, before)) << DriveRows(pid) << Ctl(pid, {"box"}).text;
  const std::string main = Window(pid, "KovraMainWin");
  ASSERT_EQ(Ctl(pid, {"close", main}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(Bars, AListedDriveThatStopsAnsweringLeavesTheWindowAnsweringAndItsFiguresUnknown) {
  if (!PrivateMounts()) GTEST_SKIP() << "no private mount namespace for a dead mount";
  if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse for a dead mount";
  const std::string work = root_ + "/d/WORK";
  mkdir(work.c_str(), 0700);
  for (const char* name : {"APPLE.TXT", "BANANA.TXT"}) e2e::Spit(work + "/" + name, name);
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "InfoWinType= 0"});
  pid_t pid = StartPrivately({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  const std::string pane = Window(pid, "FileInfoWin"), list = Window(pid, "FileListWin");
  auto paneText = [&] {
    std::string out;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", pane}).text)) {
      if (f.size() >= 5) out += f[4] + "\n";
    }
    return out;
  };
  ASSERT_EQ(paneText().find("?kB"), std::string::npos) << paneText();

  // Drive D's folder stops answering while the list stands in it.
  const pid_t dead = MountDead(pid, root_ + "/d");
  ASSERT_GT(dead, 0) << e2e::Slurp(root_ + "/dead-mount.out");

  // A mark asks for the folder's figures: the window still answers, the
  // drive's figures show as unknown, the marks as they are.
  std::string x, y;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text)) {
    if (f.size() >= 5 && f[4].find("APPLE") != std::string::npos) x = f[0], y = f[1];
  }
  ASSERT_FALSE(y.empty());
  ASSERT_EQ(Ctl(pid, {"click", list, std::to_string(std::stoi(x) + 4), std::to_string(std::stoi(y) + 2), "ctrl"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0) << "the window froze on the dead drive";
  std::string texts = paneText();
  EXPECT_NE(texts.find("         ?kB"), std::string::npos) << texts;
  EXPECT_NE(texts.find("            9 /   1Files"), std::string::npos) << texts;  // "APPLE.TXT" holds 9 bytes

  // The file system gone for good: the question still out has its answer,
  // and the figures asked again are known (nothing, from a drive that cannot
  // be read) with no change of the list to ask for them.
  kill(dead, SIGKILL);
  e2e::WaitExit(dead, 20);
  spawned_.erase(std::remove(spawned_.begin(), spawned_.end(), dead), spawned_.end());
  bool known = false;
  for (auto until = e2e::Clock::now() + std::chrono::seconds(30); !known && e2e::Clock::now() < until;) {
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    known = paneText().find("?kB") == std::string::npos;
    if (!known) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(known) << paneText();
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// A click on the row of a drive whose folder does not answer: the window
// waits only the drive check's bound, says the drive cannot be reached and
// stays where it was, still answering.
TEST_F(Bars, AClickOnADriveThatDoesNotAnswerSaysSoAndTheWindowStaysWhereItWas) {
  if (!PrivateMounts()) GTEST_SKIP() << "no private mount namespace for a dead mount";
  if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse for a dead mount";
  const std::string work = root_ + "/d/WORK", dead = root_ + "/e";
  mkdir(work.c_str(), 0700);
  mkdir(dead.c_str(), 0700);
  e2e::Spit(work + "/APPLE.TXT", "apple");
  e2e::Spit(home_ + "/drives.map", "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\nE " + dead + " remote\n");
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "InfoWinType= 0"});
  pid_t pid = StartPrivately({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const pid_t fuse = MountDead(pid, dead);
  ASSERT_GT(fuse, 0) << e2e::Slurp(root_ + "/dead-mount.out");

  const std::string bar = Window(pid, "DriveBarWin");
  std::string rowY;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", bar}).text))
    if (f.size() >= 5 && f[4] == "E:") rowY = f[1];
  ASSERT_FALSE(rowY.empty()) << Ctl(pid, {"text", bar}).text;
  const auto clicked = e2e::Clock::now();
  ASSERT_EQ(Ctl(pid, {"click", bar, "10", std::to_string(std::stoi(rowY) + 4)}).status, 0);
  const std::string box = AwaitBox(pid, 20);
  EXPECT_LT(e2e::Clock::now() - clicked, std::chrono::seconds(10));
  EXPECT_NE(box.find(u8"ﾄﾞﾗｲﾌﾞ  E: は ｱｸｾｽできません"), std::string::npos) << box;
  ASSERT_EQ(Ctl(pid, {"answer", "cancel"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0) << "the window froze on the dead drive";
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  EXPECT_NE(Window(pid, "KovraMainWin", "Kovra - D:\\WORK"), "") << Ctl(pid, {"windows"}).text;
  kill(fuse, SIGKILL);
  e2e::WaitExit(fuse, 20);
  spawned_.erase(std::remove(spawned_.begin(), spawned_.end(), fuse), spawned_.end());
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(Bars, ThreeDrivesWithAGapGiveThreeRowsAndAClickOnTheThirdListsItsDrive) {
  // C:, D: and F: (no E:), each a folder of the test's own.
  mkdir((root_ + "/f").c_str(), 0700);
  e2e::Spit(root_ + "/f/ON_F.TXT", "f");
  e2e::Spit(home_ + "/drives.map", "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\nF " + root_ + "/f removable\n");
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "InfoWinType= 0"});
  pid_t pid = Start({"D:\\"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_TRUE(AwaitRows(pid, "C:\nD:\nF:\n")) << DriveRows(pid);
  // The third row's middle: rows are 30 pixels apart below a 10-pixel margin.
  ASSERT_EQ(Ctl(pid, {"click", Window(pid, "DriveBarWin"), "10", std::to_string(10 + 30 * 2 + 10)}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string title, pane;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 2 && f[1] == "KovraMainWin") title = f[2];
  }
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileInfoWin")}).text)) {
    if (f.size() >= 5) pane += f[4] + "\n";
  }
  EXPECT_EQ(title, "Kovra - F:\\");
  EXPECT_NE(pane.find(" F:\\\n"), std::string::npos) << pane;
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// The same drives in a real SDL window on a private X server: the pointer
// from the server clicks the third row, the list and the pane follow, and
// a Down key from the server moves the pane's entry line.
TEST_F(Bars, InARealWindowAClickOnTheThirdRowListsItsDriveAndTheKeysMoveThePane) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));  // Down moves the cursor
  mkdir((root_ + "/f").c_str(), 0700);
  for (const char* name : {"/f/APPLE.TXT", "/f/BANANA.TXT"}) e2e::Spit(root_ + name, "fruit");
  e2e::Spit(home_ + "/drives.map", "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\nF " + root_ + "/f removable\n");
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "InfoWinType= 0"});
  e2e::XKeys x;
  ASSERT_TRUE(x.Start());
  const pid_t pid =
      Start({"D:\\"}, "KOVRA16.EXE", {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
  ASSERT_TRUE(x.Focus(pid, root_ + "/xdo-out")) << Logs();
  ASSERT_TRUE(AwaitRows(pid, "C:\nD:\nF:\n")) << DriveRows(pid);
  auto until = [&](const std::function<bool()>& done) { return WaitUntil(pid, done); };
  auto pane = [&] {
    std::string all;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileInfoWin")}).text))
      if (f.size() >= 5) all += f[4] + "\n";
    return all;
  };
  // The bar's place on the screen; the third row's middle below it.
  int left = 0, top = 0;
  const std::string bar = Window(pid, "DriveBarWin");
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
    if (f.size() > 3 && f[0] == bar) std::sscanf(f[3].c_str(), "%d,%d", &left, &top);
  ASSERT_EQ(x.Xdo({"mousemove", "--sync", std::to_string(left + 10), std::to_string(top + 10 + 30 * 2 + 10)}), 0);
  ASSERT_EQ(x.Xdo({"click", "1"}), 0);
  EXPECT_TRUE(until([&] { return !Window(pid, "KovraMainWin", "Kovra - F:\\").empty(); })) << Ctl(pid, {"windows"}).text;
  EXPECT_TRUE(until([&] { return pane().find(" F:\\\n") != std::string::npos; })) << pane();
  const std::string first = pane();
  const bool onApple = first.find("APPLE") != std::string::npos;
  ASSERT_EQ(x.Key("Down"), 0);
  EXPECT_TRUE(until([&] { return pane().find(onApple ? "BANANA" : "APPLE") != std::string::npos; }))
      << pane() << Ctl(pid, {"text", Window(pid, "FileListWin")}).text << Ctl(pid, {"windows"}).text;
  mkdir((tree_ + "/artefacts").c_str(), 0755);
  EXPECT_EQ(Ctl(pid, {"png", Window(pid, "KovraMainWin"), tree_ + "/artefacts/bars_sdl.png"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

}  // namespace
