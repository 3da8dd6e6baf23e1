// KOVRA16.EXT: writing byte for byte, reading groups and entry lines split
// from both ends, the view and edit roles, and where reading stops.
#include "launch/list_files.h"

#include "box_recorder.h"
#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A group as one line per entry with its role mark, after "[EXT]".
std::vector<std::string> Groups(const ExtList& list) {
  std::vector<std::string> out;
  // List and group positions both start at 1, so the loops run up to and including Count();
  // position 0 is no entry.
  for (size_t g = 1; g <= list.Count(); ++g) {
    const ExtGroup& group = list.At(g);
    std::string text = std::string("[") + group.Extension() + "]";
    for (size_t p = 1; p <= group.Count(); ++p) {
      const ExtEntry& e = group.At(p);
      // Flags come out in decimal although the file stores them in hexadecimal, so
      // "--=t|p|x|y|z|d|ff" under [A] shows as "[A] -:t|p|x|y|z|d|255". The mark comes from
      // RoleOf, which also reveals an entry that has lost its role to a later one.
      const char* mark = group.RoleOf(p) == ExtGroup::VIEW ? "V" : group.RoleOf(p) == ExtGroup::EDIT ? "E" : "-";
      text += std::string(" ") + mark + ":" + e.title + "|" + e.program + "|" + e.options + "|" + e.directory + "|" +
              std::to_string(e.flags);
    }
    out.push_back(text);
  }
  return out;
}

// Loading compares this version line first: the same header with 2.3 is treated as outdated, so
// test bodies have to be appended to exactly these bytes.
const char kHeader[] = "[KovraExtFile 2.4]\r\n";

// The drive is declared before the list because the list's constructor takes its directory from
// it. IDNO is the standing answer, so a version question that a test did not plan for is declined
// instead of rewriting the file.
class ExtFileTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'E'};
  BoxRecorder boxes{IDNO};
  ExtList list{drive.dos().c_str()};
};

}  // namespace

