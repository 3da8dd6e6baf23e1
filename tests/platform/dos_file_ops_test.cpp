// Rename, delete, mkdir and rmdir: DOS answers, and nothing changed on disk
// when an operation is refused.
#include "support/sandbox.h"

#include "tests/platform/dos_helpers.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

using dostest::Snapshot;

// Every test gets a fresh tree on T, so what one renames, deletes or marks read-only is not seen
// by the next.
class FileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.writeFile("A.TXT", "alpha");
    drive.writeFile("B.TXT", "beta");
    // Makes both levels, which leaves DIR with contents beside EMPTY without any: rmdir and rename
    // must tell the two apart.
    drive.makeDir("DIR/SUB");
    drive.writeFile("DIR/IN.TXT", "inside");
    drive.makeDir("EMPTY");
  }
  SandboxDrive drive{'T'};

 public:
  // Public because the functions in the table of refusals reach it through a plain FileOps
  // reference, which protected access would not allow.
  std::string d(const char* relative) const { return drive.dos(relative); }
};

// One refused operation and the DOS error it must give.
struct Refusal {
  const char* what;
  // Receives the fixture when it is called, not when the table is built, and returns the DOS error
  // code, 0 being success.
  std::function<unsigned(const FileOps&)> run;
  unsigned error;
};

