// KOVRA16.PRG and KOVRA16.NPG: writing byte for byte, reading good and bad
// entries, the questions asked about a missing or outdated file, and the
// number launcher's fixed ten entries.
#include "launch/list_files.h"

#include "box_recorder.h"
#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entry as a line of text, so tables compare whole entries.
std::string Show(const LauncherEntry& e) {
  // Gives for example "T=A 1 [D|P|O]" for title T, key A, flags 1, directory D, program P and
  // options O. The fields follow the order of the file's two lines, and an entry with nothing in
  // it shows as "=* 0 [||]".
  return std::string(e.title) + "=" + e.key + " " + std::to_string(e.flags) + " [" + e.directory + "|" + e.program +
         "|" + e.options + "]";
}

// Takes the common base list, so the same helper serves both the launcher and the number launcher.
std::vector<std::string> Entries(const OrderedList<LauncherEntry>& list) {
  std::vector<std::string> out;
  for (size_t p = 1; p <= list.Count(); ++p) out.push_back(Show(list.At(p)));
  return out;
}

// This header is 25 bytes long with its line end; the test of outdated files relies on that length
// when it compares only the start of the file.
const char kHeader[] = "[KovraLauncherFile 2.4]\r\n";
const char kNumHeader[] = "[KovraNumLauncherFile 2.5]\r\n";

// Both lists share the drive but use different file names, so they do not disturb each other.
// IDCANCEL as the standing answer declines the offer of default programs unless a test accepts it.
// The drive comes first because both lists take their directory from it.
class LauncherFileTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'L'};
  BoxRecorder boxes{IDCANCEL};
  LauncherList list{drive.dos().c_str()};
  NumLauncherList numbers{drive.dos().c_str()};
};

}  // namespace

