// Folder change notifications: quiet until something in the folder changes,
// re-armed by FindNext, shared watches on one folder, the folder's own end,
// and the folders that cannot be watched.
#include "win16/change_notify.h"

#include "support/sandbox.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Changes a sandbox folder through the host's own file calls and polls the folder's notification
// handle, opened by its DOS path. FindFirst arms a handle, a change signals it, FindNext arms it
// again and FindClose ends it. The tests poll without waiting, so a change has to be noticeable as
// soon as the host call returns. They ask for all the kinds in kAll, so no result hangs on which
// filter bit a change falls under.
constexpr DWORD kAll = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                       FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// A zero timeout makes this a poll. An unknown handle also gives true, so true alone does not
// prove that the handle is still open.
bool Changed(HCHANGE h) { return WaitForChangeNotification(h, 0) == WAIT_OBJECT_0; }

TEST(ChangeNotify, EachKindOfChangeIsNoticedOnceUntilReArmed) {
  SandboxDrive drive('T');
  drive.makeDir("w/inner");
  drive.writeFile("w/a.txt", "a");
  HCHANGE h = FindFirstChangeNotification("T:\\w", FALSE, kAll);
  ASSERT_NE(h, nullptr);
  // The files made before the watch began do not count.
  EXPECT_FALSE(Changed(h));
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::string a = drive.hostPath("w/a.txt");
  // The order matters: b.txt is created by the first case, renamed to c.txt by the fourth and
  // deleted by the fifth. Read-only comes last, after a.txt has been written.
  const Case cases[] = {
      {"a new file", [&] { drive.writeFile("w/b.txt", "b"); }},
      {"a file written", [&] { drive.writeFile("w/a.txt", "longer"); }},
      {"a new time stamp", [&] {
         const utimbuf t{1000000, 1000000};
         utime(a.c_str(), &t);
       }},
      {"a rename", [&] { std::rename(drive.hostPath("w/b.txt").c_str(), drive.hostPath("w/c.txt").c_str()); }},
      {"a deletion", [&] { std::remove(drive.hostPath("w/c.txt").c_str()); }},
      {"a new folder", [&] { drive.makeDir("w/sub"); }},
      {"read-only", [&] { chmod(a.c_str(), 0444); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(Changed(h));
    EXPECT_TRUE(Changed(h)) << "stays signalled until re-armed";
    EXPECT_TRUE(FindNextChangeNotification(h));
    // One step can alter a name, a size and a time together. Re-arming has to use all of that up,
    // or the next case would start out signalled.
    EXPECT_FALSE(Changed(h));
  }
  // What happens inside a subfolder is not the folder's change.
  drive.writeFile("w/inner/deep.txt", "d");
  EXPECT_FALSE(Changed(h));
  EXPECT_TRUE(FindCloseChangeNotification(h));
  EXPECT_FALSE(FindCloseChangeNotification(h));
  EXPECT_TRUE(Changed(h)) << "an unknown handle counts as changed";
}

TEST(ChangeNotify, TwoWatchesOnOneFolderAnswerApartAndOutliveEachOther) {
  SandboxDrive drive('T');
  drive.makeDir("w");
  HCHANGE first = FindFirstChangeNotification("T:\\w", FALSE, kAll);
  // Same folder, spelled in another letter case.
  HCHANGE second = FindFirstChangeNotification("t:\\W", FALSE, kAll);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  drive.writeFile("w/x", "");
  EXPECT_TRUE(Changed(first));
  EXPECT_TRUE(FindNextChangeNotification(first));
  EXPECT_FALSE(Changed(first));
  // Re-arming the first handle must not use up the change for the second.
  EXPECT_TRUE(Changed(second));
  EXPECT_TRUE(FindCloseChangeNotification(second));
  drive.writeFile("w/y", "");
  EXPECT_TRUE(Changed(first)) << "the shared watch stays for the other handle";
  EXPECT_TRUE(FindCloseChangeNotification(first));
}

TEST(ChangeNotify, TheFolderDeletedCountsAsAChange) {
  SandboxDrive drive('T');
  drive.makeDir("gone");
  HCHANGE h = FindFirstChangeNotification("T:\\gone", FALSE, kAll);
  ASSERT_NE(h, nullptr);
  rmdir(drive.hostPath("gone").c_str());
  EXPECT_TRUE(Changed(h));
  FindCloseChangeNotification(h);
}

TEST(ChangeNotify, WhatCannotBeWatchedGivesNoHandle) {
  SandboxDrive drive('T');
  drive.makeDir("w");
  drive.writeFile("w/file", "");
  EXPECT_EQ(FindFirstChangeNotification("T:\\missing", FALSE, kAll), nullptr);
  EXPECT_EQ(FindFirstChangeNotification("T:\\w\\file", FALSE, kAll), nullptr);
  // TRUE asks for the whole subtree, which is refused even for a folder that can be watched.
  EXPECT_EQ(FindFirstChangeNotification("T:\\w", TRUE, kAll), nullptr);
  EXPECT_EQ(FindFirstChangeNotification(nullptr, FALSE, kAll), nullptr);
  HCHANGE root = FindFirstChangeNotification("T:\\", FALSE, kAll);
  EXPECT_NE(root, nullptr) << "a drive's root is a folder too";
  FindCloseChangeNotification(root);
  // Changes on a network drive may come from other machines.
  ASSERT_TRUE(HostMapDrive('R', drive.hostPath("w"), DriveKind::Remote));
  EXPECT_EQ(FindFirstChangeNotification("R:\\", FALSE, kAll), nullptr);
  // Takes the mapping away again, so drive R does not stay for later tests.
  HostMapDrive('R', "", DriveKind::None);
}

}  // namespace