TEST_F(FileOps, RefusedOperationsGiveTheDosErrorAndChangeNothing) {
  // The two read-only marks are what the "delete a read-only file" and "rmdir a read-only folder"
  // cases rest on; without them B.TXT and EMPTY could really be removed. They are set before the
  // first snapshot, so they are part of the expected state.
  ASSERT_EQ(_dos_setfileattr(d("B.TXT").c_str(), _A_RDONLY), 0u);
  ASSERT_EQ(_dos_setfileattr(d("EMPTY").c_str(), _A_RDONLY), 0u);
  // Gives the cross-drive cases a second mapped drive to name as their target.
  SandboxDrive other('U');
  // On an existing target _dos_rename answers access denied and _dos_renamenew file exists. For
  // rename and delete, a missing last name is file not found and a missing folder before it path
  // not found; rmdir answers path not found for both, and for a file too.
  const Refusal cases[] = {
      {"rename onto an existing file", [](const FileOps& t) { return _dos_rename(t.d("A.TXT").c_str(), t.d("B.TXT").c_str()); }, ERROR_ACCESS_DENIED},
      {"rename onto another case of an existing file", [](const FileOps& t) { return _dos_rename(t.d("A.TXT").c_str(), t.d("b.txt").c_str()); }, ERROR_ACCESS_DENIED},
      {"rename onto an existing folder", [](const FileOps& t) { return _dos_rename(t.d("A.TXT").c_str(), t.d("DIR").c_str()); }, ERROR_ACCESS_DENIED},
      {"rename a folder onto a folder", [](const FileOps& t) { return _dos_rename(t.d("EMPTY").c_str(), t.d("DIR").c_str()); }, ERROR_ACCESS_DENIED},
      {"rename a folder into itself", [](const FileOps& t) { return _dos_rename(t.d("DIR").c_str(), t.d("DIR\\SUB\\DIR").c_str()); }, ERROR_ACCESS_DENIED},
      {"rename to another drive", [](const FileOps& t) { return _dos_rename(t.d("A.TXT").c_str(), "U:\\A.TXT"); }, ERROR_NOT_SAME_DEVICE},
      {"rename a missing file", [](const FileOps& t) { return _dos_rename(t.d("NONE.TXT").c_str(), t.d("C.TXT").c_str()); }, ERROR_FILE_NOT_FOUND},
      {"rename into a missing folder", [](const FileOps& t) { return _dos_rename(t.d("A.TXT").c_str(), t.d("NODIR\\A.TXT").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"rename the root", [](const FileOps& t) { return _dos_rename("T:\\", t.d("ROOT").c_str()); }, ERROR_ACCESS_DENIED},
      {"refusing rename onto an existing file", [](const FileOps& t) { return _dos_renamenew(t.d("A.TXT").c_str(), t.d("B.TXT").c_str()); }, ERROR_FILE_EXISTS},
      {"refusing rename onto another case of an existing file", [](const FileOps& t) { return _dos_renamenew(t.d("A.TXT").c_str(), t.d("dir\\in.txt").c_str()); }, ERROR_FILE_EXISTS},
      {"refusing rename onto the file itself in another case", [](const FileOps& t) { return _dos_renamenew(t.d("A.TXT").c_str(), t.d("a.txt").c_str()); }, ERROR_FILE_EXISTS},
      {"refusing rename onto an existing folder", [](const FileOps& t) { return _dos_renamenew(t.d("A.TXT").c_str(), t.d("DIR").c_str()); }, ERROR_FILE_EXISTS},
      {"refusing rename of a folder", [](const FileOps& t) { return _dos_renamenew(t.d("EMPTY").c_str(), t.d("DIR\\EMPTY").c_str()); }, ERROR_ACCESS_DENIED},
      {"refusing rename to another drive", [](const FileOps& t) { return _dos_renamenew(t.d("A.TXT").c_str(), "U:\\A.TXT"); }, ERROR_NOT_SAME_DEVICE},
      {"refusing rename of a missing file", [](const FileOps& t) { return _dos_renamenew(t.d("NONE.TXT").c_str(), t.d("C.TXT").c_str()); }, ERROR_FILE_NOT_FOUND},
      {"refusing rename into a missing folder", [](const FileOps& t) { return _dos_renamenew(t.d("A.TXT").c_str(), t.d("NODIR\\A.TXT").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"delete a read-only file", [](const FileOps& t) { return _dos_delete(t.d("B.TXT").c_str()); }, ERROR_ACCESS_DENIED},
      {"delete a folder", [](const FileOps& t) { return _dos_delete(t.d("DIR").c_str()); }, ERROR_ACCESS_DENIED},
      {"delete a missing file", [](const FileOps& t) { return _dos_delete(t.d("NONE.TXT").c_str()); }, ERROR_FILE_NOT_FOUND},
      {"delete in a missing folder", [](const FileOps& t) { return _dos_delete(t.d("NODIR\\A.TXT").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"delete through a file as folder", [](const FileOps& t) { return _dos_delete(t.d("A.TXT\\X").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"mkdir an existing folder", [](const FileOps& t) { return _dos_mkdir(t.d("dir").c_str()); }, ERROR_ACCESS_DENIED},
      {"mkdir over a file", [](const FileOps& t) { return _dos_mkdir(t.d("A.TXT").c_str()); }, ERROR_ACCESS_DENIED},
      {"mkdir in a missing folder", [](const FileOps& t) { return _dos_mkdir(t.d("NODIR\\NEW").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"rmdir a folder that is not empty", [](const FileOps& t) { return _dos_rmdir(t.d("DIR").c_str()); }, ERROR_ACCESS_DENIED},
      {"rmdir a read-only folder", [](const FileOps& t) { return _dos_rmdir(t.d("EMPTY").c_str()); }, ERROR_ACCESS_DENIED},
      {"rmdir a missing folder", [](const FileOps& t) { return _dos_rmdir(t.d("NODIR").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"rmdir a file", [](const FileOps& t) { return _dos_rmdir(t.d("A.TXT").c_str()); }, ERROR_PATH_NOT_FOUND},
      {"rmdir the root", [](const FileOps&) { return _dos_rmdir("T:\\"); }, ERROR_CURRENT_DIRECTORY},
  };
  for (const Refusal& c : cases) {
    // Taken anew for each case, so a change on disk is reported under the operation that made it.
    auto before = Snapshot(drive.host());
    EXPECT_EQ(c.run(*this), c.error) << c.what;
    EXPECT_EQ(Snapshot(drive.host()), before) << c.what;
  }
}

TEST_F(FileOps, RenameMovesWithinADrive) {
  ASSERT_EQ(_dos_rename(d("A.TXT").c_str(), d("DIR\\SUB\\MOVED.TXT").c_str()), 0u);
  EXPECT_FALSE(drive.exists("A.TXT"));
  EXPECT_EQ(drive.readFile("DIR/SUB/MOVED.TXT"), "alpha");
  // A folder moves with all it holds. EMPTY can take it because the read-only mark of the refusal
  // test is not set here.
  ASSERT_EQ(_dos_rename(d("DIR").c_str(), d("EMPTY\\DIR2").c_str()), 0u);
  EXPECT_EQ(drive.readFile("EMPTY/DIR2/IN.TXT"), "inside");
  // Read-only files may be renamed, as under MS-DOS.
  ASSERT_EQ(_dos_setfileattr(d("B.TXT").c_str(), _A_RDONLY), 0u);
  EXPECT_EQ(_dos_rename(d("B.TXT").c_str(), d("C.TXT").c_str()), 0u);
}

TEST_F(FileOps, RefusingRenameMovesAFileToAFreeName) {
  // Marked read-only first, so the test shows both that the mark does not stop the move and that
  // it arrives at the new name.
  ASSERT_EQ(_dos_setfileattr(d("B.TXT").c_str(), _A_RDONLY), 0u);
  ASSERT_EQ(_dos_renamenew(d("B.TXT").c_str(), d("DIR\\SUB\\MOVED.TXT").c_str()), 0u);
  EXPECT_FALSE(drive.exists("B.TXT"));
  EXPECT_EQ(drive.readFile("DIR/SUB/MOVED.TXT"), "beta");
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(d("DIR\\SUB\\MOVED.TXT").c_str(), &attributes), 0u);
  EXPECT_TRUE(attributes & _A_RDONLY) << "the bits move with the file";
}

TEST_F(FileOps, RenameChangesTheCaseOfAName) {
  // Both names find the same file when case is ignored, yet the target does not count as taken.
  // _dos_renamenew refuses this same call with file exists.
  ASSERT_EQ(_dos_rename(d("A.TXT").c_str(), d("a.txt").c_str()), 0u);
  EXPECT_EQ(drive.readFile("a.txt"), "alpha");
  // The sandbox looks up host names with their case, so this shows that the name on disk really
  // changed.
  EXPECT_FALSE(drive.exists("A.TXT"));
  EXPECT_EQ(_dos_rename(d("a.txt").c_str(), d("a.txt").c_str()), 0u) << "onto itself";
  EXPECT_EQ(drive.readFile("a.txt"), "alpha");
}

TEST_F(FileOps, DeleteMkdirAndRmdirSucceed) {
  // The file on disk is A.TXT; DOS paths find it whatever their case.
  EXPECT_EQ(_dos_delete(d("a.txt").c_str()), 0u);
  EXPECT_FALSE(drive.exists("A.TXT"));
  EXPECT_EQ(_dos_mkdir(d(u8"NEW").c_str()), 0u);
  EXPECT_TRUE(drive.exists("NEW"));
  EXPECT_EQ(_dos_mkdir(d("NEW\\DEEP\\").c_str()), 0u) << "a trailing backslash is accepted";
  EXPECT_TRUE(drive.exists("NEW/DEEP"));
  // The inner folder goes first, since rmdir refuses a folder that is not empty.
  EXPECT_EQ(_dos_rmdir(d("new\\deep").c_str()), 0u);
  EXPECT_EQ(_dos_rmdir(d("NEW").c_str()), 0u);
  EXPECT_FALSE(drive.exists("NEW"));
}

TEST_F(FileOps, RmdirRefusesEveryDrivesCurrentDirectoryAndWhatHoldsIt) {
  ASSERT_EQ(_dos_chdir(d("DIR\\SUB").c_str()), 0u);
  EXPECT_EQ(_dos_rmdir(d("DIR\\SUB").c_str()), (unsigned)ERROR_CURRENT_DIRECTORY);
  // DIR is not empty either, which alone would be access denied; holding a current directory is
  // the answer that comes first.
  EXPECT_EQ(_dos_rmdir(d("DIR").c_str()), (unsigned)ERROR_CURRENT_DIRECTORY);
  // Another letter on the same folder counts too.
  ASSERT_TRUE(HostMapDrive('U', drive.host(), DriveKind::Fixed));
  ASSERT_EQ(_dos_chdir("U:\\EMPTY"), 0u);
  // T's own current directory is still DIR\SUB. The refusal comes from U, whose current directory
  // is the same host folder, so host folders are compared and not drive letters.
  EXPECT_EQ(_dos_rmdir(d("EMPTY").c_str()), (unsigned)ERROR_CURRENT_DIRECTORY);
  // Without its mapping U no longer holds the folder, and the call that was just refused succeeds.
  HostMapDrive('U', "", DriveKind::None);
  EXPECT_EQ(_dos_rmdir(d("EMPTY").c_str()), 0u);
  EXPECT_TRUE(drive.exists("DIR/SUB"));
}

TEST(FileOpsAcrossFileSystems, RenameBetweenHostFileSystemsUnderOneLetterIsRefused) {
  SandboxDrive disk('T');
  SandboxDrive memory('U', "/dev/shm");
  struct stat a, b;
  ASSERT_EQ(stat(disk.host().c_str(), &a), 0);
  ASSERT_EQ(stat(memory.host().c_str(), &b), 0);
  // On one file system the rename would have no border to cross, so there is nothing to test.
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "/tmp and /dev/shm are one file system here";
  disk.writeFile("A.TXT", "alpha");
  // With V on "/" both paths carry the same letter, so comparing letters cannot refuse the rename;
  // the answer has to come from the host folders behind them.
  ASSERT_TRUE(HostMapDrive('V', "/", DriveKind::Fixed));
  // Turns a host path into its DOS form on V: "/tmp/x/A.TXT" becomes "V:\tmp\x\A.TXT". The path is
  // taken by value because it is changed in place.
  auto onV = [](std::string host) {
    for (char& c : host)
      if (c == '/') c = '\\';
    return "V:" + host;
  };
  EXPECT_EQ(_dos_rename(onV(disk.hostPath("A.TXT")).c_str(), onV(memory.hostPath("A.TXT")).c_str()),
            (unsigned)ERROR_NOT_SAME_DEVICE);
  // Neither moved nor copied: the source keeps its text and no target appears.
  EXPECT_EQ(disk.readFile("A.TXT"), "alpha");
  EXPECT_FALSE(memory.exists("A.TXT"));
  // No fixture cleans up here. The skip above leaves before V is mapped, so it needs no such step.
  HostMapDrive('V', "", DriveKind::None);
}

}  // namespace
