// cp932 <-> UTF-8 conversion: the measured facts of glibc's CP932 tables, the
// handling of invalid input in both directions, and the lazily built tables
// under concurrent first use.
#include "win16/text.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The bytes of a cp932 code (single byte or lead << 8 | trail).
std::string Bytes(unsigned code) {
  if (code < 0x100) return std::string(1, char(code));
  return std::string{char(code >> 8), char(code & 0xFF)};
}

// UTF-8 of one code point, written out independently of the converter.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

const std::string kFffd = "\xEF\xBF\xBD";

bool IsLead(unsigned c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrail(unsigned c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

}  // namespace

TEST(Cp932Conversion, CharactersThatRoundTrip) {
  struct Case {
    char32_t cp;
    unsigned code;
  } cases[] = {
      {U'\\', 0x5C},   {U'~', 0x7E},     {U'ｱ', 0xB1},     {U'＞', 0x8184},  {U'①', 0x8740},
      {U'⑳', 0x8753},  {U'Ⅰ', 0x8754},   {U'ⅰ', 0xFA40},   {U'㈱', 0x878A},  {U'№', 0x8782},
      {U'∑', 0x8794},  {U'髙', 0xFBFC},  {U'﨑', 0xFAB1},   {U'表', 0x955C},  {U'ソ', 0x835C},
      {U'能', 0x945C}, {U'＼', 0x815F},  {U'～', 0x8160},   {U'－', 0x817C},  {U'￢', 0x81CA},
      {U'∥', 0x8161},  {U'￠', 0x8191},  {U'￡', 0x8192},   {0xE000, 0xF040}, {0xE757, 0xF9FC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code));
    EXPECT_EQ(UnicodeToCp932Char(c.cp), c.code);
    EXPECT_EQ(Cp932CharToUnicode(c.code), c.cp);
    std::string cp932;
    EXPECT_TRUE(Utf8ToCp932Exact(Utf8(c.cp), cp932));
    EXPECT_EQ(cp932, Bytes(c.code));
    std::string utf8;
    EXPECT_EQ(Cp932ToUtf8(Bytes(c.code), utf8), TextConversion::Exact);
    EXPECT_EQ(utf8, Utf8(c.cp));
  }
}

TEST(Cp932Conversion, OneWayFormsEncodeToThePreferredCodeButAreNotExact) {
  // Each code point encodes, but the code decodes to another code point; an
  // exact conversion refuses it (U+00A5 would otherwise become a backslash).
  struct Case {
    char32_t cp;
    unsigned code;
    char32_t decoded;
  } cases[] = {
      {U'〜', 0x8160, U'～'}, {U'−', 0x817C, U'－'}, {U'¥', 0x5C, U'\\'},
      {U'‾', 0x7E, U'~'},     {U'¬', 0x81CA, U'￢'}, {U'‖', 0x8161, U'∥'},
      {U'¢', 0x8191, U'￠'},  {U'£', 0x8192, U'￡'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code));
    EXPECT_EQ(UnicodeToCp932Char(c.cp), c.code);
    EXPECT_EQ(Cp932CharToUnicode(c.code), c.decoded);
    std::string cp932;
    EXPECT_EQ(Utf8ToCp932(Utf8(c.cp), cp932), TextConversion::Exact);
    EXPECT_EQ(cp932, Bytes(c.code));
    EXPECT_FALSE(Utf8ToCp932Exact("a" + Utf8(c.cp), cp932));
  }
}

TEST(Cp932Conversion, DuplicateCodesDecodeAndReencodeToThePreferredCode) {
  struct Case {
    unsigned code;
    char32_t cp;
    unsigned preferred;
  } cases[] = {
      {0xED40, 0x7E8A, 0xFA5C},  // NEC-selected IBM -> IBM
      {0x8790, U'≒', 0x81E0},    // NEC math -> JIS row 2
      {0x879A, U'∵', 0x81E6},
      {0xFA4A, U'Ⅰ', 0x8754},    // IBM -> NEC row 13
      {0xFA54, U'￢', 0x81CA},
      {0xFA58, U'㈱', 0x878A},
      {0xFA59, U'№', 0x8782},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code));
    EXPECT_EQ(Cp932CharToUnicode(c.code), c.cp);
    EXPECT_EQ(UnicodeToCp932Char(c.cp), c.preferred);
    EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(Bytes(c.code))), Bytes(c.preferred));
  }
}

