// The buffered text file: line reading, formatted writing through a
// temporary file renamed into place, and its error box.
#include "base/text_file.h"

#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One ReadLine call as the caller sees it. The text is built from the buffer as a C string, so it
// ends at the first NUL, while the result counts every byte read. The case with a NUL inside the
// line shows the difference: result 4, text of only 2 bytes.
struct Line {
  int result;
  std::string text;
};

// The lines ReadLine gives for `content` with `maxLength`, up to the first -1.
std::vector<Line> ReadAll(const SandboxDrive& drive, const std::string& content, int maxLength) {
  drive.writeFile("LINES.TXT", content);
  TextFile file;
  EXPECT_TRUE(file.Open("T:\\LINES.TXT", TextFile::MODE_READ, false));
  std::vector<Line> lines;
  // One byte beyond maxLength for the terminating NUL: "ABCD" read with maxLength 4 fills all 5
  // bytes.
  std::vector<char> buffer(static_cast<size_t>(maxLength) + 1);
  // The guard ends the loop even if ReadLine kept returning lines. The final -1 is stored before
  // the break, which is why each expected list closes with {-1, ""}; ReadLine must therefore leave
  // an empty string in the buffer at the end of the file.
  for (int guard = 0; guard < 10000; ++guard) {
    int result = file.ReadLine(buffer.data(), maxLength);
    lines.push_back({result, buffer.data()});
    if (result < 0) break;
  }
  EXPECT_TRUE(file.Close());
  return lines;
}

// Names of the temporary files left in a host folder.
std::vector<std::string> Temporaries(const std::string& hostFolder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(hostFolder)) {
    std::string name = entry.path().filename().string();
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("~kv", 0) == 0) names.push_back(name);
  }
  return names;
}

class TextFileTest : public ::testing::Test {
 protected:
  // The hooks set by the tests capture locals by reference. Removing the hook here keeps a later
  // message box from calling into variables that no longer exist.
  void TearDown() override { HostSetMessageBoxHook({}); }
  SandboxDrive drive{'T'};
};

TEST_F(TextFileTest, ReadLineFollowsTheLineRules) {
  const std::string hyo = sj(u8"表");  // 0x95 0x5C
  struct Case {
    const char* what;
    std::string content;
    int maxLength;
    std::vector<Line> expected;
  };
  // A line that fills maxLength leaves its line end unread: "ABCD\n" with 4 gives 4 and then an
  // empty line, whereas "ABCDEF\n" gives 4, then 2 with the line end consumed. A double-byte
  // character is not split either. With 3 bytes allowed, "AB" leaves room for one, so the call
  // returns 2 and the character opens the next piece, which it fills together with "C".
  const std::vector<Case> cases = {
      {"last line without a line end", "ABC\nDEF", 80, {{3, "ABC"}, {3, "DEF"}, {-1, ""}}},
      {"line of exactly maxLength", "ABCD\nEF\n", 4, {{4, "ABCD"}, {0, ""}, {2, "EF"}, {-1, ""}}},
      {"longer line continues", "ABCDEF\n", 4, {{4, "ABCD"}, {2, "EF"}, {-1, ""}}},
      {"double-byte character at maxLength - 1", "AB" + hyo + "C\n", 3, {{2, "AB"}, {3, hyo + "C"}, {0, ""}, {-1, ""}}},
      {"double-byte character filling the last two bytes", "A" + hyo + "\n", 3, {{3, "A" + hyo}, {0, ""}, {-1, ""}}},
      {"CR LF, LF and CR CR LF", "A\r\nB\nC\r\r\nD", 80, {{1, "A"}, {1, "B"}, {1, "C"}, {1, "D"}, {-1, ""}}},
      {"CR inside a line is skipped", "A\rB\n", 80, {{2, "AB"}, {-1, ""}}},
      {"empty lines", "\n\r\n", 80, {{0, ""}, {0, ""}, {-1, ""}}},
      {"empty file", "", 80, {{-1, ""}}},
      {"CR alone before the end", "A\n\r", 80, {{1, "A"}, {-1, ""}}},
      {"lead byte at the end of the file", "A\x95", 80, {{2, "A\x95"}, {-1, ""}}},
      // A lead byte without its trail byte never swallows the line end.
      {"lead byte before CR LF", "A\x95\r\nB\n", 80, {{2, "A\x95"}, {1, "B"}, {-1, ""}}},
      {"lead byte before LF", "A\x95\nB", 80, {{2, "A\x95"}, {1, "B"}, {-1, ""}}},
      {"lead byte before a NUL", std::string("A\x95\0B\n", 5), 80, {{4, "A\x95"}, {-1, ""}}},
      {"lead byte before a blank", "\x95 B\n", 80, {{3, "\x95 B"}, {-1, ""}}},
  };
  for (const Case& c : cases) {
    std::vector<Line> lines = ReadAll(drive, c.content, c.maxLength);
    // Fatal on purpose: the loop below indexes both vectors by the same count.
    ASSERT_EQ(lines.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].result, c.expected[i].result) << c.what << ", line " << i;
      EXPECT_EQ(lines[i].text, c.expected[i].text) << c.what << ", line " << i;
    }
  }
}