TEST_F(LauncherFileTest, SavingWritesTwoLinesPerEntryAndReadsThemBackUnchanged) {
  list.Append(MakeLauncherEntry("Editor", "C:\\WORK", "C:\\BIN\\E.EXE", "-r %F", 'E', 0x0211));
  // A title with "=" and options with "|" survive; the 表 name's trail byte is 0x5C.
  list.Append(MakeLauncherEntry("a=b", "", sj(u8"C:\\表\\X.EXE").c_str(), "x|y|z", '*', 0));
  ASSERT_TRUE(SaveLauncherFile(list));
  // The first line is title, "=", key, blank and flags in decimal, so 0x0211 is written as 529.
  // Because a title may hold "=", the line "a=b=* 0" has to be split at its last one. On the
  // second line the first two bars separate directory and program, and everything after them is
  // options, so "x|y|z" stays together.
  EXPECT_EQ(drive.readFile("KOVRA16.PRG"), std::string(kHeader) +
                                               "Editor=E 529\r\n"
                                               "C:\\WORK|C:\\BIN\\E.EXE|-r %F\r\n"
                                               "a=b=* 0\r\n"
                                               "|C:\\\x95\x5C\\X.EXE|x|y|z\r\n");
  LauncherList again(drive.dos().c_str());
  ASSERT_TRUE(LoadLauncherFile(again));
  EXPECT_EQ(Entries(again), Entries(list));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LauncherFileTest, ReadingStopsAtTheFirstMalformedEntryAndKeepsWhatCameBefore) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> expected;
  };
  // Put before a bad entry, this shows that earlier entries are kept; put after it, that reading
  // does not resume.
  const std::string good = "T=A 1\r\nD|P|O\r\n";
  const std::string goodShown = "T=A 1 [D|P|O]";
  // Missing parts of the first line have defaults: without flags they are 0, and without a key it
  // is '*'. A missing "=" or fewer than two bars on the second line does end the reading.
  const Case cases[] = {
      {"blanks before the flags are skipped", "T=B    16\r\n|P|\r\n", {"T=B 16 [|P|]"}},
      {"no flags", "T=C\r\n|P|\r\n", {"T=C 0 [|P|]"}},
      {"no key", "T=\r\n|P|\r\n", {"T=* 0 [|P|]"}},
      {"a bar in a cp932 trail byte is no separator", "T=A 0\r\n\x83\x7C|P|O\r\n", {"T=A 0 [\x83\x7C|P|O]"}},
      {"first line without =", good + "T A 1\r\nD|P|O\r\n" + good, {goodShown}},
      {"second line missing", good + "T=A 1\r\n", {goodShown}},
      {"second line with one bar", good + "T=A 1\r\nD|P\r\n" + good, {goodShown}},
      {"empty line instead of an entry", good + "\r\n" + good, {goodShown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.writeFile("KOVRA16.PRG", kHeader + c.body);
    // Stopping at a malformed entry is not a failure. The result is true and, as checked after the
    // loop, no box is shown; questions are kept for missing and outdated files.
    EXPECT_TRUE(LoadLauncherFile(list));
    EXPECT_EQ(Entries(list), c.expected);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LauncherFileTest, OverlongFieldsAreCutAtACharacterBoundary) {
  // A 302-byte program name ending in 表: the double-byte character would not fit.
  std::string program = std::string(302, 'p') + "\x95\x5C";
  // The second line opens with a bar, which means an empty directory, so the long name lands in
  // the program field.
  drive.writeFile("KOVRA16.PRG", kHeader + std::string("T=A 0\r\n|") + program + "|opt\r\n");
  ASSERT_TRUE(LoadLauncherFile(list));
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(std::string(list.At(1).program), std::string(302, 'p'));
  // The options are still found behind the overlong program, so the cut shortens the stored field
  // and not the line being read.
  EXPECT_STREQ(list.At(1).options, "opt");
}

TEST_F(LauncherFileTest, TheLongestTitleIsWrittenAndReadBackWhole) {
  std::string title(1023, 't');
  // With key and the five-digit flags this line is 1023 + 8 = 1031 bytes before its line end. A
  // reader whose line buffer is only as large as a title would split it.
  list.Append(MakeLauncherEntry(title.c_str(), "", "A.EXE", "", 'A', 65535));
  // The entry after the long one shows that the reader is still in step, since entries are read in
  // pairs of lines.
  list.Append(MakeLauncherEntry("next", "", "B.EXE", "", 'B', 0));
  ASSERT_TRUE(SaveLauncherFile(list));
  LauncherList again(drive.dos().c_str());
  ASSERT_TRUE(LoadLauncherFile(again));
  EXPECT_EQ(Entries(again), Entries(list));
}

TEST_F(LauncherFileTest, AMissingFileOffersTheDefaultProgramsAndWritesThem) {
  boxes.Answer({IDOK});
  // The result is false although the list ends up with four usable entries: it tells the caller
  // that no file was read, not that the list is empty.
  EXPECT_FALSE(LoadLauncherFile(list));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Kovra:Setup");
  EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"既存のﾗﾝﾁｬｰ環境ﾌｧｲﾙが無いもしくは無効なので、ﾃﾞﾌｫﾙﾄ設定します"));
  // Accepting the offer writes the defaults to disk at once. Each has an empty directory and empty
  // options, hence a bar on either side of the program.
  EXPECT_EQ(drive.readFile("KOVRA16.PRG"), std::string(kHeader) + sj(u8"メモ帳") + "=N 0\r\n|notepad.exe|\r\n" +
                                               sj(u8"電卓") + "=C 0\r\n|calc.exe|\r\n" + sj(u8"ペイント") +
                                               "=P 0\r\n|pbrush.exe|\r\n" + sj(u8"DOS窓") +
                                               "=D 0\r\n|dosprmpt.pif|\r\n");
  EXPECT_EQ(list.Count(), 4u);
}

