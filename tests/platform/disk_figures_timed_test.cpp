// Disk figures with a time bound: a folder that does not answer (held by
// the probe as a dead mount holds its callers) gives a time-out at once and
// goes on being asked by one worker only; its answer reaches the next call.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/dos_timed.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Holds every worker that asks about `folder` until released.
class DeadMount {
 public:
  explicit DeadMount(std::string folder) : folder_(std::move(folder)) {
    HostSetDiskFiguresProbe([this](const std::string& asked) {
      std::unique_lock<std::mutex> guard(lock_);
      if (asked != folder_) return;
      ++asked_;
      changed_.notify_all();
      changed_.wait(guard, [this] { return released_; });
    });
  }
  ~DeadMount() {
    Release();
    HostSetDiskFiguresProbe(nullptr);
  }
  void Release() {
    std::lock_guard<std::mutex> guard(lock_);
    released_ = true;
    changed_.notify_all();
  }
  // How many workers asked; waits until at least one did.
  int AskedOnceAtLeast() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return asked_ > 0; });
    return asked_;
  }

 private:
  std::string folder_;
  std::mutex lock_;
  std::condition_variable changed_;
  int asked_ = 0;
  bool released_ = false;
};

TEST(DiskFiguresWithin, AFolderThatDoesNotAnswerTimesOutAndItsAnswerComesLater) {
  SandboxDrive box{'T'};
  const unsigned drive = 'T' - 'A' + 1;
  diskfree_t expected{};
  ASSERT_EQ(_dos_getdiskfree(drive, &expected), 0u);
  {
    DeadMount dead(HostDriveMapping('T').folder);
    diskfree_t info{};
    EXPECT_EQ(_dos_getdiskfree_within(drive, &info, 20), static_cast<unsigned>(ERROR_SEM_TIMEOUT));
    // Asked again while the question is out: no waiting, even with a bound
    // no test would sit out.
    EXPECT_EQ(_dos_getdiskfree_within(drive, &info, 3600000), static_cast<unsigned>(ERROR_SEM_TIMEOUT));
    EXPECT_EQ(info.total_clusters, 0u) << "nothing written on a time-out";
    // However often asked, one worker waits on the dead folder.
    EXPECT_EQ(dead.AskedOnceAtLeast(), 1);
    dead.Release();
    // The answer that came late is the first call's after it came, and it
    // is the drive's.
    unsigned error = ERROR_SEM_TIMEOUT;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         error == ERROR_SEM_TIMEOUT && std::chrono::steady_clock::now() < until;) {
      error = _dos_getdiskfree_within(drive, &info, 0);
      if (error == ERROR_SEM_TIMEOUT) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(error, 0u);
    EXPECT_EQ(info.total_clusters, expected.total_clusters);
    EXPECT_EQ(info.sectors_per_cluster, expected.sectors_per_cluster);
    EXPECT_EQ(info.bytes_per_sector, expected.bytes_per_sector);
  }
  // An answering folder, asked afresh each time.
  diskfree_t again{};
  EXPECT_EQ(_dos_getdiskfree_within(drive, &again, 60000), 0u);
  EXPECT_EQ(again.total_clusters, expected.total_clusters);
}

TEST(DiskFiguresWithin, MissingDrivesAndFoldersAreSaidAtOnceAndNeverAsked) {
  SandboxDrive box{'T'};
  diskfree_t info{};
  EXPECT_EQ(_dos_getdiskfree_within('Q' - 'A' + 1, &info, 60000), static_cast<unsigned>(ERROR_INVALID_DRIVE));
  box.makeDir("gone");
  ASSERT_TRUE(HostMapDrive('S', box.hostPath("gone"), DriveKind::Remote));
  ASSERT_EQ(rmdir(box.hostPath("gone").c_str()), 0);
  EXPECT_EQ(_dos_getdiskfree_within('S' - 'A' + 1, &info, 60000), static_cast<unsigned>(ERROR_NOT_READY));
  HostMapDrive('S', "", DriveKind::None);
}

}  // namespace