TEST_F(TextFileTest, ReadLineJoinsLinesAndCharactersAcrossRefills) {
  const std::string hyo = sj(u8"表");
  // The lead byte is the last byte of the first 1024-byte block.
  const std::string first = std::string(1023, 'x') + hyo + "y";
  const std::string second = std::string(3000, 'z');
  // The limit of 4000 is above both line lengths, so a cut could only come from a buffer refill.
  // The second line starts at offset 1028 and runs over the block borders at 2048 and 3072.
  std::vector<Line> lines = ReadAll(drive, first + "\r\n" + second + "\n", 4000);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, first);
  // 1023 single bytes, 2 for the double-byte character and 1 for "y"; the CR LF is not counted.
  EXPECT_EQ(lines[0].result, 1026);
  EXPECT_EQ(lines[1].text, second);
  EXPECT_EQ(lines[2].result, -1);

  // A lead byte that ends the first block, and the line end that starts the
  // next: the line ends there.
  const std::string broken = std::string(1023, 'x') + "\x95";
  lines = ReadAll(drive, broken + "\nB\n", 4000);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, broken);
  EXPECT_EQ(lines[1].text, "B");
}

TEST_F(TextFileTest, WrittenLinesReadBack) {
  const std::string name = sj(u8"表");
  const std::string longText(5000, 'L');  // far past "format length + 1024"
  TextFile out;
  ASSERT_TRUE(out.Open("T:\\LIST.TXT", TextFile::MODE_CREATE, false));
  // Printf returns the bytes written, line end included: 2 for the name and 5 for "=42" with CR
  // LF. ReadLine further down returns 2 less for the same line.
  EXPECT_EQ(out.Printf("%s=%d\r\n", name.c_str(), 42), static_cast<int>(name.size()) + 5);
  EXPECT_EQ(out.Printf("%s\r\n", longText.c_str()), 5002);
  EXPECT_EQ(out.Write("END", 3), 3u);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(out.handle(), 0);

  EXPECT_EQ(drive.readFile("LIST.TXT"), name + "=42\r\n" + longText + "\r\nEND");
  EXPECT_TRUE(Temporaries(drive.host()).empty());

  TextFile in;
  ASSERT_TRUE(in.Open("T:\\LIST.TXT", TextFile::MODE_READ, false));
  std::vector<char> line(6000);
  EXPECT_EQ(in.ReadLine(line.data(), 5999), static_cast<int>(name.size()) + 3);
  EXPECT_EQ(in.ReadLine(line.data(), 5999), 5000);
  EXPECT_EQ(line.data(), longText);
  EXPECT_EQ(in.ReadLine(line.data(), 5999), 3);
  EXPECT_EQ(in.ReadLine(line.data(), 5999), -1);
  EXPECT_TRUE(in.Close());
}

TEST_F(TextFileTest, WritingGoesToATemporaryBesideTheTargetUntilClose) {
  drive.makeDir("SUB");
  drive.writeFile("SUB/LIST.TXT", "old\r\n");
  TextFile out;
  ASSERT_TRUE(out.Open("T:\\SUB\\LIST.TXT", TextFile::MODE_CREATE, false));
  out.Printf("new\r\n");
  // The temporary lies in the folder of the target, not in the root or a common temporary folder,
  // so the rename in Close stays inside one directory. Until then readers of the target see the
  // old text.
  EXPECT_EQ(Temporaries(drive.hostPath("SUB")), std::vector<std::string>{"~kv00000.tmp"});
  EXPECT_EQ(drive.readFile("SUB/LIST.TXT"), "old\r\n");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(drive.readFile("SUB/LIST.TXT"), "new\r\n");
  EXPECT_TRUE(Temporaries(drive.hostPath("SUB")).empty());
}

TEST_F(TextFileTest, AFailedRenameLeavesTheOldFileWholeAndNoTemporary) {
  const std::string old = "old contents\r\nsecond line\r\n";
  drive.writeFile("KEEP.TXT", old);
  TextFile out;
  ASSERT_TRUE(out.Open("T:\\KEEP.TXT", TextFile::MODE_CREATE, false));
  out.Printf("replacement\r\n");
  // A read-only target is one MoveFileEx will not replace.
  ASSERT_EQ(_dos_setfileattr("T:\\KEEP.TXT", _A_RDONLY), 0u);
  EXPECT_FALSE(out.Close());
  // Close gives up the handle and deletes the temporary even when it returns false, so there is
  // nothing to retry on this object.
  EXPECT_EQ(out.handle(), 0);
  EXPECT_EQ(drive.readFile("KEEP.TXT"), old);
  EXPECT_TRUE(Temporaries(drive.host()).empty());
}

