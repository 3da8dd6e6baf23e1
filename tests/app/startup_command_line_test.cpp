// The command line's options: the four spellings of each, the value rules,
// the rectangle numbers and how the options override a saved state.
#include "app/startup/command_line.h"

#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

std::string ValueOf(const char* commandLine, const char* name) {
  char value[DOS_PATH_SIZE];
  OptionValue(value, sizeof value, FindOption(commandLine, name));
  return value;
}

}  // namespace

TEST(FindText, NeverMatchesFromATrailByte) {
  // "表" is 0x95 0x5C: its trail byte is a backslash that must not be found.
  const std::string text = sj(u8"表D=X /D=Y");
  const char* found = FindText(text.c_str(), "\\D=");
  EXPECT_EQ(found, nullptr);
  const std::string slash = sj(u8"ソ/D=Y");  // "ソ" is 0x83 0x5C
  ASSERT_NE(FindText(slash.c_str(), "/D="), nullptr);
  EXPECT_EQ(FindText(slash.c_str(), "/D=") - slash.c_str(), 2);
  EXPECT_EQ(FindText("abc", "x"), nullptr);
}

TEST(FindOption, FindsEverySpellingOfEveryOption) {
  struct Case {
    const char* name;
    const char* spellings[4];
  };
  const Case cases[] = {
      {"H=", {"/H=", "/h=", "-H=", "-h="}},
      {"D=", {"/D=", "/d=", "-D=", "-d="}},
      {"P=", {"/P=", "/p=", "-P=", "-p="}},
      {"MX", {"/MX", "/mx", "-MX", "-mx"}},
      {"MN", {"/MN", "/mn", "-MN", "-mn"}},
  };
  for (const Case& c : cases) {
    for (const char* spelling : c.spellings) {
      const std::string line = std::string("C:\\A ") + spelling + "X";
      const char* found = FindOption(line.c_str(), c.name);
      ASSERT_NE(found, nullptr) << spelling;
      EXPECT_EQ(found - line.c_str(), 5) << spelling;
    }
    EXPECT_EQ(FindOption("C:\\A /Q=1 -Z", c.name), nullptr) << c.name;
  }
  // Mixed case is not one of the spellings.
  EXPECT_EQ(FindOption("/Mx /mX", "MX"), nullptr);
  // Found inside another word too.
  EXPECT_NE(FindOption("C:\\DIR/MX", "MX"), nullptr);
}

TEST(FindOption, TriesTheSpellingsInTheirOrder) {
  // "/h=" comes before "-H=" even when "-H=" stands first on the line.
  const char line[] = "-H=C:\\FIRST /h=C:\\SECOND";
  EXPECT_EQ(ValueOf(line, "H="), "C:\\SECOND");
  EXPECT_EQ(ValueOf("-h=C:\\LOW -H=C:\\UP", "H="), "C:\\UP");
}

