// Temporary and numbered names, and quoting of names for command lines.
#include "base/names.h"

#include "support/sandbox.h"
#include "win16/types.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the helpers that quote names for command lines and those that find unused temporary or
// numbered names. The quoting tests work on plain buffers and cover separators, double-byte
// characters and output that does not fit. The naming tests fill a sandboxed T: drive with files
// first, because the answer depends on which candidates already exist there. Most outputs start
// with old text, so a result that was never written is noticed.
TEST(QuoteName, QuotesNamesWithCommandLineSeparators) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // One separator is enough to quote the whole name, while a name already in quotes is not quoted
  // twice. A backslash before the closing quote stays single, as the last case shows.
  const std::vector<Case> cases = {
      {"A.TXT", "A.TXT"},
      {"", ""},
      {"MY FILE.TXT", "\"MY FILE.TXT\""},
      {"A,B", "\"A,B\""},
      {"A+B", "\"A+B\""},
      {"A=B", "\"A=B\""},
      {"A[1", "\"A[1\""},
      {"A]1", "\"A]1\""},
      {"A;B", "\"A;B\""},
      {"\"MY FILE.TXT\"", "\"MY FILE.TXT\""},
      // Trail bytes 0x5B "[", 0x5D "]" and 0x5C "\" are parts of characters.
      {sj(u8"ー.TXT"), sj(u8"ー.TXT")},
      {sj(u8"‐.TXT"), sj(u8"‐.TXT")},
      {sj(u8"表ゼ.TXT"), sj(u8"表ゼ.TXT")},
      {sj(u8"表 A"), "\"" + sj(u8"表 A") + "\""},
      {"C:\\MY DIR\\", "\"C:\\MY DIR\\\""},
  };
  for (const Case& c : cases) {
    // The two extra bytes leave room for the pair of quotes around a name of full path length.
    char out[DOS_PATH_SIZE + 2] = "garbage";
    EXPECT_TRUE(QuoteName(out, sizeof out, c.name.c_str())) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(QuoteName, RefusesAnOutputThatIsTooSmall) {
  char out[8] = "garbage";
  EXPECT_FALSE(QuoteName(out, sizeof out, "A B.TXT"));  // 9 bytes with quotes and NUL
  // A refusal empties the output rather than leaving old or partial text.
  EXPECT_STREQ(out, "");
  EXPECT_TRUE(QuoteName(out, sizeof out, "AB.TXT"));
  EXPECT_STREQ(out, "AB.TXT");
}

TEST(AppendQuoted, AppendsQuotedWhenNeededAndNeverPastTheBuffer) {
  char line[40] = "-v ";
  ASSERT_TRUE(AppendQuoted(line, sizeof line, "C:\\MY DIR\\A.LZH"));
  EXPECT_STREQ(line, "-v \"C:\\MY DIR\\A.LZH\"");
  // No space is inserted between arguments; the caller must add it. The leading space here belongs
  // to the name and ends up inside the quotes.
  ASSERT_TRUE(AppendQuoted(line, sizeof line, " X"));
  EXPECT_STREQ(line, "-v \"C:\\MY DIR\\A.LZH\"\" X\"");

  char small[12] = "-v ";
  EXPECT_FALSE(AppendQuoted(small, sizeof small, "A B.LZH"));  // would need 13 bytes
  // Unlike QuoteName, a failed append keeps the text already in the line.
  EXPECT_STREQ(small, "-v ");
  EXPECT_TRUE(AppendQuoted(small, sizeof small, "AB.LZH"));
  EXPECT_STREQ(small, "-v AB.LZH");
}

class NamesTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'T'};
};