TEST_F(LauncherFileTest, AnOutdatedFileIsRewrittenOnlyWhenTheUserSaysYes) {
  const std::string old = "[KovraLauncherFile 2.3]\r\nT=A 0\r\n|P|\r\n";
  struct Case {
    const char* name;
    std::vector<int> answers;  // the version question, then the defaults note
    bool rewritten;
    size_t count;
  };
  // The two questions act independently. No followed by OK still replaces the old file, because
  // accepting the defaults saves them. Yes followed by Cancel leaves a file with a header and no
  // entries. Only No with Cancel keeps the old contents.
  const Case cases[] = {
      {"no, cancel", {IDNO, IDCANCEL}, false, 0},
      {"no, then the defaults", {IDNO, IDOK}, true, 4},
      {"yes, cancel: an empty file", {IDYES, IDCANCEL}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.writeFile("KOVRA16.PRG", old);
    boxes.boxes.clear();
    boxes.Answer(c.answers);
    // A new list for each case makes Count() reflect this load alone: 4 after the defaults,
    // otherwise 0.
    LauncherList fresh(drive.dos().c_str());
    EXPECT_FALSE(LoadLauncherFile(fresh));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, sj(u8"Kovra ｴﾗｰ"));
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
    EXPECT_EQ(boxes.boxes[0].text,
              sj(u8"環境ファイル \"Kovra.prg\" のバージョンが古い可能性があり、読み込めません。\n"
                 u8"このまま続けると以前の環境ファイルが消去されます。\n"
                 u8"バックアップをとる場合には、すぐに Kovra を終了して下さい。\n\n"
                 u8"今すぐ環境ファイルを更新しますか？"));
    EXPECT_EQ(fresh.Count(), c.count);
    if (c.rewritten) {
      // The first 25 bytes are exactly the header, so this holds both for the file with defaults
      // and for the empty one.
      EXPECT_EQ(drive.readFile("KOVRA16.PRG").substr(0, 25), kHeader);
    } else {
      EXPECT_EQ(drive.readFile("KOVRA16.PRG"), old);
    }
  }
}

