// The command line's directory words: the word walk, which words name
// something to show, and where each accepted one goes.
#include "app/startup/dir_arguments.h"

#include "app/startup/command_line.h"
#include "listing/classify.h"
#include "tests/support/sandbox.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Words = std::vector<std::string>;

TEST(CommandWords, SkipsOptionsAndFollowsQuotesAndBlanks) {
  struct Case {
    const char* line;
    Words words;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"C:\\A D:\\B", {"C:\\A", "D:\\B"}},
      {"  C:\\A   D:\\B  ", {"C:\\A", "D:\\B"}},
      {"/D=C:\\WORK C:\\A -MX", {"C:\\A"}},
      {"\"C:\\A\" D:\\B", {"C:\\A", "D:\\B"}},
      // The next word starts at the blank inside the quoted one.
      {"\"C:\\MY DIR\" D:\\B", {"C:\\MY DIR", "DIR\"", "D:\\B"}},
      {"/D=\"C:\\X Y\" Z", {"Y\"", "Z"}},
      {"\"C:\\OPEN", {"C:\\OPEN"}},
      {"\"\"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandWords(c.line), c.words) << c.line;
}

TEST(CommandWords, CutsAWordAt1023BytesWithoutSplittingACharacter) {
  const std::string long1 = std::string(1500, 'A');
  Words words = CommandWords((long1 + " B").c_str());
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].size(), COMMAND_WORD_LIMIT);
  EXPECT_EQ(words[1], "B");
  // A double-byte character across the limit is left out whole.
  const std::string straddling = std::string(1022, 'A') + sj(u8"表");
  words = CommandWords(straddling.c_str());
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], std::string(1022, 'A'));
}

namespace {

class DirArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSetMessageBoxHook([this](HWND, const char*, const char*, UINT) {
      ++boxes;
      return IDCANCEL;
    });
    SetOpenableArchiveFormats(true, true, true);
    c.makeDir("WORK");
    c.makeDir("A");
    c.writeFile("PACK.LZH", "-lh5-");
    c.writeFile("NOTES.TXT", "text");
    c.writeFile("OTHER.ARC", "arc");
    d.makeDir("B");
  }
  void TearDown() override {
    SetOpenableArchiveFormats(false, false, false);
    HostSetMessageBoxHook({});
  }

  // The start directory and the arguments handed to new instances for one
  // command line, options applied first as start-up does.
  struct Outcome {
    std::string startDir;
    Words started;
  };
  Outcome Run(const char* commandLine, const char* saved = "") {
    StatusRecord start;
    std::memset(&start, 0, sizeof start);
    std::strcpy(start.dirName, saved);
    ApplyStartOptions(ReadStartOptions(commandLine), &start);
    Outcome outcome;
    int count = UseDirectoryArguments(DirectoryArguments(commandLine), start.dirName, [&](const char* arguments) {
      outcome.started.push_back(arguments);
      return true;
    });
    EXPECT_EQ(count, static_cast<int>(outcome.started.size()));
    outcome.startDir = start.dirName;
    return outcome;
  }

  SandboxDrive c{'C'};
  SandboxDrive d{'D'};
  int boxes = 0;
};

}  // namespace

TEST_F(DirArgumentsTest, AcceptsDirectoriesOpenableArchivesAndAnsweringDriveRoots) {
  struct Case {
    const char* word;
    bool accepted;
  };
  const Case cases[] = {
      {"C:\\WORK", true},
      {"c:\\work", true},
      {"C:\\PACK.LZH", true},
      {"C:\\NOTES.TXT", false},
      {"C:\\OTHER.ARC", false},
      {"C:\\MISSING", false},
      {"D:\\", true},
      {"d:\\", true},
      {"X:\\", false},
      {"D:", false},
      {"", false},
  };
  for (const Case& item : cases) EXPECT_EQ(IsDirectoryArgument(item.word), item.accepted) << item.word;
  // An absent drive is checked without the retry box.
  EXPECT_EQ(boxes, 0);
  // An archive whose library is not loaded is no directory.
  SetOpenableArchiveFormats(false, false, false);
  EXPECT_FALSE(IsDirectoryArgument("C:\\PACK.LZH"));
  EXPECT_FALSE(IsDirectoryArgument(std::string(400, 'A').c_str()));
}

TEST_F(DirArgumentsTest, TheFirstAcceptedWordIsTheStartAndEachFurtherOneANewInstance) {
  struct Case {
    const char* line;
    const char* saved;
    const char* startDir;
    Words started;
  };
  const Case cases[] = {
      {"C:\\A D:\\B", "", "C:\\A", {"D:\\B"}},
      {"/D=C:\\WORK C:\\A", "", "C:\\WORK", {"C:\\A"}},
      {"C:\\NOTES.TXT C:\\A", "", "C:\\A", {}},
      {"C:\\MISSING X:\\", "", "", {}},
      {"D:\\ C:\\PACK.LZH C:\\WORK", "", "D:\\", {"C:\\PACK.LZH", "C:\\WORK"}},
      // A saved state's directory comes first, as "/D=" does.
      {"C:\\A", "C:\\WORK", "C:\\WORK", {"C:\\A"}},
      {"-d=C:\\WORK", "C:\\A", "C:\\WORK", {}},
  };
  for (const Case& item : cases) {
    Outcome outcome = Run(item.line, item.saved);
    EXPECT_EQ(outcome.startDir, item.startDir) << item.line;
    EXPECT_EQ(outcome.started, item.started) << item.line;
  }
}

TEST_F(DirArgumentsTest, AWordWithBlanksReachesTheNewInstanceAsOneWord) {
  c.makeDir("MY DIR");
  Outcome outcome = Run("C:\\A \"C:\\MY DIR\"");
  EXPECT_EQ(outcome.startDir, "C:\\A");
  ASSERT_EQ(outcome.started, (Words{"\"C:\\MY DIR\""}));
  // The new instance's own walk reads it back as the one directory.
  EXPECT_EQ(DirectoryArguments(outcome.started[0].c_str()), (Words{"C:\\MY DIR"}));
}