TEST(Cp932Conversion, UserDefinedAreaMapsToThePrivateUseAreaBothWays) {
  char32_t next = 0xE000;
  for (unsigned lead = 0xF0; lead <= 0xF9; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      unsigned code = lead << 8 | trail;
      ASSERT_EQ(Cp932CharToUnicode(code), next) << std::hex << code;
      ASSERT_EQ(UnicodeToCp932Char(next), code) << std::hex << code;
      ++next;
    }
  }
  EXPECT_EQ(next, char32_t(0xE758));  // 1880 codes
  EXPECT_EQ(UnicodeToCp932Char(0xE758), 0u);
}

TEST(Cp932Conversion, EveryValidCodeReencodesToACodeThatDecodesTheSame) {
  int singles = 0, pairs = 0, exact = 0;
  std::string all;
  for (unsigned code = 0; code < 0x10000; ++code) {
    bool shape = code < 0x100 ? !IsLead(code) : IsLead(code >> 8) && IsTrail(code & 0xFF);
    char32_t cp = Cp932CharToUnicode(code);
    if (!shape) {
      ASSERT_EQ(cp, char32_t(0xFFFD)) << std::hex << code;
      continue;
    }
    if (cp == 0xFFFD) continue;
    (code < 0x100 ? singles : pairs)++;
    all += Bytes(code);
    unsigned again = UnicodeToCp932Char(cp);
    ASSERT_EQ(Cp932CharToUnicode(again), cp) << std::hex << code;
    if (again == code) ++exact;
  }
  EXPECT_EQ(singles, 191);
  EXPECT_EQ(pairs, 9604);
  EXPECT_EQ(pairs + singles - exact, 398);

  // The whole set decodes as the host converter decodes it in one call.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  ASSERT_NE(cd, iconv_t(-1));
  std::string expected(all.size() * 3, '\0');
  char* in = all.data();
  size_t inLeft = all.size();
  char* out = expected.data();
  size_t outLeft = expected.size();
  ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), size_t(-1));
  iconv_close(cd);
  expected.resize(expected.size() - outLeft);
  std::string utf8;
  EXPECT_EQ(Cp932ToUtf8(all, utf8), TextConversion::Exact);
  EXPECT_EQ(utf8, expected);
  EXPECT_EQ(Utf8ToCp932(utf8).size(), all.size());
}

TEST(Cp932ToUtf8, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string cp932, utf8;
  } cases[] = {
      {"a\x80" "b", "a" + kFffd + "b"},
      {"\xA0", kFffd},
      {"\xFD\xFE\xFF", kFffd + kFffd + kFffd},
      // An unassigned pair is one character.
      {"\x85\x40" "A", kFffd + "A"},
      // A lead byte before a byte that is no trail loses only itself.
      {"\x81\x20" "b", kFffd + " b"},
      // A lead byte takes the next trail-shaped byte along even when the pair
      // is unassigned (85 95), as the byte helpers step over it.
      {"\x85\x95\x5C", kFffd + "\\"},
      // A lone lead byte at the end.
      {"A\x81", "A" + kFffd},
      {std::string("\x81\0b", 3), kFffd + std::string("\0b", 2)},
  };
  for (const auto& c : cases) {
    std::string utf8 = "left over";
    EXPECT_EQ(Cp932ToUtf8(c.cp932, utf8), TextConversion::Replaced);
    EXPECT_EQ(utf8, c.utf8);
  }
}

TEST(Cp932ToUtf8, MixedTextAndEmbeddedNul) {
  std::string utf8 = "left over";
  std::string cp932 = std::string("C:\\\x95\x5C\\\xB1\0~", 9);
  EXPECT_EQ(Cp932ToUtf8(cp932, utf8), TextConversion::Exact);
  EXPECT_EQ(utf8, std::string(u8"C:\\表\\ｱ") + std::string("\0~", 2));
  EXPECT_EQ(Cp932ToUtf8(std::string_view()), "");
}

