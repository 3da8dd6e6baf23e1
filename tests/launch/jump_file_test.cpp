// KOVRA16.JMP: writing byte for byte, reading good and bad lines, a missing
// file, and a save that cannot replace the old file.
#include "launch/list_files.h"

#include "base/text_file.h"
#include "box_recorder.h"
#include "launch/list_fields.h"
#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the path as a std::string, so == compares the characters of two paths and not their
// addresses; the tests can then compare whole lists with one EXPECT_EQ, order included.
struct Jump {
  char key;
  std::string path;
  bool operator==(const Jump& o) const { return key == o.key && path == o.path; }
};

std::vector<Jump> Entries(const JumpList& list) {
  std::vector<Jump> out;
  // Positions in the list run from 1 to Count() inclusive.
  for (size_t p = 1; p <= list.Count(); ++p) out.push_back({list.At(p).key, list.At(p).path});
  return out;
}

// The order of the members matters: list is built from the path drive.dos() gives, so drive has to
// be declared before it. The recorder answers any box with IDOK, and the tests read from it what
// was reported.
class JumpFileTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'J'};
  BoxRecorder boxes;
  JumpList list{drive.dos().c_str()};
};

}  // namespace

TEST_F(JumpFileTest, SavingWritesTheHeaderThenKeyBlankPathLines) {
  list.Append(MakeJumpEntry("C:\\WINDOWS", 'W'));
  list.Append(MakeJumpEntry(sj(u8"D:\\表\\ソフト").c_str(), '*'));
  list.Append(MakeJumpEntry("A:\\", '1'));
  ASSERT_TRUE(SaveJumpFile(list));
  // The second byte of 表 (0x95 0x5C) and of ソ (0x83 0x5C) equals a backslash, so the expected
  // bytes show that such a trail byte is written unchanged and not handled as a path separator.
  EXPECT_EQ(drive.readFile("KOVRA16.JMP"),
            "[KovraJumpFile]\r\n"
            "W C:\\WINDOWS\r\n"
            "* D:\\\x95\x5C\\\x83\x5C\x83t\x83g\r\n"
            "1 A:\\\r\n");
  EXPECT_TRUE(boxes.boxes.empty());

  // A second list on the same folder starts without the entries, so what it holds afterwards came
  // from the file.
  JumpList again(drive.dos().c_str());
  ASSERT_TRUE(LoadJumpFile(again));
  EXPECT_EQ(Entries(again), Entries(list));
}