TEST_F(NamesTest, TempNameTakesTheFirstFreeNumber) {
  char out[DOS_NAME_SIZE];
  ASSERT_TRUE(TempName(out, "T:\\"));
  EXPECT_STREQ(out, "~kv00000.tmp");

  drive.makeDir("D");
  drive.writeFile("D/~kv00000.tmp");
  drive.writeFile("D/~kv00001.tmp");
  // Leaves a gap at 2, so the expected answer is the first free number, not one past the highest.
  // The result is the bare name, without the directory.
  drive.writeFile("D/~kv00003.tmp");
  ASSERT_TRUE(TempName(out, "T:\\D"));
  EXPECT_STREQ(out, "~kv00002.tmp");
}

TEST_F(NamesTest, TempNameFailsWhereNoCandidateFits) {
  // Every candidate's path would pass 303 bytes, so none can be made.
  const std::string directory = "T:\\" + std::string(295, 'A');
  char out[DOS_NAME_SIZE] = "garbage";
  EXPECT_FALSE(TempName(out, directory.c_str()));
  EXPECT_STREQ(out, "");
}

TEST_F(NamesTest, NumberedNameTakesTheFirstFreeExtension) {
  char out[DOS_NAME_SIZE];
  ASSERT_TRUE(NumberedName(out, "README.TXT", "T:\\"));
  EXPECT_STREQ(out, "README.000");
  ASSERT_TRUE(NumberedName(out, "README", "T:\\"));
  EXPECT_STREQ(out, "README.000");
  // Only the part after the last dot is replaced, so earlier dots stay in the name.
  ASSERT_TRUE(NumberedName(out, "A.B.C", "T:\\"));
  EXPECT_STREQ(out, "A.B.000");

  char taken[32];
  // Takes 000 to 004, which makes 005 the first free one.
  for (int n = 0; n < 5; ++n) {
    std::snprintf(taken, sizeof taken, "README.%03d", n);
    drive.writeFile(taken);
  }
  ASSERT_TRUE(NumberedName(out, "README.TXT", "T:\\"));
  EXPECT_STREQ(out, "README.005");
}

TEST_F(NamesTest, NumberedNameFailsWhenAll999AreTaken) {
  drive.makeDir("FULL");
  char name[32];
  // Takes every candidate from 000 to 998.
  for (int n = 0; n < 999; ++n) {
    std::snprintf(name, sizeof name, "FULL/README.%03d", n);
    drive.writeFile(name);
  }
  char out[DOS_NAME_SIZE] = "garbage";
  EXPECT_FALSE(NumberedName(out, "README.TXT", "T:\\FULL"));
  EXPECT_STREQ(out, "");

  // README.999 is not a candidate; freeing the last candidate makes it the answer.
  ASSERT_EQ(std::remove(drive.hostPath("FULL/README.998").c_str()), 0);
  drive.writeFile("FULL/README.999");
  ASSERT_TRUE(NumberedName(out, "README.TXT", "T:\\FULL"));
  EXPECT_STREQ(out, "README.998");
}

TEST_F(NamesTest, NumberedSiblingNumbersTheNameInTheNearestExistingDirectory) {
  drive.makeDir("D");
  drive.writeFile("D/README.TXT");
  drive.writeFile("D/README.000");
  char out[DOS_PATH_SIZE];
  ASSERT_TRUE(NumberedSibling(out, "T:\\D\\README.TXT"));
  EXPECT_STREQ(out, "T:\\D\\README.001");
  // D\NEW does not exist, so the search for a free number happens in D and gives the same answer
  // as above.
  ASSERT_TRUE(NumberedSibling(out, "T:\\D\\NEW\\README.TXT"));
  EXPECT_STREQ(out, "T:\\D\\README.001");

  drive.makeDir(u8"表");
  ASSERT_TRUE(NumberedSibling(out, sj(u8"T:\\表\\表.TXT").c_str()));
  // The second byte of 表 is 0x5C, so a bytewise search for the last backslash would cut the name
  // inside the character.
  EXPECT_EQ(out, sj(u8"T:\\表\\表.000"));

  // A root has no name to number and no directory above it.
  EXPECT_FALSE(NumberedSibling(out, "T:\\"));
}

}  // namespace
