// The current drive and the per-drive current directory: independent per
// letter, used by relative and drive-relative paths, canonical when reported.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Moves the current drive and directories with _dos_setdrive and _dos_chdir, then looks at the
// outcome through Cwd, Full and HostOf. These turn a DOS error into the text "error N", so a
// failure shows up in an ordinary string comparison. Drives are numbered from 1 for A, with 0 for
// the current one: T is 20 and U is 21. The CurrentDir tests share a layout of two mapped drives,
// while the startup test runs this same program again as a child, because startup state can be
// seen only in a new process.
std::string Cwd(unsigned drive) {
  char buffer[DOS_PATH_SIZE];
  unsigned error = _dos_getdcwd(drive, buffer, sizeof buffer);
  return error ? "error " + std::to_string(error) : std::string(buffer);
}

// Resolves against the current directories but does not need the target to exist.
std::string Full(const std::string& path) {
  char buffer[DOS_PATH_SIZE];
  unsigned error = _dos_fullpath(buffer, path.c_str(), sizeof buffer);
  return error ? "error " + std::to_string(error) : std::string(buffer);
}

std::string HostOf(const std::string& dos) {
  std::string host;
  unsigned error = HostPathFromDos(dos.c_str(), host);
  return error ? "error " + std::to_string(error) : host;
}

// Two drives, so that a change on one can be checked against the other. The folders have mixed
// case, which lets the tests type another case and see the host spelling come back.
class CurrentDir : public ::testing::Test {
 protected:
  void SetUp() override {
    t.makeDir("Work/Sub");
    t.writeFile("Work/Sub/F.TXT", "f");
    u.makeDir("Other");
  }
  SandboxDrive t{'T'};
  SandboxDrive u{'U'};
};

TEST_F(CurrentDir, EachDriveKeepsItsOwnDirectory) {
  unsigned drives = 0;
  _dos_setdrive(20, &drives);  // T:
  EXPECT_EQ(drives, 26u);
  ASSERT_EQ(_dos_chdir("T:\\work\\sub"), 0u);
  ASSERT_EQ(_dos_chdir("U:\\OTHER"), 0u);
  unsigned current = 0;
  _dos_getdrive(&current);
  EXPECT_EQ(current, 20u) << "a change of directory never changes the drive";
  EXPECT_EQ(Cwd(20), "T:\\Work\\Sub") << "host spelling";
  EXPECT_EQ(Cwd(21), "U:\\Other");
  EXPECT_EQ(Cwd(0), "T:\\Work\\Sub");
  // Null is accepted when the number of drives is not wanted.
  _dos_setdrive(21, nullptr);
  EXPECT_EQ(Cwd(0), "U:\\Other");
  EXPECT_EQ(Cwd(20), "T:\\Work\\Sub");
  ASSERT_EQ(_dos_chdir("T:\\"), 0u);
  EXPECT_EQ(Cwd(20), "T:\\");
  EXPECT_EQ(Cwd(21), "U:\\Other");
}

TEST_F(CurrentDir, RelativeAndDriveRelativePathsUseIt) {
  _dos_setdrive(20, nullptr);
  ASSERT_EQ(_dos_chdir("T:\\Work"), 0u);
  ASSERT_EQ(_dos_chdir("U:\\Other"), 0u);
  // T: is current at \Work and U: stands at \Other. So "SUB\F.TXT" and "T:SUB\F.TXT" meet in
  // Work/Sub, while "U:NEW.TXT" starts from U's own directory although U is not the current drive.
  const struct {
    const char* path;
    std::string host;
  } cases[] = {
      {"SUB\\F.TXT", t.hostPath("Work/Sub/F.TXT")},
      {".\\Sub\\.\\F.TXT", t.hostPath("Work/Sub/F.TXT")},
      {"T:SUB\\F.TXT", t.hostPath("Work/Sub/F.TXT")},
      {"..\\Work\\Sub", t.hostPath("Work/Sub")},
      {"..\\..\\..\\Work", t.hostPath("Work")},  // ".." stops at the root
      {"\\Work", t.hostPath("Work")},
      {"U:NEW.TXT", u.hostPath("Other/NEW.TXT")},
      {"u:..\\Other", u.hostPath("Other")},
      {"T:", t.hostPath("Work")},
  };
  for (const auto& c : cases) EXPECT_EQ(HostOf(c.path), c.host) << c.path;
  ASSERT_EQ(_dos_chdir("Sub"), 0u);
  EXPECT_EQ(Cwd(0), "T:\\Work\\Sub");
  ASSERT_EQ(_dos_chdir(".."), 0u);
  EXPECT_EQ(Cwd(0), "T:\\Work");
  // Moves U: from \Other to its root while T: stays current.
  ASSERT_EQ(_dos_chdir("U:.."), 0u);
  EXPECT_EQ(Cwd(21), "U:\\");
}

TEST_F(CurrentDir, FullPathsAreCanonical) {
  _dos_setdrive(20, nullptr);
  ASSERT_EQ(_dos_chdir("T:\\Work"), 0u);
  // U: has not been moved in this test, so "u:other\x.y" starts at its root. Parts that exist take
  // the host spelling, and x.y stays as typed.
  const struct {
    const char* path;
    std::string full;
  } cases[] = {
      {"sub\\f.txt", "T:\\Work\\Sub\\F.TXT"},
      {"t:\\WORK\\.\\SUB\\..\\SUB", "T:\\Work\\Sub"},
      {"t:", "T:\\Work"},
      {"\\", "T:\\"},
      {"T:\\Work\\", "T:\\Work"},
      {"missing\\Deeper", "T:\\Work\\missing\\Deeper"},  // missing parts as typed
      {"u:other\\x.y", "U:\\Other\\x.y"},
  };
  for (const auto& c : cases) EXPECT_EQ(Full(c.path), c.full) << c.path;
}

