// Drives and directories: the drive check, its retry box and its bound on
// a drive that does not answer, changing directory, disk figures, volume
// label, existence, rename, delete and starting a program in a directory.
#include "base/drives.h"

#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exercises drive and directory calls against a sandboxed T: drive, with a hook standing in for
// message boxes so that no test waits for a user. The hook records each box in `boxes` and takes
// its answer from a prepared list, so a test can check both the result and what was asked. Tests
// that need a drive that is gone create U: and delete its host folder. The box hook, the disk
// probe, the current drive and the error mode are set through global calls, so a test sets those
// it depends on first. The program-starting tests extend the same fixture and poll for an output
// file.
constexpr int kDriveT = 'T' - 'A' + 1;
// Drive numbers count from one for A, so T is 20 and U is 21.
constexpr int kDriveU = 'U' - 'A' + 1;

// Holds copies of what one box was asked to show, so the strings stay valid after the hook has
// returned.
struct Box {
  std::string text;
  std::string caption;
  UINT type;
};

class DrivesTest : public ::testing::Test {
 protected:
  // The installed hook captures `this`, so it has to go before the fixture does; a later box would
  // otherwise write into a destroyed `boxes`.
  void TearDown() override { HostSetMessageBoxHook({}); }

  // Records every box and answers it with the next of `answers` (Cancel when
  // they run out); `onBox` runs before answering.
  void AnswerBoxes(std::vector<int> answers, std::function<void()> onBox = {}) {
    // `answers` and `onBox` are captured by value because the hook runs after AnswerBoxes has
    // returned.
    HostSetMessageBoxHook([this, answers, onBox](HWND, const char* text, const char* caption, UINT type) {
      // A null caption is stored as an empty string, since a std::string must not be built from a
      // null pointer.
      boxes.push_back({text, caption ? caption : "", type});
      if (onBox) onBox();
      // The box is already recorded here, so the first one sees size 1 and takes answers[0]. With
      // one answer, a second box sees 2 > 1 and gets Cancel, which ends a retry loop.
      return boxes.size() <= answers.size() ? answers[boxes.size() - 1] : IDCANCEL;
    });
  }

  SandboxDrive drive{'T'};
  std::vector<Box> boxes;
};

TEST_F(DrivesTest, CheckDriveAcceptsAReadyDriveWithoutABoxAndRestoresTheCurrentDrive) {
  drive.makeDir("SUB");
  // Moves T: off its root, so that the directory check at the end can tell whether CheckDrive
  // changed it.
  ASSERT_EQ(_dos_chdir("T:\\SUB"), 0u);
  unsigned drives = 0;
  // Makes C: (3) current; a check that switched to T: and stayed there would then be noticed.
  _dos_setdrive(3, &drives);
  SetErrorMode(0);
  AnswerBoxes({});
  EXPECT_TRUE(CheckDrive(kDriveT, true, nullptr));
  EXPECT_TRUE(boxes.empty());
  unsigned current = 0;
  _dos_getdrive(&current);
  EXPECT_EQ(current, 3u);
  // SetErrorMode returns the previous mode, so 0 here means the check put back the mode set above.
  EXPECT_EQ(SetErrorMode(0), 0u);
  // The check leaves the root as the drive's current directory.
  char cwd[DOS_PATH_SIZE];
  ASSERT_EQ(_dos_getdcwd(kDriveT, cwd, sizeof cwd), 0u);
  EXPECT_STREQ(cwd, "T:\\");
}