TEST_F(LauncherFileTest, TheNumberLauncherAlwaysHoldsTenEntries) {
  drive.writeFile("KOVRA16.NPG", std::string(kNumHeader) + "one=1 0\r\n|ONE.EXE|\r\ntwo=2 1\r\n|TWO.EXE|\r\n"
                                                          "three=3 0\r\n|THREE.EXE|a\r\n");
  ASSERT_TRUE(LoadNumLauncherFile(numbers));
  std::vector<std::string> expected = {"one=1 0 [|ONE.EXE|]", "two=2 1 [|TWO.EXE|]", "three=3 0 [|THREE.EXE|a]"};
  // Three entries are in the file; positions 4 to 10 must be filled up with empty entries, each
  // with key '*' and flags 0.
  expected.resize(10, "=* 0 [||]");
  EXPECT_EQ(Entries(numbers), expected);

  // A malformed entry and everything after it become empty entries.
  drive.writeFile("KOVRA16.NPG", std::string(kNumHeader) + "one=1 0\r\n|ONE.EXE|\r\nbad\r\n|X|\r\nthree=3 0\r\n|T|\r\n");
  // The same list is loaded again without being cleared, so entries two and three of the first
  // file must disappear. "bad" has no "=", and the readable "three" behind it is given up as well.
  ASSERT_TRUE(LoadNumLauncherFile(numbers));
  expected.assign(1, "one=1 0 [|ONE.EXE|]");
  expected.resize(10, "=* 0 [||]");
  EXPECT_EQ(Entries(numbers), expected);

  // Eleven entries: the eleventh is not read.
  std::string eleven = kNumHeader;
  for (int i = 0; i < 11; ++i) eleven += "n=* 0\r\n||\r\n";
  drive.writeFile("KOVRA16.NPG", eleven);
  ASSERT_TRUE(LoadNumLauncherFile(numbers));
  // Reading ends at ten even though a well-formed entry follows, and this too counts as a
  // successful load.
  EXPECT_EQ(numbers.Count(), 10u);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LauncherFileTest, NumberedEntriesAreOneToNine) {
  // Titles run from "0" while positions start at 1, so the entry with number n carries the title n
  // - 1: number 1 finds "0" and number 9 finds "8".
  for (int i = 0; i < 10; ++i)
    numbers.Append(MakeLauncherEntry(std::to_string(i).c_str(), "", "P.EXE", "", '*', 0));
  struct Case {
    int number;
    bool found;
    const char* title;
  };
  // Position 10 exists in the list but is refused, since numbers go from 1 to 9 only.
  const Case cases[] = {{0, false, ""}, {1, true, "0"}, {9, true, "8"}, {10, false, ""}, {-1, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Made anew for each case, so an empty title after a refused number shows that the output
    // entry was not written.
    LauncherEntry entry = MakeLauncherEntry("", "", "", "", '*', 0);
    EXPECT_EQ(NumberedLauncherEntry(numbers, c.number, &entry), c.found);
    EXPECT_STREQ(entry.title, c.title);
    if (c.found) {
      // Finding an entry also moves the list's cursor to it, which callers that rely on the
      // current position have to expect.
      EXPECT_EQ(numbers.Cursor(), static_cast<size_t>(c.number));
    }
  }
  NumLauncherList shortList(drive.dos().c_str());
  shortList.Append(MakeLauncherEntry("only", "", "", "", '*', 0));
  LauncherEntry entry;
  // A number from 1 to 9 is refused as well when the list is shorter than that.
  EXPECT_FALSE(NumberedLauncherEntry(shortList, 2, &entry));
}

TEST_F(LauncherFileTest, AMissingNumberLauncherFileGivesTenUnregisteredEntries) {
  numbers.Append(MakeLauncherEntry("old", "", "", "", 'O', 0));
  EXPECT_FALSE(LoadNumLauncherFile(numbers));
  // These slots carry the title 未登録, unlike the slots that fill up a short file, which have no
  // title. The earlier "old" entry is replaced, and no question is asked.
  EXPECT_EQ(Entries(numbers), std::vector<std::string>(10, sj(u8"未登録") + "=* 0 [||]"));
  ASSERT_TRUE(SaveNumLauncherFile(numbers));
  std::string expected = kNumHeader;
  for (int i = 0; i < 10; ++i) expected += sj(u8"未登録") + "=* 0\r\n||\r\n";
  EXPECT_EQ(drive.readFile("KOVRA16.NPG"), expected);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LauncherFileTest, AnOutdatedNumberLauncherFileLeavesTheListAndSaysSo) {
  // The ordinary launcher's header stands in for a wrong version: its entries have the same
  // layout, so only the first line can cause the refusal.
  drive.writeFile("KOVRA16.NPG", std::string(kHeader) + "one=1 0\r\n|ONE.EXE|\r\n");
  numbers.Append(MakeLauncherEntry("kept", "", "", "", 'K', 0));
  EXPECT_FALSE(LoadNumLauncherFile(numbers));
  // An outdated number launcher file neither empties the list nor offers an update. The user only
  // gets a notice with an OK button, in contrast to the ordinary launcher, which asks two
  // questions.
  EXPECT_EQ(Entries(numbers), std::vector<std::string>{"kept=K 0 [||]"});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Message!");
  EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"環境ファイル \"Kovra.npg\" のバージョンが古い可能性があり、読み込めません。\n"
                                    u8"このまま続けると以前の環境ファイルが消去されます。\n"
                                    u8"バックアップをとる場合には、すぐに Kovra を終了して下さい。\n"));
}

TEST_F(LauncherFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  const std::string old = std::string(kHeader) + "old=O 0\r\n||\r\n";
  drive.writeFile("KOVRA16.PRG", old);
  ASSERT_EQ(_dos_setfileattr(drive.dos("KOVRA16.PRG").c_str(), _A_RDONLY), 0u);
  list.Append(MakeLauncherEntry("new", "", "N.EXE", "", 'N', 0));
  // The save fails on the read-only file before the old contents are lost, and the box names the
  // file concerned.
  EXPECT_FALSE(SaveLauncherFile(list));
  EXPECT_EQ(drive.readFile("KOVRA16.PRG"), old);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("KOVRA16.PRG"), std::string::npos);
}
