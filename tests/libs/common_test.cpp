/*
 * Pins the exact results of the helpers that the archivers share, from splitting a command string
 * to laying out a member record byte by byte. The tests build their inputs in memory, touch no
 * files and do not depend on each other. Shift JIS characters whose second byte is 5C, the code of
 * a backslash, recur in them, because code that looks at single bytes would split or cut a name in
 * the middle of such a character.
 */
#include "common/archiver_common.h"
#include "common/command_line.h"
#include "common/crc.h"
#include "common/member_path.h"
#include "common/output_text.h"

#include <gtest/gtest.h>

#include <cstring>

// Quotes only group. In "C:\MY DIR\" the last backslash stays in the word and the quote after it
// still closes, where the usual C rules would take the pair as a literal quote. An empty pair of
// quotes gives an empty word.
TEST(CommandLine, BackslashBeforeAQuoteIsNotAnEscape) {
  struct Case { const char* line; std::vector<std::string> words; };
  const Case cases[] = {
      {"x -c0 -n1a2r2x1 A.LZH C:\\OUT\\", {"x", "-c0", "-n1a2r2x1", "A.LZH", "C:\\OUT\\"}},
      {"x \"C:\\MY DIR\\A B.LZH\" \"C:\\MY DIR\\\" ", {"x", "C:\\MY DIR\\A B.LZH", "C:\\MY DIR\\"}},
      {"  d   a.lzh   b.txt ", {"d", "a.lzh", "b.txt"}},
      {"n a.lzh \"\"", {"n", "a.lzh", ""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

// With the flag true the first word is the command even though it starts with the switch
// character, so "-v" does not land among the switches. p is used again on purpose: the second
// parse must drop the switches of the first. A line of blanks has no command and is refused.
TEST(CommandLine, ParsedFormsSeparateCommandSwitchesAndOperands) {
  ParsedCommand p;
  ASSERT_TRUE(ParseCommandLine("u -c1 -jm4 A.LZH C:\\SRC\\ X.TXT Y.TXT ", '-', false, p));
  EXPECT_EQ(p.command, "u");
  EXPECT_EQ(p.switches, (std::vector<std::string>{"-c1", "-jm4"}));
  EXPECT_EQ(p.operands, (std::vector<std::string>{"A.LZH", "C:\\SRC\\", "X.TXT", "Y.TXT"}));

  ASSERT_TRUE(ParseCommandLine("-v C:\\A.ZIP", '-', true, p));
  EXPECT_EQ(p.command, "-v");
  EXPECT_TRUE(p.switches.empty());
  EXPECT_EQ(p.operands, (std::vector<std::string>{"C:\\A.ZIP"}));
  EXPECT_FALSE(ParseCommandLine("   ", '-', false, p));
}

TEST(MemberPath, SeparatorsAreFoundDoubleByteAware) {
  // 表 = 95 5C and ソ = 83 5C: their trail byte is not a separator.
  EXPECT_EQ(NormalizeMemberPath("\x95\x5C\x8E\xA6\\\x83\x5C.txt", false), "\x95\x5C\x8E\xA6/\x83\x5C.txt");
  // FF is turned into a separator only when the flag asks for it.
  EXPECT_EQ(NormalizeMemberPath("sub\xFF" "deep\xFF" "a.txt", true), "sub/deep/a.txt");
  EXPECT_EQ(NormalizeMemberPath("sub\xFF" "a", false), "sub\xFF" "a");
}

// The path is judged component by component: "..", "." and an empty component are refused wherever
// they stand, as are a leading slash and a drive letter. A single slash at the end is allowed,
// since it names a folder.
TEST(MemberPath, PathsLeavingTheTargetAreUnsafe) {
  struct Case { const char* path; bool safe; };
  const Case cases[] = {
      {"a.txt", true},          {"sub/deep/a.txt", true}, {"sub/", true},
      {"../x", false},          {"a/../../x", false},     {"/etc/passwd", false},
      {"C:/x", false},          {"c:x", false},           {"a//b", false},
      {"./a", false},           {"", false},              {"..", false},
      {"\x95\x5C/a", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeMemberPath(c.path), c.safe) << c.path;
}

TEST(MemberRecord, FieldsLandAtTheirOffsetsLittleEndian) {
  MemberInfo m;
  m.path = "DOC/README.TXT";
  m.unpackedSize = 0x01020304;
  m.packedSize = 0x0A0B0C0D;
  m.ratio = 456;
  m.dosDate = 0x2D9F;
  m.dosTime = 0xBF7D;
  m.attributes = "-rwaXX";  // cut to 4 characters
  m.method = "-lh5-";
  ArchiverMember record;
  // Filled with a non-zero byte first, so a terminator or high byte that PutMemberRecord failed to
  // write would not look like a zero.
  std::memset(&record, 0xEE, sizeof record);
  PutMemberRecord(&record, m);
  // The bytes as a reader of the record sees them.
  const unsigned char* r = reinterpret_cast<const unsigned char*>(&record);
  EXPECT_STREQ(reinterpret_cast<const char*>(r), "DOC/README.TXT");
  // The lowest byte comes first: 0x01020304 is stored as 04 03 02 01 in bytes 131 to 134.
  EXPECT_EQ(r[131], 0x04); EXPECT_EQ(r[134], 0x01);
  EXPECT_EQ(r[135], 0x0D); EXPECT_EQ(r[138], 0x0A);
  EXPECT_EQ(r[139] | r[140] << 8, 456);
  EXPECT_EQ(r[141] | r[142] << 8, 0x2D9F);
  EXPECT_EQ(r[143] | r[144] << 8, 0xBF7D);
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 149), "-rwa");
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 154), "-lh5-");
}

// The path has room for 130 bytes and a terminator. The 129 letters leave space for only the first
// half of the character, so it is dropped whole and the length is 129, not 130.
TEST(MemberRecord, LongPathIsCutWithoutSplittingACharacter) {
  MemberInfo m;
  m.path = std::string(129, 'a') + "\x95\x5C" + "b";  // the double-byte character straddles 130
  ArchiverMember record;
  PutMemberRecord(&record, m);
  EXPECT_EQ(std::strlen(record.path), 129u);
}

TEST(Crc, CheckValuesOfTheStandardString) {
  const char* s = "123456789";
  EXPECT_EQ(Crc16Arc(s, 9), 0xBB3D);
  EXPECT_EQ(Crc32(s, 9), 0xCBF43926u);
  // IshCrcUpdate works on the raw register: the caller starts it at FFFF and inverts the result.
  EXPECT_EQ(static_cast<uint16_t>(~IshCrcUpdate(s, 9, 0xFFFF)), 0xD64E);
  // Continuing a running CRC equals one pass.
  EXPECT_EQ(Crc32(s + 4, 5, Crc32(s, 4)), 0xCBF43926u);
  EXPECT_EQ(Crc16Arc(s + 4, 5, Crc16Arc(s, 4)), 0xBB3D);
  // The ISH residue over a block and its big-endian CRC.
  uint16_t crc = static_cast<uint16_t>(~IshCrcUpdate(s, 9, 0xFFFF));
  unsigned char be[2] = {static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
  // Running on over the stored CRC ends in the same constant for any intact block, so a block can
  // be checked without picking its CRC out first.
  EXPECT_EQ(IshCrcUpdate(be, 2, IshCrcUpdate(s, 9, 0xFFFF)), 0x1D0F);
}

// Four bytes hold the double-byte character, one letter and the terminator. The result is false
// but the text is still usable. A cut is reported only by the return value.
TEST(OutputText, CopyCutsToTheBufferAndSaysWhetherItFitted) {
  OutputText out;
  out.AppendLine("\x95\x5C" "abc");
  char small[4];
  EXPECT_FALSE(out.CopyTo(small, sizeof small));
  EXPECT_STREQ(small, "\x95\x5C" "a");
  char big[16];
  EXPECT_TRUE(out.CopyTo(big, sizeof big));
  EXPECT_STREQ(big, "\x95\x5C" "abc\n");
}

// The refused inner scope ends first, then the outer one that holds the flag; after both the flag
// must be clear.
TEST(BusyFlag, SecondEntryIsRefusedUntilTheFirstLeaves) {
  BusyFlag flag;
  {
    BusyScope outer(flag);
    EXPECT_TRUE(outer.held());
    EXPECT_TRUE(flag.IsSet());
    BusyScope inner(flag);
    EXPECT_FALSE(inner.held());
  }
  EXPECT_FALSE(flag.IsSet());
}