TEST_F(DrivesTest, CheckDriveAsksRetryOrCancelForADriveThatIsGone) {
  SandboxDrive gone('U');
  fs::remove_all(gone.host());
  // Retry forces a second failing pass and Cancel then ends it, which gives exactly two boxes.
  AnswerBoxes({IDRETRY, IDCANCEL});
  EXPECT_FALSE(CheckDrive(kDriveU, true, nullptr));
  // Stops the test here on a wrong count, because both elements are indexed below.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, sj(u8"ﾄﾞﾗｲﾌﾞ  U: は ｱｸｾｽできません"));
  EXPECT_EQ(boxes[0].caption, "Error!");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  EXPECT_EQ(boxes[1].text, boxes[0].text);

  // Clearing also restarts the answer list, as the hook picks answers by the size of `boxes`.
  boxes.clear();
  EXPECT_FALSE(CheckDrive(kDriveU, false, nullptr));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DrivesTest, RetryRepeatsTheWholeCheck) {
  SandboxDrive late('U');
  fs::remove_all(late.host());
  // The folder appears while the first box is open, before Retry is returned. The second pass can
  // succeed only by looking at the drive again, and success means no second box.
  AnswerBoxes({IDRETRY}, [&] { fs::create_directory(late.host()); });
  EXPECT_TRUE(CheckDrive(kDriveU, true, nullptr));
  EXPECT_EQ(boxes.size(), 1u);
}

// A drive whose folder never answers (a dead network mount) is not ready
// within the check's bound instead of holding the caller; a check while the
// question is still out does not wait again; once the folder answers the
// drive is ready.
TEST_F(DrivesTest, ADriveWhoseFolderDoesNotAnswerIsNotReadyWithinABound) {
  struct Hold {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
  };
  auto hold = std::make_shared<Hold>();  // outlives a worker still in the probe
  // The probe blocks with no timeout of its own, so any bound on the wait has to come from
  // CheckDrive. Its copy of the shared pointer keeps the lock and condition alive for as long as
  // it waits.
  HostSetDiskFiguresProbe([hold](const std::string&) {
    std::unique_lock<std::mutex> guard(hold->lock);
    // Testing `released` covers spurious wakeups as well as a probe that starts waiting after the
    // release.
    hold->changed.wait(guard, [&] { return hold->released; });
  });
  auto release = [&] {
    std::lock_guard<std::mutex> guard(hold->lock);
    hold->released = true;
    hold->changed.notify_all();
  };
  AnswerBoxes({IDCANCEL});
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(CheckDrive(kDriveT, true, nullptr));
  // Five seconds is a generous ceiling for the test, not the exact bound of the check.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, sj(u8"ﾄﾞﾗｲﾌﾞ  T: は ｱｸｾｽできません"));
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(CheckDrive(kDriveT, false, nullptr));
  // The first probe is still blocked here, so a second full wait would show as a longer time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

  release();
  bool ready = false;
  // The blocked probe needs a moment to finish after the release, so the check is repeated, with
  // at most 100 sleeps of 20 ms, about two seconds.
  for (int i = 0; i < 100 && !ready; ++i) {
    ready = CheckDrive(kDriveT, false, nullptr);
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ready);
  // TearDown clears only the message-box hook, so the probe has to be taken out here.
  HostSetDiskFiguresProbe(nullptr);
}

TEST_F(DrivesTest, CheckDriveRefusesNumbersOutsideTheAlphabet) {
  AnswerBoxes({});
  // Valid numbers run from 1 to 26. Zero does not mean the current drive here, as it does for
  // DriveType, and both refusals come without a box although boxes are allowed.
  EXPECT_FALSE(CheckDrive(0, true, nullptr));
  EXPECT_FALSE(CheckDrive(27, true, nullptr));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DrivesTest, ChangeDirectorySelectsTheDriveAndDirectory) {
  drive.makeDir("SUB/DEEP");
  ASSERT_TRUE(ChangeDirectory("t:\\SUB\\DEEP", false));
  unsigned current = 0;
  _dos_getdrive(&current);
  EXPECT_EQ(current, static_cast<unsigned>(kDriveT));
  char cwd[DOS_PATH_SIZE];
  // Drive 0 asks for the current drive, so this confirms the drive and the directory together.
  ASSERT_EQ(_dos_getdcwd(0, cwd, sizeof cwd), 0u);
  EXPECT_STREQ(cwd, "T:\\SUB\\DEEP");

  AnswerBoxes({});
  // A missing directory on a ready drive and paths without a drive letter fail silently even when
  // boxes are allowed.
  for (const char* bad : {"T:\\MISSING", "1:\\", "\\\\SERVER\\SHARE", ""}) EXPECT_FALSE(ChangeDirectory(bad, true)) << bad;
  EXPECT_TRUE(boxes.empty());

  SandboxDrive gone('U');
  fs::remove_all(gone.host());
  // This drive really is gone, so the false argument is what keeps the box away.
  EXPECT_FALSE(ChangeDirectory("U:\\", false));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DrivesTest, VolumeLabelReadsTheSandboxLabel) {
  drive.makeDir("SUB");
  ASSERT_EQ(_dos_chdir("T:\\SUB"), 0u);
  char label[DOS_NAME_SIZE] = "garbage";
  ASSERT_TRUE(VolumeLabel(kDriveT, label));
  EXPECT_STREQ(label, "SANDBOX");
  char cwd[DOS_PATH_SIZE];
  // Reading the label leaves T: current and at its root, not in SUB; a caller that relies on its
  // directory must set it again.
  ASSERT_EQ(_dos_getdcwd(0, cwd, sizeof cwd), 0u);
  EXPECT_STREQ(cwd, "T:\\");
}