TEST_F(TextFileTest, CreatingOverAReadOnlyFileFailsAtOnceWithTheBox) {
  drive.writeFile("RO.TXT", "old");
  ASSERT_EQ(_dos_setfileattr("T:\\RO.TXT", _A_RDONLY), 0u);
  int boxes = 0;
  HostSetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
    ++boxes;
    return IDOK;
  });
  TextFile out;
  // Open looks at the target before any text is written, so the caller learns of the failure now
  // and not at Close. The last argument asks for the box, and exactly one must appear.
  EXPECT_FALSE(out.Open("T:\\RO.TXT", TextFile::MODE_CREATE, true));
  EXPECT_EQ(out.handle(), 0);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(drive.readFile("RO.TXT"), "old");
  EXPECT_TRUE(Temporaries(drive.host()).empty());
}

TEST_F(TextFileTest, AnAbandonedWriterLeavesTheOldFileWhole) {
  drive.writeFile("KEEP.TXT", "old");
  {
    // The inner block ends without Close, so the destructor has to drop the half-written temporary
    // without renaming it over the target.
    TextFile out;
    ASSERT_TRUE(out.Open("T:\\KEEP.TXT", TextFile::MODE_CREATE, false));
    out.Printf("half a fi");
  }
  EXPECT_EQ(drive.readFile("KEEP.TXT"), "old");
  EXPECT_TRUE(Temporaries(drive.host()).empty());
}

TEST_F(TextFileTest, TwoWritersOfOneTargetEndWithOneWholeFile) {
  const std::string a(3000, 'a');
  const std::string b(2000, 'b');
  TextFile first, second;
  ASSERT_TRUE(first.Open("T:\\SAME.TXT", TextFile::MODE_CREATE, false));
  ASSERT_TRUE(second.Open("T:\\SAME.TXT", TextFile::MODE_CREATE, false));
  // Each writer has a temporary of its own, so the interleaved Printf calls below cannot mix their
  // text. The target takes the contents of whichever writer closes last: first the 2000 bytes of
  // b, then the 6000 bytes of a + a.
  EXPECT_EQ(Temporaries(drive.host()).size(), 2u);
  first.Printf("%s", a.c_str());
  second.Printf("%s", b.c_str());
  first.Printf("%s", a.c_str());
  EXPECT_TRUE(second.Close());
  EXPECT_EQ(drive.readFile("SAME.TXT"), b);
  EXPECT_TRUE(first.Close());
  EXPECT_EQ(drive.readFile("SAME.TXT"), a + a);
  EXPECT_TRUE(Temporaries(drive.host()).empty());
}

TEST_F(TextFileTest, AFileThatCannotBeOpenedShowsItsPathWhenAsked) {
  struct Box {
    std::string text;
    std::string caption;
    UINT type;
  };
  std::vector<Box> boxes;
  HostSetMessageBoxHook([&](HWND, const char* text, const char* caption, UINT type) {
    // A null caption is turned into an empty string first, since std::string must not be built
    // from a null pointer.
    boxes.push_back({text, caption ? caption : "", type});
    return IDOK;
  });
  TextFile file;
  EXPECT_FALSE(file.Open("T:\\MISSING.TXT", TextFile::MODE_READ, false));
  EXPECT_EQ(file.handle(), 0);
  EXPECT_TRUE(boxes.empty());
  char line[8];
  // A reader whose Open failed behaves as if at the end of the file, so a read loop on it stops at
  // once.
  EXPECT_EQ(file.ReadLine(line, 7), -1);

  EXPECT_FALSE(file.Open("T:\\MISSING.TXT", TextFile::MODE_READ, true));
  EXPECT_FALSE(file.Open("T:\\NODIR\\NEW.TXT", TextFile::MODE_CREATE, true));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, sj(u8"ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : T:\\MISSING.TXT"));
  EXPECT_EQ(boxes[0].caption, "Error!");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(boxes[1].text, sj(u8"ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : T:\\NODIR\\NEW.TXT"));
}

TEST_F(TextFileTest, ATimeSetWhileWritingSurvivesTheRename) {
  // DOS packing: the year counts from 1980 (15 is 1995) and seconds are stored halved (28 is 56).
  // An even second is needed for the stamp to come back exactly.
  const DosFileTime stamp{static_cast<WORD>((15 << 9) | (6 << 5) | 1),     // 1995-06-01
                          static_cast<WORD>((12 << 11) | (34 << 5) | 28)};  // 12:34:56
  TextFile out;
  ASSERT_TRUE(out.Open("T:\\STAMP.TXT", TextFile::MODE_CREATE, false));
  out.Printf("x\r\n");
  // The stamp is set while the text is still in the temporary, so neither the closing of that file
  // nor the rename may replace it with the current time.
  ASSERT_TRUE(out.SetTime(stamp));
  ASSERT_TRUE(out.Close());

  TextFile in;
  ASSERT_TRUE(in.Open("T:\\STAMP.TXT", TextFile::MODE_READ, false));
  DosFileTime read{};
  ASSERT_TRUE(in.GetTime(&read));
  EXPECT_EQ(read.date, stamp.date);
  EXPECT_EQ(read.time, stamp.time);
  EXPECT_TRUE(in.Close());
  EXPECT_FALSE(in.GetTime(&read));
}

}  // namespace
