// The ISH line encoders and decoders of the four variants, and the alphabets.
#include "ish/ish_line.h"
#include "ish/ish_variant.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

const IshVariant kAll[] = {IshVariant::Jis7, IshVariant::Jis8, IshVariant::ShiftJis, IshVariant::NonKana};

// Makes a valid line with the given number and random contents. The last two bytes are left to
// SealLine, which puts the CRC there.
std::vector<uint8_t> RandomLine(IshVariant v, std::mt19937& rng, int number) {
  const IshVariantInfo& info = VariantInfo(v);
  std::vector<uint8_t> raw(static_cast<size_t>(info.lineBytes));
  raw[0] = static_cast<uint8_t>(number);
  for (int i = 1; i < info.lineBytes - 2; ++i) raw[static_cast<size_t>(i)] = static_cast<uint8_t>(rng());
  SealLine(raw.data(), raw.size());
  return raw;
}

// Judges single bytes and may be wider than the alphabet itself: the jis8 ranges cover 152 values,
// though A128 has only 128. For jis7 the range 0x21 to 0x7E less three characters leaves exactly
// 91.
bool AllowedCharacter(IshVariant v, uint8_t c) {
  switch (v) {
    case IshVariant::Jis7: return c >= 0x21 && c <= 0x7E && c != 0x23 && c != 0x2E && c != 0x60;
    case IshVariant::Jis8: return (c >= 0x23 && c <= 0x7C) || (c >= 0xA1 && c <= 0xDE);
    case IshVariant::ShiftJis: return (c >= 0x23 && c <= 0x7E) || (c >= 0x80 && c <= 0xF8);
    case IshVariant::NonKana: return (c >= 0x21 && c <= 0x7E) || (c >= 0x80 && c <= 0xF8);
  }
  return false;
}

// Non-kana text has no half-width katakana: bytes from 0xA1 on occur only as
// the trail byte of a kanji pair.
bool NoStandaloneKana(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    // A lead byte takes the next byte with it, whatever its value. So 0x88 0xB1 passes as a pair,
    // while 0xB1 on its own is refused.
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) {
      ++i;
    } else if (c >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace

TEST(IshAlphabets, HaveTheirSizesAndNoRepeatedCharacter) {
  using namespace ish_alphabet;
  // A set drops repeats, so its size equals the table's length only when no character occurs
  // twice. A repeated character would make decoding ambiguous.
  auto distinct = [](const auto& table) { return std::set<uint8_t>(table.begin(), table.end()).size(); };
  EXPECT_EQ(distinct(A91), 91u);
  EXPECT_EQ(distinct(A128), 128u);
  EXPECT_EQ(distinct(SJ1), 182u);
  EXPECT_EQ(distinct(SJ2), 182u);
  EXPECT_EQ(distinct(LEAD32), 32u);
  // The out-of-order entries of A128 and SJ1.
  EXPECT_EQ(A128[7], 0x3F);
  EXPECT_EQ(A128[8], 0x2F);
  EXPECT_EQ(SJ1[86], 0x30);
  EXPECT_EQ(SJ1[181], 0x3F);
  // Characters outside the alphabet give -1, which cannot be mistaken for the valid index 0.
  EXPECT_EQ(IndexA91('#'), -1);
  EXPECT_EQ(IndexA91('.'), -1);
  EXPECT_EQ(IndexA91('`'), -1);
  EXPECT_EQ(IndexExt123(0xE9), 122);
  for (int i = 0; i < kExt123; ++i) EXPECT_EQ(IndexExt123(Ext123(i)), i);
}

TEST(IshLine, EveryVariantRoundTripsRandomLinesWithinItsAlphabet) {
  std::mt19937 rng(1234);
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    std::vector<uint8_t> back(static_cast<size_t>(info.lineBytes));
    for (int i = 0; i < 3000; ++i) {
      // The numbers run from 1 to lineBytes and start over, so byte 0 takes every value up to the
      // diagonal line's number. The encoder must carry them all, including those that no line of a
      // block uses.
      std::vector<uint8_t> raw = RandomLine(v, rng, 1 + i % info.lineBytes);
      std::string text = EncodeLine(v, raw.data());
      ASSERT_EQ(text.size(), static_cast<size_t>(info.textChars)) << info.titleName;
      for (char c : text) {
        // The cast is needed because char may be signed, and a byte such as 0xA1 would then be
        // negative and fall outside every range.
        ASSERT_TRUE(AllowedCharacter(v, static_cast<uint8_t>(c))) << info.titleName << " " << std::hex << int(uint8_t(c));
      }
      if (v == IshVariant::NonKana) {
        ASSERT_TRUE(NoStandaloneKana(text)) << text;
      }
      ASSERT_TRUE(DecodeLine(v, text.data(), text.size(), back.data())) << info.titleName << " line " << i;
      ASSERT_EQ(back, raw) << info.titleName << " line " << i;
      ASSERT_TRUE(LineCrcOk(back.data(), back.size()));
    }
  }
}