TEST(OptionValue, FollowsTheQuoteAndBlankRules) {
  struct Case {
    const char* line;
    const char* value;
  };
  const Case cases[] = {
      {"/D=C:\\WORK C:\\A", "C:\\WORK"},
      {"/D=C:\\WORK", "C:\\WORK"},
      {"/D=\"C:\\MY DIR\" C:\\A", "C:\\MY DIR"},
      {"/D=\"C:\\OPEN", "C:\\OPEN"},
      {"/D=\"C:\\OPEN ENDED", "C:\\OPEN"},
      {"/D=C:\\A\"B", "C:\\A"},
      // A plain value ends at its blank, not at a quote further on.
      {"/D=C:\\WORK \"C:\\X Y\"", "C:\\WORK"},
      {"/D=", ""},
      {"/D= C:\\A", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueOf(c.line, "D="), c.value) << c.line;
}

TEST(OptionValue, CutsALongValueWithoutSplittingACharacter) {
  std::string line = "/D=" + std::string(7, 'A') + sj(u8"表表");
  char small[9];
  OptionValue(small, sizeof small, line.c_str());
  // Room for 8 bytes: 7 letters, and "表" would need two more, so it is left out whole.
  EXPECT_EQ(std::string(small), std::string(7, 'A'));
  const std::string dbcs = "/D=" + sj(u8"表示\\ソフト");
  EXPECT_EQ(ValueOf(dbcs.c_str(), "D="), sj(u8"表示\\ソフト"));
}

TEST(ReadStartOptions, ReadsThePositionFromTheSecondCharacterAfterTheEqualsSign) {
  struct Case {
    const char* line;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"/P= 10,20,630,460", 10, 20, 630, 460},
      {"/P=10,20,630,460", 0, 20, 630, 460},
      {"-p=:5,6,7,8", 5, 6, 7, 8},
      {"/P= 10,20", 10, 20, 0, 0},
      {"/P=", 0, 0, 0, 0},
      {"/P= x", 0, 0, 0, 0},
      {"/P= 1, 2,\t3,4", 1, 2, 3, 4},
      {"/P= 1 ,2,3,4", 1, 0, 0, 0},
      {"/P= -5,-6,700,500", -5, -6, 700, 500},
      {"/P= 99999999999999999999,1,-99999999999999999999,2", INT_MAX, 1, INT_MIN, 2},
  };
  for (const Case& c : cases) {
    StartOptions options = ReadStartOptions(c.line);
    EXPECT_TRUE(options.hasPosition) << c.line;
    EXPECT_EQ(options.left, c.left) << c.line;
    EXPECT_EQ(options.top, c.top) << c.line;
    EXPECT_EQ(options.right, c.right) << c.line;
    EXPECT_EQ(options.bottom, c.bottom) << c.line;
  }
  EXPECT_FALSE(ReadStartOptions("C:\\A").hasPosition);
}

TEST(ReadStartOptions, CollectsEveryOptionOfOneLine) {
  StartOptions options = ReadStartOptions("/MX C:\\B -d=\"C:\\TWO WORDS\" -mn /p= 1,2,3,4");
  EXPECT_TRUE(options.hasDirectory);
  EXPECT_STREQ(options.directory, "C:\\TWO WORDS");
  EXPECT_TRUE(options.maximize);
  EXPECT_TRUE(options.minimize);
  EXPECT_EQ(options.right, 3);
  StartOptions none = ReadStartOptions("C:\\A D:\\B");
  EXPECT_FALSE(none.hasDirectory);
  EXPECT_FALSE(none.hasPosition);
  EXPECT_FALSE(none.maximize);
  EXPECT_FALSE(none.minimize);
}

TEST(ApplyStartOptions, OverridesTheSavedStateWhereAnOptionWasGiven) {
  StatusRecord saved;
  std::memset(&saved, 0, sizeof saved);
  std::strcpy(saved.dirName, "C:\\SAVED");
  saved.left = 1;
  saved.top = 2;
  saved.right = 300;
  saved.bottom = 400;

  StatusRecord start = saved;
  ApplyStartOptions(ReadStartOptions("/D=C:\\WORK /P= 10,20,630,460 /MX /MN"), &start);
  EXPECT_STREQ(start.dirName, "C:\\WORK");
  EXPECT_EQ(start.left, 10);
  EXPECT_EQ(start.top, 20);
  EXPECT_EQ(start.right - start.left, 620);
  EXPECT_EQ(start.bottom - start.top, 440);
  EXPECT_EQ(start.maximized, 1);
  EXPECT_EQ(start.minimized, 1);

  // Without a right edge above 0 the rectangle stays the saved one.
  start = saved;
  ApplyStartOptions(ReadStartOptions("/P= 10,20"), &start);
  EXPECT_EQ(start.left, 1);
  EXPECT_EQ(start.right, 300);
  EXPECT_STREQ(start.dirName, "C:\\SAVED");
  EXPECT_EQ(start.maximized, 0);
}
