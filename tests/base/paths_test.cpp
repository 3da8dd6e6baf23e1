// Path joining and splitting: roots, network paths, trailing backslashes and
// names whose last byte is a 0x5C trail byte ("表" 0x95 0x5C, "ソ" 0x83 0x5C).
#include "base/paths.h"

#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks path joining, splitting and ancestor lookup, mostly through tables of inputs and expected
// results. PathCase serves the joining tests with two inputs and the one-input tests with `b` left
// empty. The string helpers are tested without a drive, while the ancestor lookup needs a
// sandboxed one because it depends on what exists. Double-byte names recur throughout, since their
// 0x5C trail byte must not be taken for a separator. The last tests cover a text buffer that grows
// on demand and belongs to the caller.
struct PathCase {
  std::string a;
  std::string b;
  std::string expected;
};

TEST(JoinPath, JoinsDirectoriesAndNamesWithOneBackslash) {
  // A backslash is added only where the directory does not already end in one, and an empty
  // directory adds none. A trail byte 0x5C at the end does not count as a separator, so 表 still
  // gets its backslash.
  const std::vector<PathCase> cases = {
      {"C:\\", "A.TXT", "C:\\A.TXT"},
      {"C:\\WORK", "A.TXT", "C:\\WORK\\A.TXT"},
      {"C:\\WORK\\", "A.TXT", "C:\\WORK\\A.TXT"},
      {"C:\\WORK", "D:\\X\\Y.TXT", "D:\\X\\Y.TXT"},
      {"C:\\WORK", "SUB\\B.TXT", "C:\\WORK\\SUB\\B.TXT"},
      // Only a full path longer than a root replaces the directory.
      {"C:\\WORK", "D:\\", "C:\\WORK\\D:\\"},
      {"C:", "A", "C:\\A"},
      {"WORK", "A", "WORK\\A"},
      {"", "A.TXT", "A.TXT"},
      {sj(u8"C:\\表"), "A", sj(u8"C:\\表\\A")},
      {sj(u8"C:\\ソ"), "A", sj(u8"C:\\ソ\\A")},
      {sj(u8"C:\\表\\"), "A", sj(u8"C:\\表\\A")},
      {"\\\\SERVER\\SHARE", "A", "\\\\SERVER\\SHARE\\A"},
      {"\\\\SERVER\\SHARE\\", "A", "\\\\SERVER\\SHARE\\A"},
  };
  for (const PathCase& c : cases) {
    // Old text in the output shows that it is replaced, not appended to.
    char out[DOS_PATH_SIZE] = "garbage";
    EXPECT_TRUE(JoinPath(out, c.a.c_str(), c.b.c_str())) << c.a << " + " << c.b;
    EXPECT_EQ(out, c.expected) << c.a << " + " << c.b;
  }
}

TEST(JoinPath, RefusesAResultOverThreeHundredThreeBytesAndLeavesItEmpty) {
  const std::string directory = "C:\\" + std::string(296, 'A');  // 299 bytes
  char out[DOS_PATH_SIZE];
  // 299 bytes, a backslash and 3 more make 303, the longest result accepted; one more letter below
  // makes 304.
  ASSERT_TRUE(JoinPath(out, directory.c_str(), "B.T"));
  EXPECT_EQ(std::strlen(out), 303u);

  std::strcpy(out, "garbage");
  EXPECT_FALSE(JoinPath(out, directory.c_str(), "B.TX"));
  EXPECT_STREQ(out, "");

  // This full path would replace the directory, but at 304 bytes it is too long by itself, so the
  // limit holds for that route too.
  const std::string longName = "D:\\" + std::string(301, 'N');
  std::strcpy(out, "garbage");
  EXPECT_FALSE(JoinPath(out, "C:\\", longName.c_str()));
  EXPECT_STREQ(out, "");
}

TEST(PathHelpers, MayWriteOverTheirOwnInput) {
  char path[DOS_PATH_SIZE] = "C:\\WORK";
  // Input and output are the same buffer, so the helper must not destroy the directory before it
  // has used it.
  ASSERT_TRUE(JoinPath(path, path, "A.TXT"));
  EXPECT_STREQ(path, "C:\\WORK\\A.TXT");
  ParentOf(path, path);
  EXPECT_STREQ(path, "C:\\WORK");
  ASSERT_TRUE(RootOf(path, path));
  EXPECT_STREQ(path, "C:\\");
  std::strcpy(path, "\\\\SERVER\\SHARE");
  ASSERT_TRUE(RootOf(path, path));
  // For a network path the root is the server part with its backslash; the share is dropped.
  EXPECT_STREQ(path, "\\\\SERVER\\");
}