TEST_F(ExtFileTest, SavingWritesEachGroupWithItsRolesAndReadsItBackUnchanged) {
  ExtGroup txt;
  txt.SetExtension("TXT");
  txt.Add(MakeExtEntry("Other", "OTHER.EXE", "", "", 0), ExtGroup::PLAIN);
  // The options hold a bar of their own, and the program holds 表, whose trail byte 0x5C equals a
  // backslash. Both must reach the file unescaped and come back unchanged.
  txt.Add(MakeExtEntry("View", sj(u8"C:\\表\\V.EXE").c_str(), "/a|/b", "C:\\TMP", 0x0002), ExtGroup::VIEW);
  // Flags are padded to at least four hexadecimal digits but not cut to four: 0x0002 becomes
  // "0002" and 0x12345 becomes "12345".
  txt.Add(MakeExtEntry("Edit", "E.EXE", "%F", "", 0x12345), ExtGroup::EDIT);
  list.Append(txt);
  ExtGroup lzh;
  lzh.SetExtension("lzh");
  list.Append(lzh);
  ASSERT_TRUE(SaveExtFile(list));
  // An empty line closes every group, so "lzh", which has no entries, is still written as its
  // bracket line followed by an empty one. Without that line the reader would take the next
  // bracket line as the end of the entries and use it up.
  EXPECT_EQ(drive.readFile("KOVRA16.EXT"), std::string(kHeader) +
                                               "[TXT]\r\n"
                                               "--=Other|OTHER.EXE|||0000\r\n"
                                               "V =View|C:\\\x95\x5C\\V.EXE|/a|/b|C:\\TMP|0002\r\n"
                                               "E =Edit|E.EXE|%F||12345\r\n"
                                               "\r\n"
                                               "[lzh]\r\n"
                                               "\r\n");
  // A second list on the same directory makes the comparison depend on the file and not on what is
  // still in memory.
  ExtList again(drive.dos().c_str());
  ASSERT_TRUE(LoadExtFile(again));
  EXPECT_EQ(Groups(again), Groups(list));
  ASSERT_NE(again.Find("Txt"), nullptr);
  EXPECT_EQ(again.Find("Txt")->ViewPosition(), 2u);
  EXPECT_EQ(again.Find("ZIP"), nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ExtFileTest, ReadingGroupsAndEntryLines) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> expected;
  };
  // Title and program are taken from the left, flags and directory from the right, and whatever
  // lies between is the options: "t|p|x|y|z|d|ff" gives options "x|y|z" and directory "d". An
  // entry line therefore needs at least four bars; "t|p|o" has two, which ends reading altogether,
  // so [B] after it is not loaded.
  const Case cases[] = {
      {"options keep their bars", "[A]\r\n--=t|p|x|y|z|d|ff\r\n\r\n", {"[A] -:t|p|x|y|z|d|255"}},
      {"flags that do not parse are 0", "[A]\r\n--=t|p|o|d|zz\r\n\r\n", {"[A] -:t|p|o|d|0"}},
      {"the second view line wins and both stay", "[A]\r\nV =a|p|||0\r\nV =b|p|||0\r\n\r\n",
       {"[A] -:a|p|||0 V:b|p|||0"}},
      {"a bar in a trail byte is no separator", "[A]\r\n--=\x83\x7C|p|o|d|1\r\n\r\n",
       {"[A] -:\x83\x7C|p|o|d|1"}},
      {"no empty line at the end of the file", "[A]\r\nE =t|p|o|d|1", {"[A] E:t|p|o|d|1"}},
      {"the line ending the entries is used up", "[A]\r\n--=t|p|o|d|1\r\n[B]\r\n[C]\r\n\r\n", {"[A] -:t|p|o|d|1", "[C]"}},
      {"too few bars end the group and the file", "[A]\r\n--=t|p|o|d|1\r\n--=t|p|o\r\n--=u|p|o|d|1\r\n\r\n[B]\r\n\r\n",
       {"[A] -:t|p|o|d|1"}},
      {"a line not starting with [ ends the file", "[A]\r\n\r\nB\r\n[C]\r\n\r\n", {"[A]"}},
      {"the longest extension", "[" + std::string(30, 'X') + "]\r\n--=t|p|o|d|1\r\n\r\n[B]\r\n\r\n",
       {"[" + std::string(30, 'X') + "] -:t|p|o|d|1", "[B]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.writeFile("KOVRA16.EXT", kHeader + c.body);
    // A body that breaks off early still counts as loaded: the result is true and the groups read
    // so far are kept. The same list serves all cases, so each load must also replace what the
    // previous one left.
    EXPECT_TRUE(LoadExtFile(list));
    EXPECT_EQ(Groups(list), c.expected);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ExtFileTest, OverlongFieldsAreCutAtACharacterBoundary) {
  // A 62-byte title then 表 (0x95 0x5C): it would end past the 63-byte limit.
  std::string title = std::string(62, 't') + "\x95\x5C";
  // Only 260 bytes are expected back, not 261: when the limit falls inside a double-byte character
  // the lead byte goes too, since a lone 0x95 would pair up with whatever follows it.
  std::string options = std::string(260, 'o') + "\x95\x5C";
  drive.writeFile("KOVRA16.EXT", kHeader + std::string("[A]\r\n--=") + title + "|p|" + options + "|d|1\r\n\r\n");
  ASSERT_TRUE(LoadExtFile(list));
  ASSERT_EQ(list.Count(), 1u);
  ASSERT_EQ(list.At(1).Count(), 1u);
  EXPECT_EQ(std::string(list.At(1).At(1).title), std::string(62, 't'));
  EXPECT_EQ(std::string(list.At(1).At(1).options), std::string(260, 'o'));
  // The directory still reads "d", which shows that the line is split at its bars before the
  // fields are cut; the overlong title and options do not shift their neighbours.
  EXPECT_STREQ(list.At(1).At(1).directory, "d");
}

// A missing file returns false like an outdated one, but it asks nothing and leaves the entries in
// place, whereas an outdated file empties the list.
TEST_F(ExtFileTest, AMissingFileLeavesTheListAsItWas) {
  ExtGroup group;
  group.SetExtension("DOC");
  list.Append(group);
  EXPECT_FALSE(LoadExtFile(list));
  EXPECT_EQ(Groups(list), std::vector<std::string>{"[DOC]"});
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ExtFileTest, AnOutdatedFileEmptiesTheListAndIsRewrittenOnlyOnYes) {
  const std::string old = "[KovraExtFile 2.3]\r\n[A]\r\n\r\n";
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    drive.writeFile("KOVRA16.EXT", old);
    // The recorder belongs to the fixture and lives through both passes, so without this the
    // second pass would count two boxes.
    boxes.boxes.clear();
    boxes.Answer({answer});
    // The result is false even after Yes, because updating the file writes a fresh header and
    // reads nothing from the old one.
    EXPECT_FALSE(LoadExtFile(list));
    EXPECT_EQ(list.Count(), 0u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, sj(u8"Kovra ｴﾗｰ"));
    // MB_DEFBUTTON2 puts the default on No, so pressing Enter without reading does not erase the
    // old file.
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
    EXPECT_EQ(boxes.boxes[0].text,
              sj(u8"環境ファイル \"Kovra.ext\" のバージョンが古い可能性があり、読み込めません。\n"
                 u8"このまま続けると以前の環境ファイルが消去されます。\n"
                 u8"バックアップをとる場合には、すぐに Kovra を終了して下さい。\n\n"
                 u8"今すぐ環境ファイルを更新しますか？"));
    // After Yes just the current header remains and group [A] is gone; after No the 2.3 file is
    // untouched byte for byte.
    EXPECT_EQ(drive.readFile("KOVRA16.EXT"), answer == IDYES ? std::string(kHeader) : old);
  }
}

TEST_F(ExtFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  const std::string old = std::string(kHeader) + "[A]\r\n\r\n";
  drive.writeFile("KOVRA16.EXT", old);
  // The read-only attribute makes the save fail while the file stays readable, so its old contents
  // can be compared afterwards.
  ASSERT_EQ(_dos_setfileattr(drive.dos("KOVRA16.EXT").c_str(), _A_RDONLY), 0u);
  ExtGroup group;
  group.SetExtension("B");
  list.Append(group);
  EXPECT_FALSE(SaveExtFile(list));
  EXPECT_EQ(drive.readFile("KOVRA16.EXT"), old);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("KOVRA16.EXT"), std::string::npos);
}
