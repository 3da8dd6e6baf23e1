// The status file is written once, whole: a process killed while writing it,
// or a disk that fills up, leaves the old file or none, never an empty or a
// partial one.
#include "config/status_file.h"

#include "tests/support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

const char kFooter[] = "--  end of status file --\r\n";

StatusRecord Record(const char* dir) {
  StatusRecord r;
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.dirName, dir);
  r.left = 10;
  r.right = 610;
  r.top = 20;
  r.bottom = 420;
  return r;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(StatusFile, AKillWhileItIsWrittenLeavesNoFileOrAWholeOne) {
  SandboxDrive drive('T');
  const std::string path = drive.dos("kov_000.pos");
  const StatusRecord record = Record("T:\\WORK");
  int whole = 0, none = 0;
  for (int round = 0; round < 50; ++round) {
    std::remove(drive.hostPath("kov_000.pos").c_str());
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Written again and again, each time into a folder without the file,
      // as at the close after a start that took the old one.
      for (;;) {
        WriteStatusRecord(path.c_str(), record);
        usleep(200);
        unlink(drive.hostPath("kov_000.pos").c_str());
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + 61 * round));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (!drive.exists("kov_000.pos")) {
      ++none;
      continue;
    }
    std::string text = drive.readFile("kov_000.pos");
    EXPECT_TRUE(EndsWith(text, kFooter)) << "round " << round << ": \"" << text << "\"";
    if (EndsWith(text, kFooter)) ++whole;
  }
  // Some kills found a file in place (most found a temporary being written).
  EXPECT_GT(whole, 0) << none << " kills found no file";
}

TEST(StatusFile, AFullDiskLeavesTheOldFileOrNone) {
  SandboxDrive drive('T');
  drive.makeDir("SMALL");
  if (mount("tmpfs", drive.hostPath("SMALL").c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{drive.hostPath("SMALL")};
  const std::string path = drive.dos("SMALL\\kov_000.pos");
  ASSERT_TRUE(WriteStatusRecord(path.c_str(), Record("T:\\OLD")));
  const std::string old = drive.readFile("SMALL/kov_000.pos");
  auto fill = [&] {
    std::ofstream out(drive.hostPath("SMALL/FILL"), std::ios::binary | std::ios::app);
    std::string block(1024, 'x');
    for (int i = 0; i < 64 && out.write(block.data(), block.size()); ++i) out.flush();
  };
  fill();
  HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDOK; });
  EXPECT_FALSE(WriteStatusRecord(path.c_str(), Record("T:\\NEW")));
  EXPECT_EQ(drive.readFile("SMALL/kov_000.pos"), old);
  std::remove(drive.hostPath("SMALL/kov_000.pos").c_str());
  fill();
  EXPECT_FALSE(WriteStatusRecord(path.c_str(), Record("T:\\NEW")));
  HostSetMessageBoxHook(nullptr);
  EXPECT_FALSE(drive.exists("SMALL/kov_000.pos")) << "an empty status file was left";
}

}  // namespace