TEST(ParentOf, CutsTheLastComponentAndKeepsTheRootBackslash) {
  const std::vector<PathCase> cases = {
      {"C:\\", "", "C:\\"},
      {"C:\\A", "", "C:\\"},
      {"C:\\A\\", "", "C:\\"},
      {"C:\\A\\B", "", "C:\\A"},
      {"C:\\A\\B\\", "", "C:\\A"},
      {sj(u8"C:\\表"), "", "C:\\"},
      {sj(u8"C:\\表\\"), "", "C:\\"},
      {sj(u8"C:\\A\\表"), "", "C:\\A"},
      {sj(u8"C:\\ソ\\B"), "", sj(u8"C:\\ソ")},
      {sj(u8"C:\\ソ\\表"), "", sj(u8"C:\\ソ")},
      {"\\\\SERVER\\SHARE\\DIR", "", "\\\\SERVER\\SHARE"},
      {"\\\\SERVER\\SHARE", "", "\\\\SERVER"},
      {"A.TXT", "", "A.TXT"},
  };
  for (const PathCase& c : cases) {
    char out[DOS_PATH_SIZE] = "garbage";
    ParentOf(out, c.a.c_str());
    EXPECT_EQ(out, c.expected) << c.a;
  }
}

TEST(RootOf, GivesTheDriveRootOrTheServerPart) {
  // The letter keeps its case, and a backslash is supplied where the path has none after the drive
  // or server.
  const std::vector<PathCase> cases = {
      {"C:\\WORK\\A.TXT", "", "C:\\"},
      {"C:\\", "", "C:\\"},
      {"c:", "", "c:\\"},
      {"C:WORK", "", "C:\\"},
      {"\\\\SERVER\\SHARE\\DIR", "", "\\\\SERVER\\"},
      {"\\\\SERVER\\SHARE", "", "\\\\SERVER\\"},
      {"\\\\SERVER", "", "\\\\SERVER\\"},
      // The server name's trail byte 0x5C does not end it.
      {sj(u8"\\\\表\\SHARE"), "", sj(u8"\\\\表\\")},
  };
  for (const PathCase& c : cases) {
    char out[DOS_PATH_SIZE] = "garbage";
    EXPECT_TRUE(RootOf(out, c.a.c_str())) << c.a;
    EXPECT_EQ(out, c.expected) << c.a;
  }
}

TEST(RootOf, RefusesPathsWithoutDriveOrServer) {
  // A single leading backslash names no server, two with nothing after them name an empty one, and
  // a drive must be a letter.
  for (const char* path : {"", "WORK\\A", "\\WORK", "\\\\", "1:\\", ":\\"}) {
    char out[DOS_PATH_SIZE] = "garbage";
    EXPECT_FALSE(RootOf(out, path)) << path;
    // Failure leaves an empty string, so stale text cannot pass for a root.
    EXPECT_STREQ(out, "") << path;
  }
}

class NearestExistingAncestorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates A and B inside it; with the file F.TXT in A, the cases can tell directories from
    // files.
    drive.makeDir("A/B");
    drive.makeDir(u8"表");
    drive.writeFile("A/F.TXT", "x");
  }
  SandboxDrive drive{'T'};
};

TEST_F(NearestExistingAncestorTest, FindsTheLongestExistingDirectoryAbove) {
  struct Case {
    std::string path;
    bool addBackslash;
    std::string expected;
  };
  // In the first case C does not exist, so the search goes up from D.TXT past C and stops at B. A
  // file in the middle of a path is passed over, since only a directory can be the answer. The
  // flag adds a backslash to the result, but a root already has one and does not get a second.
  const std::vector<Case> cases = {
      {"T:\\A\\B\\C\\D.TXT", false, "T:\\A\\B"},
      {"T:\\A\\B\\C\\D.TXT", true, "T:\\A\\B\\"},
      // The path itself is not the answer, even when it exists.
      {"T:\\A\\B", false, "T:\\A"},
      {"T:\\A\\B\\\\", false, "T:\\A"},
      {"T:\\A\\F.TXT\\X", false, "T:\\A"},
      {"T:\\NOPE\\X", false, "T:\\"},
      {"T:\\NOPE\\X", true, "T:\\"},
      {"T:\\A", true, "T:\\"},
      {sj(u8"T:\\表\\X"), false, sj(u8"T:\\表")},
      {sj(u8"T:\\表\\X"), true, sj(u8"T:\\表\\")},
      {sj(u8"T:\\表"), false, "T:\\"},
  };
  for (const Case& c : cases) {
    char out[DOS_PATH_SIZE] = "garbage";
    EXPECT_TRUE(NearestExistingAncestor(out, c.path.c_str(), c.addBackslash)) << c.path;
    EXPECT_EQ(out, c.expected) << c.path;
  }
}

