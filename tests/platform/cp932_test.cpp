// The cp932 byte helpers: lead and trail bytes, cuts, stepping, search and
// case folding, on strings whose trail bytes look like ASCII ('\\', 'A').
#include "win16/text.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 表 95 5C, ソ 83 5C, 能 94 5C: trail byte is a backslash. ア 83 41: trail is 'A'.
const std::string kHyo = "\x95\x5C";  // 表
const std::string kSo = "\x83\x5C";   // ソ
const std::string kNo = "\x94\x5C";   // 能
const std::string kA = "\x83\x41";    // ア

// "a表bｱソ能" and the positions where its characters start (and its end).
const std::string kMixed = "a" + kHyo + "b\xB1" + kSo + kNo;
const std::vector<size_t> kMixedStarts = {0, 1, 3, 4, 5, 7, 9};

size_t LastStartAtMost(size_t limit) {
  size_t best = 0;
  for (size_t s : kMixedStarts)
    if (s <= limit) best = s;
  return best;
}

}  // namespace

TEST(IsDBCSLeadByte, AcceptsExactlyTheTwoLeadRanges) {
  for (unsigned c = 0; c < 256; ++c) {
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE, lead) << std::hex << c;
  }
}

TEST(IsDBCSTrailByte, ScansFromTheStartSoBackslashTrailsAreTrails) {
  // "表\ソ" + "\\" : 95 5C 5C 83 5C 5C
  const std::string text = kHyo + "\\" + kSo + "\\";
  const bool expected[] = {false, true, false, false, true, false, false};
  for (size_t i = 0; i < sizeof expected; ++i)
    EXPECT_EQ(IsDBCSTrailByte(text.c_str(), i) != FALSE, expected[i]) << "index " << i;
}

TEST(IsDBCSTrailByte, ALeadByteBeforeAByteThatCannotBeATrailStandsAlone) {
  // 81 20: a space is never a trail byte; 81 81 40: the second 81 is a trail.
  EXPECT_FALSE(IsDBCSTrailByte("\x81 ", 1));
  EXPECT_TRUE(IsDBCSTrailByte("\x81\x81\x40", 1));
  EXPECT_FALSE(IsDBCSTrailByte("\x81\x81\x40", 2));
  EXPECT_FALSE(IsDBCSTrailByte("\x81", 1));  // the terminator
  EXPECT_FALSE(IsDBCSTrailByte("a", 5));     // past the terminator
}

TEST(Cp932CutLength, NeverSplitsACharacterAtAnyLimit) {
  for (size_t limit = 0; limit <= kMixed.size() + 1; ++limit) {
    size_t expected = limit >= kMixed.size() ? kMixed.size() : LastStartAtMost(limit);
    EXPECT_EQ(Cp932CutLength(kMixed.data(), kMixed.size(), limit), expected) << "limit " << limit;
  }
}

TEST(Cp932CutLength, ALoneLeadByteAtTheEndCountsAsOneByte) {
  const std::string text = "ab\x81";
  EXPECT_EQ(Cp932CutLength(text.data(), 3, 3), 3u);
  EXPECT_EQ(Cp932CutLength(text.data(), 3, 2), 2u);
  // The length given ends the text even when a trail byte follows in memory.
  EXPECT_EQ(Cp932CutLength(kHyo.data(), 1, 1), 1u);
  EXPECT_EQ(Cp932CutLength(kHyo.data(), 2, 1), 0u);
}

TEST(Cp932CopyCut, CopiesWholeCharactersOnlyAndNeverWritesPastTheBuffer) {
  for (size_t size = 1; size <= kMixed.size() + 2; ++size) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    size_t n = Cp932CopyCut(buffer, kMixed.c_str(), size);
    size_t expected = size - 1 >= kMixed.size() ? kMixed.size() : LastStartAtMost(size - 1);
    EXPECT_EQ(n, expected) << "size " << size;
    EXPECT_EQ(std::string(buffer, n), kMixed.substr(0, n));
    EXPECT_EQ(buffer[n], '\0');
    for (size_t i = size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << "size " << size;
  }
}

TEST(Cp932CopyCut, EdgeSizes) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(Cp932CopyCut(buffer, "abc", 0), 0u);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(Cp932CopyCut(buffer, "abc", 1), 0u);
  EXPECT_EQ(buffer[0], '\0');
  // A lead byte at the very end of the source is copied as one byte.
  EXPECT_EQ(Cp932CopyCut(buffer, "ab\x81", 4), 3u);
  EXPECT_STREQ(buffer, "ab\x81");
  // A lead byte whose trail byte would not fit is left out.
  EXPECT_EQ(Cp932CopyCut(buffer, ("ab" + kHyo).c_str(), 4), 2u);
  EXPECT_STREQ(buffer, "ab");
}

TEST(Cp932CopyCut, MayCutAStringInPlace) {
  char buffer[16];
  std::strcpy(buffer, (kHyo + kSo).c_str());
  EXPECT_EQ(Cp932CopyCut(buffer, buffer, 4), 2u);
  EXPECT_EQ(std::string(buffer), kHyo);
}

TEST(Cp932Next, StepsOverWholeCharactersAndStopsAtTheTerminator) {
  std::vector<size_t> forward;
  for (size_t i = 0;; i = Cp932Next(kMixed.c_str(), i)) {
    forward.push_back(i);
    if (i == kMixed.size()) break;
    ASSERT_LT(forward.size(), 20u);
  }
  EXPECT_EQ(forward, kMixedStarts);
  EXPECT_EQ(Cp932Next(kMixed.c_str(), kMixed.size()), kMixed.size());
  // A lead byte followed by the terminator is one byte.
  EXPECT_EQ(Cp932Next("a\x81", 1), 2u);
  EXPECT_EQ(Cp932Next("a\x81", 2), 2u);
}