TEST_F(DrivesTest, DiskFiguresComeFromTheDriveOfThePath) {
  diskfree_t info{};
  ASSERT_EQ(_dos_getdiskfree(kDriveT, &info), 0u);
  // Widened before multiplying, so the product is computed in 64 bits.
  const uint64_t cluster = static_cast<uint64_t>(info.sectors_per_cluster) * info.bytes_per_sector;
  // The expected values below divide by this, so a zero has to stop the test first.
  ASSERT_GT(cluster, 0u);

  EXPECT_GT(DriveTotalBytes("T:\\"), 0.0);
  // Only the drive letter counts, in either case; the directory ANY was never created.
  EXPECT_GE(DriveTotalBytes("t:\\ANY"), DriveFreeBytes("T:\\"));
  EXPECT_EQ(DriveFreeBytes("1:\\"), 0.0);

  const uint64_t big = (uint64_t{5} << 30) + 1;  // past 4 GiB
  struct Case {
    uint64_t length;
    uint64_t expected;
  };
  // Lengths round up to whole clusters and zero stays zero. With a cluster of 4096, 1 gives 4096,
  // 4096 stays and 4097 gives 8192; the last case would come out wrong if the length were cut to
  // 32 bits.
  for (const Case& c : std::vector<Case>{{0, 0},
                                         {1, cluster},
                                         {cluster, cluster},
                                         {cluster + 1, 2 * cluster},
                                         {big, (big + cluster - 1) / cluster * cluster}}) {
    EXPECT_EQ(RoundToCluster("T:\\A.TXT", c.length), c.expected) << c.length;
  }
  EXPECT_GT(RoundToCluster("T:\\", big), uint64_t{4} << 30);
  // Without a drive letter there is no cluster size to use, so the length comes back unrounded.
  EXPECT_EQ(RoundToCluster("1:\\", 12345), 12345u);
}

TEST_F(DrivesTest, DriveTypeCountsFromOneWithZeroForTheCurrentDrive) {
  EXPECT_EQ(DriveType(kDriveT), static_cast<UINT>(DRIVE_FIXED));
  unsigned drives = 0;
  _dos_setdrive(kDriveT, &drives);
  EXPECT_EQ(DriveType(0), static_cast<UINT>(DRIVE_FIXED));
  // A letter mapped to no drive reports type 0.
  HostMapDrive('Y', "", DriveKind::None);
  EXPECT_EQ(DriveType('Y' - 'A' + 1), 0u);
}