TEST_F(NearestExistingAncestorTest, FailsForRootsAndPathsWithoutADriveRoot) {
  // A root has nothing above it, and the other paths do not start with a drive letter, colon and
  // backslash, so there is no place for the search to end.
  for (const char* path : {"T:\\", "T:\\\\", "T:", "T:A\\B", "A\\B", "\\\\SERVER\\SHARE\\X", ""}) {
    char out[DOS_PATH_SIZE] = "garbage";
    EXPECT_FALSE(NearestExistingAncestor(out, path, true)) << path;
    EXPECT_STREQ(out, "") << path;
  }
}

TEST(SplitName, GivesNameAndExtensionOfTheLastComponent) {
  struct Case {
    std::string path;
    std::string name;
    std::string ext;
  };
  // The extension starts at the last dot of the last component, so the dot in WORK.D is ignored. A
  // leading dot counts too, which leaves the name of .PROFILE empty. A path ending in a backslash
  // gives two empty parts.
  const std::vector<Case> cases = {
      {"C:\\WORK\\README.TXT", "README", ".TXT"},
      {"README", "README", ""},
      {"C:\\WORK.D\\README", "README", ""},
      {"A.B.C", "A.B", ".C"},
      {sj(u8"C:表.TXT"), sj(u8"表"), ".TXT"},
      {sj(u8"C:\\DIR\\表"), sj(u8"表"), ""},
      {sj(u8"C:\\ソ\\A.TXT"), "A", ".TXT"},
      {".PROFILE", "", ".PROFILE"},
      {"C:\\WORK\\", "", ""},
  };
  for (const Case& c : cases) {
    char name[DOS_NAME_SIZE] = "garbage";
    char ext[DOS_NAME_SIZE] = "garbage";
    SplitName(c.path.c_str(), name, ext);
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
  char ext[DOS_NAME_SIZE];
  // A null pointer skips the part the caller does not want.
  SplitName("A.TXT", nullptr, ext);
  EXPECT_STREQ(ext, ".TXT");
}

TEST(AppendGrowing, GrowsInStepsOf256UntilTheTextAndItsNulFit) {
  // A null buffer with capacity 0 is the valid starting state; the first append allocates.
  size_t capacity = 0;
  char* buffer = AppendGrowing(nullptr, &capacity, "abc");
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(capacity, 256u);
  EXPECT_STREQ(buffer, "abc");

  // 3 + 252 = 255 bytes still leave room for the NUL in 256.
  buffer = AppendGrowing(buffer, &capacity, std::string(252, 'x').c_str());
  EXPECT_EQ(capacity, 256u);
  buffer = AppendGrowing(buffer, &capacity, "y");
  // 256 bytes of text and the NUL need 257, one more than fits, so the capacity grows by one step.
  EXPECT_EQ(capacity, 512u);
  buffer = AppendGrowing(buffer, &capacity, std::string(600, 'z').c_str());
  // 256 + 600 + 1 = 857 bytes do not fit in 768, so one call grows by two steps.
  EXPECT_EQ(capacity, 1024u);
  std::string expected = "abc" + std::string(252, 'x') + "y" + std::string(600, 'z');
  // Compares the whole text, which shows that growing carried over what was already there.
  EXPECT_EQ(buffer, expected);
  // The caller owns the buffer and frees it with delete[]. Growth may move it, so only the pointer
  // returned last is valid.
  delete[] buffer;
}

TEST(AppendGrowing, KeepsACallersFirstBuffer) {
  // This size is not a multiple of 256, so the test would notice a capacity rounded to a step.
  size_t capacity = 1216;
  char* first = new char[capacity];
  std::strcpy(first, "A.TXT\r\n");
  char* buffer = AppendGrowing(first, &capacity, "B.TXT\r\n");
  // Two texts of 7 bytes and the NUL need only 15, so the same buffer is used and nothing is
  // allocated.
  EXPECT_EQ(buffer, first);
  EXPECT_EQ(capacity, 1216u);
  EXPECT_STREQ(buffer, "A.TXT\r\nB.TXT\r\n");
  delete[] buffer;
}

}  // namespace