TEST(IshLine, ExtremeBytePatternsRoundTrip) {
  // All-zero and all-0xFF payloads drive the largest and smallest values of
  // every packing step (jis7 pairs, the shift_jis 7-bit tail, non-kana tails).
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x55}, uint8_t{0xAA}}) {
      // These lines are not sealed; their last two bytes are just the filling. DecodeLine must
      // still accept them, since checking the CRC is the separate job of LineCrcOk.
      std::vector<uint8_t> raw(static_cast<size_t>(info.lineBytes), fill), back(raw.size());
      raw[0] = static_cast<uint8_t>(info.lineBytes);
      std::string text = EncodeLine(v, raw.data());
      ASSERT_TRUE(DecodeLine(v, text.data(), text.size(), back.data())) << info.titleName << " " << int(fill);
      EXPECT_EQ(back, raw) << info.titleName << " " << int(fill);
    }
  }
}

TEST(IshLine, ShiftJisLinesNeverEndInALeadByte) {
  std::mt19937 rng(99);
  int raised = 0;
  for (int i = 0; i < 5000; ++i) {
    std::vector<uint8_t> raw = RandomLine(IshVariant::ShiftJis, rng, 1);
    std::string text = EncodeLine(IshVariant::ShiftJis, raw.data());
    // The state machine decides what the last byte is; walk it like a reader.
    bool trail = false;
    // A lead byte makes the next byte a trail byte, and a trail byte never starts a pair, even if
    // its value is that of a lead. The walk stops before the last byte, so `trail` then says
    // whether that byte completes a pair.
    for (size_t k = 1; k + 1 < text.size(); ++k) trail = !trail && ish_alphabet::IsShiftJisLead(uint8_t(text[k]));
    uint8_t last = static_cast<uint8_t>(text.back());
    if (!trail) {
      EXPECT_FALSE(ish_alphabet::IsShiftJisLead(last));
      if (last >= 0xC9 && last <= 0xDF) ++raised;
    }
  }
  // Makes sure the sample really held lines ending in a single byte from 0xC9 to 0xDF; without
  // one, the checks above would not have covered that range.
  EXPECT_GT(raised, 0);
}

TEST(IshLine, DecodersRejectWrongLengthsAndForeignCharacters) {
  std::mt19937 rng(7);
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    std::vector<uint8_t> raw = RandomLine(v, rng, 3), back(raw.size());
    std::string text = EncodeLine(v, raw.data());
    EXPECT_FALSE(DecodeLine(v, text.data(), text.size() - 1, back.data())) << info.titleName;
    // The added character is the line's own first one, so only the length can be the reason for
    // refusal.
    std::string longer = text + text.substr(0, 1);
    EXPECT_FALSE(DecodeLine(v, longer.data(), longer.size(), back.data())) << info.titleName;
    // None of these four bytes is in any variant's alphabet, and the length stays right. The zero
    // byte also shows that the text is taken by its length and not as a terminated string.
    for (char bad : {'\x20', '\x7F', '\xFF', '\x00'}) {
      std::string broken = text;
      broken[10] = bad;
      EXPECT_FALSE(DecodeLine(v, broken.data(), broken.size(), back.data())) << info.titleName << " " << int(uint8_t(bad));
    }
  }
  // A jis7 pair worth 8192 or more is not a value any line carries.
  std::string text = EncodeLine(IshVariant::Jis7, RandomLine(IshVariant::Jis7, rng, 1).data());
  // Two characters of a 91-letter alphabet can form 8281 values, but 13 bits need only 8192. The
  // 89 values left over must be refused, not cut to 13 bits.
  text[4] = '~';
  text[5] = '~';
  std::vector<uint8_t> back(63);
  EXPECT_FALSE(DecodeLine(IshVariant::Jis7, text.data(), text.size(), back.data()));
}

TEST(IshLine, OneChangedCharacterFailsTheLineCrc) {
  std::mt19937 rng(5);
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    int caught = 0, decodable = 0;
    for (int i = 0; i < 200; ++i) {
      std::vector<uint8_t> raw = RandomLine(v, rng, 2), back(raw.size());
      std::string text = EncodeLine(v, raw.data());
      // The position runs from 1 to the last but one, so the first and last characters stay as
      // they are. The replacement always differs from what was there: an A becomes B, anything
      // else becomes A.
      size_t at = 1 + rng() % (text.size() - 2);
      text[at] = text[at] == 'A' ? 'B' : 'A';
      // A change may already make the line undecodable, which is a detection too. Only lines that
      // still decode depend on the CRC, and each of those has to fail it.
      if (!DecodeLine(v, text.data(), text.size(), back.data())) continue;
      ++decodable;
      if (!LineCrcOk(back.data(), back.size())) ++caught;
    }
    EXPECT_EQ(caught, decodable) << info.titleName;
  }
}

TEST(IshCrc, FileCrcIsTheComplementedGenibusValue) {
  EXPECT_EQ(IshFileCrc(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xD64E);
  // With no data the register keeps its start value 0xFFFF, whose complement is 0.
  EXPECT_EQ(IshFileCrc(nullptr, 0), 0x0000);
}
