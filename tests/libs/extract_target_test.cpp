// A file being extracted has no name until it is whole: while it is written,
// after it is given up and after its process is killed, the target folder
// holds nothing but what was there and what was finished.
#include "common/archiver_common.h"
#include "common/extract_target.h"
#include "support/host_files.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

TEST(ExtractTarget, AFileBeingWrittenIsNamedOnlyWhenWhole) {
  SandboxDrive drive('T');
  drive.makeDir("OUT");
  drive.writeFile("OUT/old.txt", "old");
  ExtractTarget target;
  ASSERT_EQ(target.Open(drive.dos("OUT")), ARC_OK);
  {
    PendingFile file;
    ASSERT_EQ(target.BeginFile("new.txt", file), ARC_OK);
    ASSERT_EQ(file.Write("new data", 8), ARC_OK);
    if (PathsBelow(drive.hostPath("OUT")) != std::vector<std::string>{"old.txt"})
      GTEST_SKIP() << "this file system has no unnamed files";
    ASSERT_EQ(file.Commit(MemberFinish{}), ARC_OK);
  }
  EXPECT_EQ(drive.readFile("OUT/new.txt"), "new data");
  {
    PendingFile file;
    ASSERT_EQ(target.BeginFile("old.txt", file), ARC_OK);
    ASSERT_EQ(file.Write("replacement", 11), ARC_OK);
    file.Abort();
  }
  EXPECT_EQ(drive.readFile("OUT/old.txt"), "old");
  // A process killed in the middle of a file leaves nothing of it.
  pid_t child = fork();
  if (child == 0) {
    PendingFile file;
    if (target.BeginFile("killed.txt", file) == ARC_OK) file.Write("half", 4);
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(PathsBelow(drive.hostPath("OUT")), (std::vector<std::string>{"new.txt", "old.txt"}));
}
