// The drive bar and the information pane of KOVRA16.EXE as a user meets
// them, on the headless display and driven through automation: a medium
// mounted while the program runs gets a drive row that lists it, and its
// row goes when it is unmounted.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class Bars : public e2e::Instances {
 protected:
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
  // Runs `script` in process `pid`'s mount namespace; its exit status.
  int InMounts(pid_t pid, const std::string& script) const {
    pid_t child = e2e::Spawn({"nsenter", "-t", std::to_string(pid), "-U", "-m", "--preserve-credentials", "sh", "-c", script},
                             e2e::EnvironmentWith({}), {-1, e2e::kDevNull, e2e::kDevNull});
    return child > 0 ? e2e::WaitExit(child, 20) : -1;
  }
};

TEST_F(Bars, AMediumMountedWhileTheProgramRunsGetsADriveRowAndLosesItWhenUnmounted) {
  if (!e2e::OnPath("unshare") || !e2e::OnPath("nsenter") ||
      e2e::WaitExit(e2e::Spawn({"unshare", "--map-root-user", "--mount", "true"}, e2e::EnvironmentWith({}),
                               {-1, e2e::kDevNull, e2e::kDevNull}), 20) != 0) {
    GTEST_SKIP() << "no private mount namespace to mount media in";
  }
  // The default drives, which follow the mounts: C: is the root, and the
  // mount roots of the program's own namespace start with an empty /media.
  unlink((home_ + "/drives.map").c_str());
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "DriveBar   = 1"});
  const std::string own = "mount -t tmpfs kovra-media /media && exec \"$0\" \"$@\"";
  pid_t pid = Start({}, "KOVRA16.EXE", {}, {"unshare", "--map-root-user", "--mount", "sh", "-c", own});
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

}  // namespace