TEST_F(CurrentDir, ChdirErrors) {
  ASSERT_EQ(_dos_chdir("T:\\Work"), 0u);
  EXPECT_EQ(_dos_chdir("T:\\Missing"), (unsigned)ERROR_PATH_NOT_FOUND);
  // A file is no directory, and gives the same error as a missing one.
  EXPECT_EQ(_dos_chdir("T:\\Work\\Sub\\F.TXT"), (unsigned)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(_dos_chdir("Q:\\"), (unsigned)ERROR_INVALID_DRIVE);
  EXPECT_EQ(Cwd(20), "T:\\Work") << "a failed change keeps the directory";
  EXPECT_EQ(Cwd(17), "error " + std::to_string(ERROR_INVALID_DRIVE));
  // "T:\Work" needs 8 bytes with its NUL; 4 would hold just "T:\".
  char tiny[4];
  EXPECT_NE(_dos_getdcwd(20, tiny, sizeof tiny), 0u);
}

// DOS directories are kept apart from the process's own, on which relative host paths depend.
TEST_F(CurrentDir, TheHostWorkingDirectoryIsNeverChanged) {
  char before[4096], after[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(_dos_chdir("T:\\Work\\Sub"), 0u);
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
}

TEST_F(CurrentDir, NamesInTheDirectoryAreShownAsFindShowsThem) {
  // In Shift-JIS the second byte of the folder's character is 0x5C, the same as a backslash, so
  // splitting paths byte by byte would break the name in two.
  t.makeDir(u8"表/café");
  ASSERT_EQ(_dos_chdir(t.dos(sj(u8"表")).c_str()), 0u);
  find_t f{};
  ASSERT_EQ(_dos_findfirst("T:*.*", _A_SUBDIR, &f), 0u);  // "."
  std::string alias;
  // Takes the subfolder's name as the search shows it instead of assuming a form, then checks that
  // chdir accepts it and Cwd reports it.
  while (_dos_findnext(&f) == 0)
    if (std::string(f.name) != "..") alias = f.name;
  ASSERT_EQ(_dos_chdir(("T:" + alias).c_str()), 0u) << alias;
  EXPECT_EQ(Cwd(20), "T:\\" + sj(u8"表") + "\\" + alias);
}

TEST_F(CurrentDir, ResetReturnsToCAndEveryRoot) {
  ASSERT_EQ(_dos_chdir("T:\\Work"), 0u);
  _dos_setdrive(20, nullptr);
  // Makes the error mode nonzero so the reset has something to undo. SetErrorMode returns the
  // previous mode, so the 0 at the end proves it was cleared.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  HostResetDosState();
  unsigned current = 0;
  _dos_getdrive(&current);
  EXPECT_EQ(current, 3u);
  EXPECT_EQ(Cwd(20), "T:\\");
  EXPECT_EQ(SetErrorMode(0), 0u);
}

// Run by StartupTakesTheHostDirectoryAndTheNamedMap in a fresh process.
TEST(DosStartup, DISABLED_Child) {
  // These lines are the child's whole report; the parent searches for them word for word. The
  // DISABLED_ prefix keeps the test out of ordinary runs.
  std::printf("CWD=%s\n", Cwd(0).c_str());
  std::printf("TYPE=%u\n", GetDriveType('R' - 'A'));
  std::fflush(stdout);
}

TEST(DosStartup, StartupTakesTheHostDirectoryAndTheNamedMap) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  // readlink adds no NUL, which is why one byte of the buffer was held back.
  exe[n] = 0;
  SandboxDrive t('T');
  t.makeDir("Start/Here");
  std::string map = t.hostPath("drives.map");
  {
    std::ofstream out(map);
    out << "T " << t.host() << " fixed\n"
        << "R /nonexistent removable\n"
        << "S " << t.host() << " floppy\n";
  }
  // The shell's cd supplies the host directory that should become T:\Start\Here, and 2>&1 brings
  // error messages into the same pipe as the report.
  std::string command = "cd '" + t.hostPath("Start/Here") + "' && KOVRA_DRIVEMAP='" + map + "' '" + exe +
                        "' --gtest_also_run_disabled_tests --gtest_filter=DosStartup.DISABLED_Child 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  // Closed after reading to the end, so the child cannot be stuck on a full pipe. Status 0 means
  // both the cd and the child's test run succeeded.
  ASSERT_EQ(pclose(pipe), 0) << output;
  EXPECT_NE(output.find("CWD=T:\\Start\\Here\n"), std::string::npos) << output;
  // 2 is DRIVE_REMOVABLE.
  EXPECT_NE(output.find("TYPE=2\n"), std::string::npos) << output;
  std::string report = "kovra: drive map " + map + " line 3: unknown drive kind \"floppy\"\n";
  EXPECT_NE(output.find(report), std::string::npos) << output;
  // Searches again from one character past the first report, so any further drive map message
  // fails the test.
  EXPECT_EQ(output.find("kovra: drive map", output.find(report) + 1), std::string::npos) << "reported once";
}

}  // namespace