TEST_F(DrivesTest, ExistsRenameFileAndDeleteFile) {
  drive.writeFile("A.TXT", "a");
  drive.writeFile("B.TXT", "b");
  drive.makeDir("DIR");
  ASSERT_EQ(_dos_setfileattr("T:\\B.TXT", _A_HIDDEN), 0u);
  EXPECT_TRUE(Exists("T:\\A.TXT"));
  EXPECT_TRUE(Exists("T:\\B.TXT"));  // hidden files count
  EXPECT_TRUE(Exists("T:\\DIR"));
  EXPECT_FALSE(Exists("T:\\C.TXT"));

  EXPECT_FALSE(RenameFile("T:\\A.TXT", "T:\\B.TXT"));  // never replaces
  EXPECT_EQ(drive.readFile("B.TXT"), "b");
  // A rename may also move the file into another directory of the same drive.
  EXPECT_TRUE(RenameFile("T:\\A.TXT", "T:\\DIR\\C.TXT"));
  EXPECT_EQ(drive.readFile("DIR/C.TXT"), "a");

  EXPECT_TRUE(DeleteFile("T:\\DIR\\C.TXT"));
  EXPECT_FALSE(drive.exists("DIR/C.TXT"));
  EXPECT_FALSE(DeleteFile("T:\\DIR\\C.TXT"));
  // Directories are refused even when empty, as DIR is by now.
  EXPECT_FALSE(DeleteFile("T:\\DIR"));
}

class RunInDirectoryTest : public DrivesTest {
 protected:
  // A script that writes its arguments to OUT.TXT in the directory it runs in.
  void SetUp() override {
    drive.makeDir("BIN");
    drive.makeDir("WORK");
    drive.writeFile("BIN/run.sh", "#!/bin/sh\necho \"$@\" > OUT.TXT\n");
    // The host needs the execute bit to start the script; `add` keeps the other permissions.
    fs::permissions(drive.hostPath("BIN/run.sh"), fs::perms::owner_exec, fs::perm_options::add);
  }

  // Waits up to five seconds for the started program to write OUT.TXT.
  std::string WaitForOutput(const std::string& folder) {
    for (int i = 0; i < 500; ++i) {
      std::string text = drive.readFile(folder + "/OUT.TXT");
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An empty result makes the caller's comparison fail instead of hanging the test.
    return "";
  }
};

TEST_F(RunInDirectoryTest, RunsTheCommandInTheGivenDirectory) {
  ASSERT_TRUE(RunInDirectory("T:\\BIN\\run.sh", "HELLO WORLD", "T:\\WORK"));
  EXPECT_EQ(WaitForOutput("WORK"), "HELLO WORLD\n");
  // OUT.TXT is a relative name, so its absence beside the script shows that the working directory
  // was WORK.
  EXPECT_FALSE(drive.exists("BIN/OUT.TXT"));

  // With a null command, the second argument carries the whole line, program first.
  ASSERT_TRUE(RunInDirectory(nullptr, "T:\\BIN\\run.sh X", "T:\\BIN"));
  EXPECT_EQ(WaitForOutput("BIN"), "X\n");
}

TEST_F(RunInDirectoryTest, FailsForAMissingDirectoryOrProgramOrAnOverlongLine) {
  AnswerBoxes({});
  EXPECT_FALSE(RunInDirectory("T:\\BIN\\run.sh", "", "T:\\MISSING"));
  EXPECT_FALSE(RunInDirectory("T:\\BIN\\nothing.sh", nullptr, "T:\\WORK"));

  // 607 bytes in all would be accepted; 608 are refused before anything runs.
  const std::string command = "T:\\BIN\\run.sh";
  // The extra 1 is the space between command and arguments: 13 + 1 + 594 = 608.
  const std::string arguments(608 - command.size() - 1, 'A');
  EXPECT_FALSE(RunInDirectory(command.c_str(), arguments.c_str(), "T:\\WORK"));
  // Gives a script started by mistake time to write its file before its absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(drive.exists("WORK/OUT.TXT"));
  EXPECT_TRUE(boxes.empty());

  const std::string longest(607 - command.size() - 1, 'A');
  ASSERT_TRUE(RunInDirectory(command.c_str(), longest.c_str(), "T:\\WORK"));
  EXPECT_EQ(WaitForOutput("WORK"), longest + "\n");
}

}  // namespace
