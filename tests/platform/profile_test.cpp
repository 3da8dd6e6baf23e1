// Profile files: reading values and key lists, writing, deleting keys and
// sections, cuts between characters, WIN.INI in the Windows folder, and
// failed writes that leave the old file.
#include "support/sandbox.h"
#include "support/saved_env.h"

#include "win16/host.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A sandbox drive T: whose folder WIN is the Windows folder for one test.
class ProfileTest : public ::testing::Test {
 protected:
  // The saved copy of the variable is made when the fixture is built, which is before this runs,
  // so changing it here does not lose the old value.
  void SetUp() override {
    drive_.makeDir("WIN");
    setenv("KOVRA_WINDOWS_DIR", drive_.hostPath("WIN").c_str(), 1);
  }
  // The names in a host folder of the sandbox.
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    DIR* dir = opendir(drive_.hostPath(relative).c_str());
    // A folder that cannot be opened gives an empty list.
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
      // The names come in the order the folder gives them, so a caller must sort them before
      // comparing.
      if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
    }
    closedir(dir);
    return names;
  }

  SandboxDrive drive_{'T'};

  // Last, so it is put back first, as the test ends.
  SavedEnv windowsDir_{"KOVRA_WINDOWS_DIR"};
};

// Holds the awkward cases together: a key before any section, blanks round names and values, a
// commented key, an empty value, a line without "=", and two sections whose names differ only in
// case. The first of those two must win, so "second section" is never the answer.
const char kSample[] =
    "; a comment line\r\n"
    "loose=before any section\r\n"
    "[Colors]\r\n"
    "Back = blue  \r\n"
    "Fore=white\r\n"
    ";Fore=black\r\n"
    "Empty=\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[ Spaced ]\r\n"
    "Width=640\r\n"
    "Back=twice\r\n"
    "[colors]\r\n"
    "Back=second section\r\n";

TEST_F(ProfileTest, ValuesAreFoundWithNamesFoldedAndBlanksDropped) {
  drive_.writeFile("A.INI", kSample);
  struct Case {
    const char* section;
    const char* key;
    // Used when the key or its section is missing. A null one counts as an empty text, while a key
    // that is there with an empty value does not fall back to it.
    const char* defaultText;
    const char* expected;
  };
  const Case cases[] = {
      {"Colors", "Back", "x", "blue"},
      {"COLORS", "back", "x", "blue"},   // the first of two sections of one name
      {"colors", "FORE", "x", "white"},  // a commented line never counts
      {"Colors", "Empty", "x", ""},
      {"Colors", "no equals sign here", "x", "x"},
      {"Colors", ";Fore", "x", "x"},
      {"Spaced", "width", "x", "640"},
      {"Spaced", "Back", "x", "twice"},
      {"Colors", "Missing", "fallback", "fallback"},
      {"Colors", "Missing", nullptr, ""},
      {"Nowhere", "Back", "d", "d"},
      {"Colors", "loose", "d", "d"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    // The filler makes sure that the end of the text found below was written by the call.
    std::memset(buffer, '#', sizeof buffer);
    int n = GetPrivateProfileString(c.section, c.key, c.defaultText, buffer, sizeof buffer, "T:\\A.INI");
    EXPECT_STREQ(buffer, c.expected) << c.section << "/" << c.key;
    // The answer is the length without the closing NUL.
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected))) << c.section << "/" << c.key;
  }
}

TEST_F(ProfileTest, OnlyAsciiLettersAreFolded) {
  // "[表ＡＢ]" and "名ａ=値": full-width letters are different characters.
  drive_.writeFile("B.INI", sj(u8"[表ＡＢ]\r\n名ａ=値\r\nKey=ok\r\n"));
  char buffer[32];
  // The length is 2 bytes both for this one double-byte character and for the default "no" further
  // down, so it is the buffer that tells the two apart.
  EXPECT_EQ(GetPrivateProfileString(sj(u8"表ＡＢ").c_str(), sj(u8"名ａ").c_str(), "", buffer, sizeof buffer,
                                    "T:\\B.INI"),
            2);
  EXPECT_EQ(buffer, sj(u8"値"));
  EXPECT_EQ(GetPrivateProfileString(sj(u8"表ａｂ").c_str(), "Key", "no", buffer, sizeof buffer, "T:\\B.INI"), 2);
  EXPECT_STREQ(buffer, "no");
  EXPECT_EQ(GetPrivateProfileString(sj(u8"表ＡＢ").c_str(), sj(u8"名Ａ").c_str(), "no", buffer, sizeof buffer,
                                    "T:\\B.INI"),
            2);
  EXPECT_STREQ(buffer, "no");
}