TEST(Cp932Prev, StepsBackToTheStartOfEachCharacter) {
  std::vector<size_t> backward;
  for (size_t i = kMixed.size(); i > 0;) {
    i = Cp932Prev(kMixed.c_str(), i);
    backward.insert(backward.begin(), i);
  }
  std::vector<size_t> starts(kMixedStarts.begin(), kMixedStarts.end() - 1);
  EXPECT_EQ(backward, starts);
  EXPECT_EQ(Cp932Prev(kMixed.c_str(), 0), 0u);
  // From a trail byte, back to its lead byte.
  EXPECT_EQ(Cp932Prev(kMixed.c_str(), 2), 1u);
}

TEST(Cp932FindByte, SkipsBackslashTrailBytes) {
  // "C:\表\ソ能.TXT"
  const std::string path = "C:\\" + kHyo + "\\" + kSo + kNo + ".TXT";
  EXPECT_EQ(Cp932FindByte(path.c_str(), '\\') - path.c_str(), 2);
  EXPECT_EQ(Cp932FindLastByte(path.c_str(), '\\') - path.c_str(), 5);
  const std::string name = kHyo + kSo + kNo;
  EXPECT_EQ(Cp932FindByte(name.c_str(), '\\'), nullptr);
  EXPECT_EQ(Cp932FindLastByte(name.c_str(), '\\'), nullptr);
  // ア's trail byte is 'A'; the real 'A' comes after it.
  const std::string alpha = kA + "A";
  EXPECT_EQ(Cp932FindByte(alpha.c_str(), 'A') - alpha.c_str(), 2);
  // The terminator is found like strchr finds it.
  EXPECT_EQ(Cp932FindByte(name.c_str(), '\0') - name.c_str(), 6);
}

TEST(Cp932FindByte, WorksOnWritableStrings) {
  char path[] = "A:\\\x95\x5C\\X";
  char* last = Cp932FindLastByte(path, '\\');
  ASSERT_NE(last, nullptr);
  *last = '\0';
  EXPECT_STREQ(path, "A:\\\x95\x5C");
}

TEST(AnsiUpper, FoldsAsciiOnlyAndLeavesTrailBytesAlone) {
  struct Case {
    std::string in, upper, lower;
  } cases[] = {
      {"abc.Txt", "ABC.TXT", "abc.txt"},
      // ア = 83 41 and its neighbour ツ-range 83 61: the trail letters stay.
      {"a" + kA + "b", "A" + kA + "B", "a" + kA + "b"},
      {"\x83\x61z", "\x83\x61Z", "\x83\x61z"},
      // Full-width ａＡ and half-width ｱ are not ASCII.
      {sj(u8"ａＡｱx"), sj(u8"ａＡｱX"), sj(u8"ａＡｱx")},
      // A lead byte that stands alone does not swallow the letter after it.
      {"\x81 a", "\x81 A", "\x81 a"},
  };
  for (const auto& c : cases) {
    std::string up = c.in, low = c.in;
    EXPECT_EQ(AnsiUpper(up.data()), up.data());
    EXPECT_EQ(up, c.upper);
    EXPECT_EQ(AnsiLower(low.data()), low.data());
    EXPECT_EQ(low, c.lower);
  }
}

TEST(Lstrcmpi, FoldsAsciiLettersOnlyAndComparesBytesUnsigned) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"readme.txt", "README.TXT", 0},
      {"", "", 0},
      {"a", "B", -1},
      {"ab", "abc", -1},
      // Letters fold to upper case, so they sort before '_' (0x5F).
      {"a", "_", -1},
      {"[", "z", 1},
      // Trail bytes are not folded: ア (83 41) differs from 83 61.
      {kA, "\x83\x61", -1},
      {kA, kA, 0},
      // Full-width letters are not folded.
      {sj(u8"ａ"), sj(u8"Ａ"), 1},
      // Bytes compare unsigned: ｱ (B1) after 表 (95), both after ASCII.
      {"\xB1", kHyo, 1},
      {"z", kHyo, -1},
      // A trail byte 0x5C is compared as part of its character, not as '\\'.
      {kHyo + "a", kHyo + "A", 0},
  };
  for (const auto& c : cases) {
    int r = lstrcmpi(c.a.c_str(), c.b.c_str());
    int sign = r < 0 ? -1 : r > 0 ? 1 : 0;
    EXPECT_EQ(sign, c.sign) << c.a << " vs " << c.b;
    int back = lstrcmpi(c.b.c_str(), c.a.c_str());
    EXPECT_EQ(back < 0 ? -1 : back > 0 ? 1 : 0, -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(Cp932FoldChar, FoldsAsciiAndOnRequestFullWidthLetters) {
  struct Case {
    unsigned in;
    unsigned plain, full;
  } cases[] = {
      {'a', 'A', 'A'},       {'z', 'Z', 'Z'},       {'A', 'A', 'A'},
      {'`', '`', '`'},       {'{', '{', '{'},       {0xB1, 0xB1, 0xB1},
      {0x8281, 0x8281, 0x8260},  // ａ -> Ａ
      {0x829A, 0x829A, 0x8279},  // ｚ -> Ｚ
      {0x8280, 0x8280, 0x8280},  {0x829B, 0x829B, 0x829B},
      {0x8260, 0x8260, 0x8260},  {0x8341, 0x8341, 0x8341},  // ア
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932FoldChar(c.in, FALSE), c.plain) << std::hex << c.in;
    EXPECT_EQ(Cp932FoldChar(c.in, TRUE), c.full) << std::hex << c.in;
  }
}