// For "AxC:\A" the key is byte 0, byte 1 is skipped and the path starts at byte 2; "B " ends
// before byte 2, so it has no path and gives no entry.
TEST_F(JumpFileTest, LoadingTakesTheFirstCharacterAsKeyAndTheRestFromTheThirdByte) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<Jump> expected;
  };
  const Case cases[] = {
      {"plain lines", "[KovraJumpFile]\r\nA C:\\A\r\n* C:\\B\r\n", {{'A', "C:\\A"}, {'*', "C:\\B"}}},
      {"header in any case", "[kovrajumpfile]\r\nA C:\\A\r\n", {{'A', "C:\\A"}}},
      {"no final line end", "[KovraJumpFile]\r\nA C:\\A", {{'A', "C:\\A"}}},
      {"the second byte is dropped whatever it is", "[KovraJumpFile]\r\nAxC:\\A\r\n", {{'A', "C:\\A"}}},
      {"empty and too short lines name nothing", "[KovraJumpFile]\r\n\r\nB\r\nB \r\nC C:\\C\r\n", {{'C', "C:\\C"}}},
      {"wrong header loads nothing", "[KovraJumpFile 2.0]\r\nA C:\\A\r\n", {}},
      {"empty file loads nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.writeFile("KOVRA16.JMP", c.file);
    // Each load has to replace this entry and whatever the previous case left. That holds for a
    // wrong header and an empty file too: the load returns true and the list ends up empty.
    list.Append(MakeJumpEntry("C:\\OLD", 'O'));
    EXPECT_TRUE(LoadJumpFile(list));
    EXPECT_EQ(Entries(list), c.expected);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// Unlike an empty file, which clears the list, a missing one returns false and touches nothing,
// without a box.
TEST_F(JumpFileTest, AMissingFileLeavesTheListAsItWas) {
  list.Append(MakeJumpEntry("C:\\KEEP", 'K'));
  EXPECT_FALSE(LoadJumpFile(list));
  EXPECT_EQ(Entries(list), (std::vector<Jump>{{'K', "C:\\KEEP"}}));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(JumpFileTest, TheLongestPathTheProgramHoldsComesBackWhole) {
  // 3 + 300 = 303 bytes, exactly the limit. The entry after it shows that the long line is read to
  // its end and no remainder is taken for a line of its own.
  std::string path = "C:\\" + std::string(300, 'P');
  list.Append(MakeJumpEntry(path.c_str(), 'L'));
  list.Append(MakeJumpEntry("C:\\NEXT", 'N'));
  ASSERT_TRUE(SaveJumpFile(list));
  JumpList again(drive.dos().c_str());
  ASSERT_TRUE(LoadJumpFile(again));
  EXPECT_EQ(Entries(again), (std::vector<Jump>{{'L', path}, {'N', "C:\\NEXT"}}));
}

TEST_F(JumpFileTest, AnOverlongPathIsCutWithoutSplittingACharacter) {
  // 302 bytes, then 表 (0x95 0x5C) which would end past the 303-byte limit.
  std::string path = std::string(302, 'a') + "\x95\x5C";
  // A cut at byte 303 would keep 0x95 without its second byte, so the whole character goes and 302
  // bytes remain.
  JumpEntry entry = MakeJumpEntry(path.c_str(), 'X');
  EXPECT_EQ(std::string(entry.path), std::string(302, 'a'));
}

TEST_F(JumpFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  const std::string old = "[KovraJumpFile]\r\nO C:\\OLD\r\n";
  drive.writeFile("KOVRA16.JMP", old);
  ASSERT_EQ(_dos_setfileattr(drive.dos("KOVRA16.JMP").c_str(), _A_RDONLY), 0u);
  list.Append(MakeJumpEntry("C:\\NEW", 'N'));
  EXPECT_FALSE(SaveJumpFile(list));
  EXPECT_EQ(drive.readFile("KOVRA16.JMP"), old);
  // An ASSERT, because the next lines index boxes[0], which must exist.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : ") + drive.dos("KOVRA16.JMP"));
  EXPECT_EQ(boxes.boxes[0].caption, "Error!");
  EXPECT_EQ(Entries(list), (std::vector<Jump>{{'N', "C:\\NEW"}}));
}

TEST_F(JumpFileTest, ADirectoryInTheFilesPlaceIsLeftAloneAndReported) {
  drive.makeDir("KOVRA16.JMP");
  // The file inside shows that the failed save neither removes nor empties the directory.
  drive.writeFile("KOVRA16.JMP/INSIDE", "kept");
  list.Append(MakeJumpEntry("C:\\NEW", 'N'));
  EXPECT_FALSE(SaveJumpFile(list));
  EXPECT_EQ(drive.readFile("KOVRA16.JMP/INSIDE"), "kept");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : ") + drive.dos("KOVRA16.JMP"));
}

TEST_F(JumpFileTest, AWrittenFileThatCannotBePutInPlaceIsReportedToo) {
  const std::string old = "[KovraJumpFile]\r\nO C:\\OLD\r\n";
  drive.writeFile("KOVRA16.JMP", old);
  TextFile file;
  ASSERT_TRUE(file.Open(drive.dos("KOVRA16.JMP").c_str(), TextFile::MODE_CREATE, true));
  file.Printf("[KovraJumpFile]\r\n");
  // Made read-only after the temporary was opened: the rename is refused.
  ASSERT_EQ(_dos_setfileattr(drive.dos("KOVRA16.JMP").c_str(), _A_RDONLY), 0u);
  // Called directly, since the attribute has to change between opening and finishing, which
  // SaveJumpFile does in one call. The old content read back next shows that the header printed
  // above never reached the real file.
  EXPECT_FALSE(FinishSave(file, drive.dos("KOVRA16.JMP").c_str()));
  EXPECT_EQ(drive.readFile("KOVRA16.JMP"), old);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : ") + drive.dos("KOVRA16.JMP"));
  EXPECT_EQ(boxes.boxes[0].caption, "Error!");
}