TEST_F(ProfileTest, AValueTooLongIsCutBetweenCharacters) {
  // "表示ab": two double-byte characters, then two letters.
  drive_.writeFile("C.INI", "[s]\r\nk=" + sj(u8"表示ab") + "\r\n");
  struct Case {
    // The size includes the closing NUL. A size of 4 leaves 3 bytes for text: the first character
    // takes 2 and the second does not fit, so only one goes out. With 5 both fit.
    int size;
    std::string expected;
  };
  const Case cases[] = {
      {1, ""},
      {2, ""},  // half of the first character never goes out
      {3, sj(u8"表")},
      {4, sj(u8"表")},
      {5, sj(u8"表示")},
      {6, sj(u8"表示a")},
      {7, sj(u8"表示ab")},
      {40, sj(u8"表示ab")},
  };
  for (const Case& c : cases) {
    // Longer than the largest size tried, 40, so the byte just past the end can be looked at.
    char buffer[48];
    std::memset(buffer, '#', sizeof buffer);
    int n = GetPrivateProfileString("s", "k", "", buffer, c.size, "T:\\C.INI");
    EXPECT_EQ(buffer, c.expected) << c.size;
    EXPECT_EQ(n, static_cast<int>(c.expected.size())) << c.size;
    EXPECT_EQ(buffer[c.size], '#') << "nothing written past the buffer, size " << c.size;
  }
}

TEST_F(ProfileTest, ANullKeyListsTheKeysOfTheSection) {
  drive_.writeFile("A.INI", kSample);
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  int n = GetPrivateProfileString("colors", nullptr, "unused", buffer, sizeof buffer, "T:\\A.INI");
  // The literal's own NUL is the second one that ends the list. The names take 5 + 5 + 6 = 16
  // bytes with their NULs, which is the answer; the last NUL is not counted. The line without "=",
  // the commented key and the keys of the second section are not listed.
  const char expected[] = "Back\0Fore\0Empty\0";
  ASSERT_EQ(n, static_cast<int>(sizeof expected - 1));
  EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);

  // Cut short: the list ends in two NULs and the answer is size - 2, also
  // when the names before the cut one fill the buffer but for its last byte.
  struct Cut {
    int size;
    const char* expected;
  };
  const Cut cuts[] = {{9, "Back\0Fo\0\0"}, {6, "Back\0\0"}, {11, "Back\0Fore\0\0"}, {2, "\0\0"}, {3, "B\0\0"}};
  for (const Cut& c : cuts) {
    std::memset(buffer, '#', sizeof buffer);
    n = GetPrivateProfileString("colors", nullptr, "", buffer, c.size, "T:\\A.INI");
    // With 9 bytes, "Back", its NUL and "Fo" make 7, and two NULs fill the rest. With 6, "Back"
    // takes 4 and the same two NULs follow, so the answer is 4.
    EXPECT_EQ(n, c.size - 2) << c.size;
    EXPECT_EQ(std::memcmp(buffer, c.expected, static_cast<size_t>(c.size)), 0) << c.size;
    EXPECT_EQ(buffer[c.size], '#') << "nothing written past the buffer, size " << c.size;
  }

  std::memset(buffer, '#', sizeof buffer);
  // A missing section gives an empty list, and the default text is not put in its place.
  EXPECT_EQ(GetPrivateProfileString("Nowhere", nullptr, "d", buffer, sizeof buffer, "T:\\A.INI"), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0);
}

TEST_F(ProfileTest, NumbersAreReadFromTheStartOfTheValue) {
  drive_.writeFile("N.INI", "[n]\r\nplain=42\r\nminus=-7\r\ntrail=12abc\r\nword=abc\r\nblank=\r\n");
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {{"plain", 42}, {"minus", -7}, {"trail", 12}, {"word", 0}, {"blank", 0}, {"missing", 99}};
  for (const Case& c : cases) {
    // The default 99 is for a missing key only; a blank value or a word gives 0. The result is
    // unsigned, so it is cast back for -7 to compare.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("n", c.key, 99, "T:\\N.INI")), c.expected) << c.key;
  }
  // A missing file counts as a missing key.
  EXPECT_EQ(GetPrivateProfileInt("n", "plain", 5, "T:\\MISSING.INI"), 5u);
}