TEST(Utf8ToCp932, UnmappableAndInvalidInputIsReplaced) {
  struct Case {
    std::string utf8, cp932;
  } cases[] = {
      {u8"café.txt", "caf?.txt"},
      {u8"naïve ß.doc", "na?ve ?.doc"},
      {u8"한국어.txt", "???.txt"},
      {u8"emoji😀.png", "emoji?.png"},  // outside the BMP: one per character
      {u8"𠮷野家.txt", "?\x96\xEC\x89\xC6.txt"},
      {u8"€uro.txt", "?uro.txt"},
      {"a\xFF\xFE.bin", "a??.bin"},  // each invalid byte
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xE0\x80\xAF", "???"},
      {"\xED\xA0\x80", "???"},  // a surrogate
      {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
      {"x\xE3\x81", "x??"},  // cut short at the end
      {"\xE3\x81" "A", "??A"},
      {u8"\uFFFD", "?"},
  };
  for (const auto& c : cases) {
    std::string cp932 = "left over";
    EXPECT_EQ(Utf8ToCp932(c.utf8, cp932), TextConversion::Replaced) << c.utf8;
    EXPECT_EQ(cp932, c.cp932) << c.utf8;
    std::string underscore;
    Utf8ToCp932(c.utf8, underscore, '_');
    std::string expected = c.cp932;
    for (char& ch : expected)
      if (ch == '?') ch = '_';
    EXPECT_EQ(underscore, expected);
    EXPECT_FALSE(Utf8ToCp932Exact(c.utf8, cp932)) << c.utf8;
  }
}

TEST(Utf8ToCp932, RepresentableNamesAreExact) {
  struct Case {
    std::string utf8, cp932;
  } cases[] = {
      {u8"ｶﾅ①髙.txt", "\xB6\xC5\x87\x40\xFB\xFC.txt"},
      {u8"C:\\表\\ソ能", "C:\\\x95\x5C\\\x83\x5C\x94\x5C"},
      {"a?b", "a?b"},  // a literal '?' is not a replacement
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string cp932 = "left over";
    EXPECT_EQ(Utf8ToCp932(c.utf8, cp932), TextConversion::Exact) << c.utf8;
    EXPECT_EQ(cp932, c.cp932);
    std::string exact = "left over";
    EXPECT_TRUE(Utf8ToCp932Exact(c.utf8, exact)) << c.utf8;
    EXPECT_EQ(exact, c.cp932);
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
  }
}

TEST(Cp932CharToUnicode, CodesOfTheWrongShapeHaveNoCharacter) {
  const unsigned codes[] = {0x80, 0xA0, 0xFD, 0xFF, 0x81, 0xFC, 0x8540, 0x8120,
                            0x817F, 0x81FD, 0x4141, 0xA140, 0x10000, 0x1815F};
  for (unsigned code : codes) EXPECT_EQ(Cp932CharToUnicode(code), char32_t(0xFFFD)) << std::hex << code;
  EXPECT_EQ(Cp932CharToUnicode(0), char32_t(0));
  EXPECT_EQ(UnicodeToCp932Char(0x1F600), 0u);
  EXPECT_EQ(UnicodeToCp932Char(0xD800), 0u);
  EXPECT_EQ(UnicodeToCp932Char(0xFFFD), 0u);
  EXPECT_EQ(UnicodeToCp932Char(U'é'), 0u);
}

TEST(Cp932Conversion, ThreadsConvertingAtFirstUseAgree) {
  // Each test runs in its own process under CTest, so this is the first use.
  const std::string utf8 = u8"表ソ能①髙ｱ\\~.TXT";
  const std::string cp932 = "\x95\x5C\x83\x5C\x94\x5C\x87\x40\xFB\xFC\xB1\\~.TXT";
  std::vector<std::string> there(8), back(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      there[i] = Utf8ToCp932(utf8);
      back[i] = Cp932ToUtf8(there[i]);
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(there[i], cp932);
    EXPECT_EQ(back[i], utf8);
  }
}