TEST_F(ProfileTest, WritesChangeOnlyWhatTheyName) {
  // "A = 1" has blanks round its "=" so that a rewritten line can be told from one left as it was.
  const std::string base = "; kept\r\n[One]\r\nA = 1\r\nB=2\r\n\r\n[Two]\r\nC=3\r\n";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    // The whole file is compared, so comments, blank lines and untouched keys must stay byte for
    // byte. Changing "a" keeps the spelling "A" but writes the line anew without blanks, and
    // deleting a section also takes the blank line before the next one.
    std::string expected;
    const char* what;
  };
  const Case cases[] = {
      {"one", "a", "9", "; kept\r\n[One]\r\nA=9\r\nB=2\r\n\r\n[Two]\r\nC=3\r\n",
       "an existing key keeps its spelling"},
      {"One", "New", "x y", "; kept\r\n[One]\r\nA = 1\r\nB=2\r\nNew=x y\r\n\r\n[Two]\r\nC=3\r\n",
       "a new key goes after the section's last line"},
      {"Three", "D", "4", base + "\r\n[Three]\r\nD=4\r\n", "a new section goes at the end"},
      {"One", "B", nullptr, "; kept\r\n[One]\r\nA = 1\r\n\r\n[Two]\r\nC=3\r\n", "a null value deletes the key"},
      {"ONE", nullptr, nullptr, "; kept\r\n[Two]\r\nC=3\r\n", "a null key deletes the section"},
      {"One", "Missing", nullptr, base, "deleting a missing key changes nothing"},
      {"Missing", nullptr, nullptr, base, "deleting a missing section changes nothing"},
  };
  for (const Case& c : cases) {
    // Written afresh each time, so no case sees the changes of the one before.
    drive_.writeFile("W.INI", base);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "T:\\W.INI")) << c.what;
    EXPECT_EQ(drive_.readFile("W.INI"), c.expected) << c.what;
  }
  // A null section is refused, unlike a null key or value, which asks for a deletion.
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "T:\\W.INI"));
}

TEST_F(ProfileTest, AWrittenValueReadsBackAndAMissingFileIsCreated) {
  // Deleting from a missing file counts as success, since there is nothing left to delete.
  EXPECT_TRUE(WritePrivateProfileString("Gone", nullptr, nullptr, "T:\\NEW.INI"));
  EXPECT_FALSE(drive_.exists("NEW.INI")) << "deleting from no file makes none";
  // In Shift-JIS the second byte of both characters equals a backslash, so this shows that such
  // bytes are written and read back unchanged.
  EXPECT_TRUE(WritePrivateProfileString("Main", "Path", sj(u8"C:\\表\\ソ").c_str(), "T:\\NEW.INI"));
  // As the first section of a new file it gets no blank line before it.
  EXPECT_EQ(drive_.readFile("NEW.INI"), "[Main]\r\nPath=" + sj(u8"C:\\表\\ソ") + "\r\n");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileString("MAIN", "path", "", buffer, sizeof buffer, "T:\\NEW.INI"),
            static_cast<int>(sj(u8"C:\\表\\ソ").size()));
  EXPECT_EQ(buffer, sj(u8"C:\\表\\ソ"));
  std::vector<std::string> names = Names("");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NEW.INI", "WIN"})) << "no temporary file is left";
}

TEST_F(ProfileTest, BareNamesAndWinIniLiveInTheWindowsFolder) {
  EXPECT_TRUE(WritePrivateProfileString("App", "Key", "private", "KOVRA16.INI"));
  // The test reads through the drive's folder, which shows that a bare name went to WIN and not to
  // the root of T:.
  EXPECT_EQ(drive_.readFile("WIN/KOVRA16.INI"), "[App]\r\nKey=private\r\n");
  EXPECT_TRUE(WriteProfileString("Desktop", "Wallpaper", "none"));
  EXPECT_EQ(drive_.readFile("WIN/WIN.INI"), "[Desktop]\r\nWallpaper=none\r\n");
  char buffer[32];
  EXPECT_EQ(GetProfileString("desktop", "WALLPAPER", "", buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "none");
  // The default goes through an unsigned type and must come back with the same bits.
  EXPECT_EQ(GetProfileInt("Desktop", "Missing", -3), static_cast<UINT>(-3));
  // No printer is configured here: WIN.INI has no device= entry.
  EXPECT_EQ(GetProfileString("windows", "device", "", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // A name with a folder is a DOS path of its own.
  drive_.makeDir("SUB");
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "T:\\SUB\\P.INI"));
  EXPECT_TRUE(drive_.exists("SUB/P.INI"));
}

TEST_F(ProfileTest, AFailedWriteLeavesTheOldFile) {
  const std::string old = "[s]\r\nk=old\r\n";
  drive_.writeFile("RO.INI", old);
  // On POSIX a rename over a file needs write permission on its folder, not on the file, so the
  // refusal has to take the file's own mode into account.
  ASSERT_EQ(chmod(drive_.hostPath("RO.INI").c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "T:\\RO.INI"));
  // Deleting a section is a write as well and must be refused in the same way.
  EXPECT_FALSE(WritePrivateProfileString("s", nullptr, nullptr, "T:\\RO.INI"));
  EXPECT_EQ(drive_.readFile("RO.INI"), old);
  chmod(drive_.hostPath("RO.INI").c_str(), 0644);
  // A folder where the file should be: it can be neither read as a profile nor replaced by one.
  drive_.makeDir("DIR.INI");
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "T:\\DIR.INI"));
  // A missing folder is not created on the way, although a missing file would be.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "T:\\NOFOLDER\\X.INI"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", ""));
  std::vector<std::string> names = Names("");
  EXPECT_EQ(names.size(), 3u) << "WIN, RO.INI and DIR.INI only: no temporary file is left";
}

}  // namespace
