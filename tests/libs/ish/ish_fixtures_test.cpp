// The fixtures made by another ISH tool: decoding, repair, damage, and our
// encoder's output against theirs.
#include "ish/ish_decoder.h"
#include "ish/ish_encoder.h"
#include "ish/ish_line.h"
#include "ish_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the fixtures through DecodeIshText and compares name, data, checksums and repairs with
// known values, then feeds the decoded data to EncodeIsh and expects the fixture's own bytes back.
// The rows of kValid drive both directions. DecodedData supplies the reference file that the
// damage and volume tests compare against, and OptionsLike carries the writer's settings from a
// decoded header over to the encoder.
struct Valid {
  const char* file;
  IshVariant variant;
  std::string name;
  uint32_t size;
  uint16_t crc;
  uint32_t dosDateTime;
};

// Rows for the same source file share size, CRC and time, because the variant changes only how the
// bytes are written as text. The CRC of the empty file is 0.
const Valid kValid[] = {
    {"text_jis7.ish", IshVariant::Jis7, kTextName, 3895, 0x61DE, 0x28210000},
    {"text_jis8.ish", IshVariant::Jis8, kTextName, 3895, 0x61DE, 0x28210000},
    {"text_sjis.ish", IshVariant::ShiftJis, kTextName, 3895, 0x61DE, 0x28210000},
    {"text_nkana.ish", IshVariant::NonKana, kTextName, 3895, 0x61DE, 0x28210000},
    {"binary_jis7.ish", IshVariant::Jis7, "random.bin", 9000, 0xD6F1, 0x66A63905},
    {"binary_jis8.ish", IshVariant::Jis8, "random.bin", 9000, 0xD6F1, 0x66A63905},
    {"binary_sjis.ish", IshVariant::ShiftJis, "random.bin", 9000, 0xD6F1, 0x66A63905},
    {"binary_nkana.ish", IshVariant::NonKana, "random.bin", 9000, 0xD6F1, 0x66A63905},
    {"empty_jis7.ish", IshVariant::Jis7, "empty.txt", 0, 0x0000, 0x279FBF7D},
};

std::vector<IshItem> DecodeFixture(const std::string& name) {
  std::vector<uint8_t> text = ReadFixture(name);
  // ReadFixture returns an empty vector for a file it cannot open; this names the file instead of
  // letting it pass as text without items.
  EXPECT_FALSE(text.empty()) << name;
  return DecodeIshText(text.data(), text.size());
}

std::vector<uint8_t> DecodedData(const std::string& name) {
  std::vector<IshItem> items = DecodeFixture(name);
  // Anything but exactly one intact item gives an empty result, which looks the same as an empty
  // file. Callers that need real data should check the size.
  if (items.size() != 1 || items[0].status != IshStatus::Ok) return {};
  return items[0].data;
}

// The text between "lines ] " and " >>>" of the first line: the writer's tag.
std::string TitleTag(const std::vector<uint8_t>& text) {
  std::string first(text.begin(), std::find(text.begin(), text.end(), '\n'));
  // The 8 is the length of "lines ] ", so `from` lands on the tag's first character: "lines ] abc
  // >>>" gives "abc". Searching for the end from the right keeps a tag that contains the same
  // characters whole.
  size_t from = first.find("lines ] ") + 8;
  return first.substr(from, first.rfind(" >>>") - from);
}

// Copies what the writer was free to choose, since any difference there would spoil a byte
// comparison. The fixtures have bare line feeds, hence crlf is off. The volume size is left for
// the caller to set.
IshEncodeOptions OptionsLike(const IshItem& item, const std::vector<uint8_t>& text) {
  IshEncodeOptions o;
  o.variant = item.header.variant;
  o.crlf = false;
  o.hasTime = true;
  o.dosDateTime = item.header.dosDateTime;
  o.zoneWest = item.header.zoneWest;
  o.tag = TitleTag(text);
  return o;
}

}  // namespace

TEST(IshFixtures, EveryValidFixtureDecodesToItsFile) {
  for (const Valid& f : kValid) {
    std::vector<IshItem> items = DecodeFixture(f.file);
    ASSERT_EQ(items.size(), 1u) << f.file;
    const IshItem& item = items[0];
    EXPECT_EQ(item.status, IshStatus::Ok) << f.file;
    EXPECT_EQ(item.header.variant, f.variant) << f.file;
    EXPECT_EQ(item.name, f.name) << f.file;
    EXPECT_EQ(item.data.size(), f.size) << f.file;
    // The CRC is computed afresh from the decoded bytes, so this does not lean on the decoder's
    // own status.
    EXPECT_EQ(IshFileCrc(item.data.data(), item.data.size()), f.crc) << f.file;
    EXPECT_EQ(item.header.dosDateTime, f.dosDateTime) << f.file;
    // Seconds west of UTC, negative to the east: nine hours of 3600 seconds make 32400.
    EXPECT_EQ(item.header.zoneWest, -32400) << f.file;
    EXPECT_TRUE(item.repaired.empty()) << f.file;
  }
  // The same file through every variant gives the same bytes.
  EXPECT_EQ(DecodedData("text_jis7.ish"), DecodedData("text_sjis.ish"));
  EXPECT_EQ(DecodedData("text_jis8.ish"), DecodedData("text_nkana.ish"));
  EXPECT_EQ(DecodedData("binary_jis7.ish"), DecodedData("binary_jis8.ish"));
  EXPECT_EQ(DecodedData("binary_sjis.ish"), DecodedData("binary_nkana.ish"));
  // This links the two pairs above, so all four binary variants are shown to be equal.
  EXPECT_EQ(DecodedData("binary_jis7.ish"), DecodedData("binary_nkana.ish"));
}

TEST(IshFixtures, OneOrTwoDamagedLinesAreRebuiltFromTheCheckLines) {
  const std::vector<uint8_t> original = DecodedData("binary_jis7.ish");
  // Checked first because DecodedData returns nothing on failure, and an empty reference would be
  // useless below.
  ASSERT_EQ(original.size(), 9000u);
  struct Case { const char* file; std::vector<int> lines; };
  for (const Case& c : {Case{"damaged_1line.ish", {6}}, Case{"damaged_2lines.ish", {6, 13}}}) {
    std::vector<IshItem> items = DecodeFixture(c.file);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].status, IshStatus::Ok) << c.file;
    ASSERT_EQ(items[0].repaired.size(), 1u) << c.file;
    EXPECT_EQ(items[0].repaired[0].first, 1) << c.file;
    EXPECT_EQ(items[0].repaired[0].second, c.lines) << c.file;
    EXPECT_EQ(items[0].data, original) << c.file;
  }
}

TEST(IshFixtures, DamageBeyondRepairIsReportedAndGivesNoData) {
  // A block of -1 means that no single block failed: with a bad CRC each block may look right
  // while the file as a whole does not.
  struct Case { const char* file; IshStatus status; int block; };
  const Case cases[] = {
      {"damaged_3lines.ish", IshStatus::Unrepairable, 1},
      {"truncated.ish", IshStatus::Truncated, 2},
      {"badcrc.ish", IshStatus::BadCrc, -1},
  };
  for (const Case& c : cases) {
    std::vector<IshItem> items = DecodeFixture(c.file);
    ASSERT_EQ(items.size(), 1u) << c.file;
    EXPECT_EQ(items[0].status, c.status) << c.file;
    EXPECT_EQ(items[0].failedBlock, c.block) << c.file;
    // No partial data is handed out, not even for the truncated text, whose failure is only in
    // block 2.
    EXPECT_TRUE(items[0].data.empty()) << c.file;
  }
  std::vector<IshItem> bad = DecodeFixture("badcrc.ish");
  // The last line still holds the original file's CRC.
  EXPECT_EQ(bad[0].storedCrc, 0xD6F1);
  EXPECT_EQ(bad[0].computedCrc, 0x4C33);
  // Three lost lines in a block are one more than the two rebuilt in the test above.
  EXPECT_EQ(DecodeFixture("damaged_3lines.ish")[0].lostLines, 3);
}

TEST(IshFixtures, MultiVolumePartsCarryTheirShareOfTheFile) {
  const std::vector<uint8_t> original = DecodedData("binary_jis7.ish");
  struct Part { const char* file; uint16_t crc; uint32_t bytes; };
  const Part parts[] = {{"multivol.i01", 0x8F80, 3598}, {"multivol.i02", 0xB6FA, 3598}, {"multivol.i03", 0x93F2, 1804}};
  std::vector<uint8_t> joined;
  for (size_t v = 0; v < 3; ++v) {
    std::vector<IshItem> items = DecodeFixture(parts[v].file);
    ASSERT_EQ(items.size(), 1u);
    const IshItem& item = items[0];
    EXPECT_EQ(item.status, IshStatus::Ok);
    EXPECT_EQ(item.header.volume, v + 1);
    EXPECT_EQ(item.header.VolumeCount(), 3u);
    // The header states the nominal share, the same in the last part, although that holds just the
    // remainder: 9000 - 2 * 3598 = 1804.
    EXPECT_EQ(item.header.volumeBytes, 3598u);
    EXPECT_EQ(item.header.fileSize, 9000u);
    EXPECT_EQ(item.header.volumeCrc16, parts[v].crc);
    // The volume's CRC is stored twice, in the header and at the end, and both must agree.
    EXPECT_EQ(item.storedCrc, parts[v].crc);
    EXPECT_EQ(item.data.size(), parts[v].bytes);
    // Each part also carries the checksums of the whole file; the CRC-16 equals that of the
    // single-volume fixtures.
    EXPECT_EQ(item.header.wholeCrc16, 0xD6F1);
    EXPECT_EQ(item.header.wholeCrc32, 0x6BB4C4BEu);
    joined.insert(joined.end(), item.data.begin(), item.data.end());
  }
  EXPECT_EQ(joined, original);
}

TEST(IshFixtures, OurEncoderWritesTheFixturesByteForByte) {
  for (const Valid& f : kValid) {
    std::vector<uint8_t> text = ReadFixture(f.file);
    std::vector<IshItem> items = DecodeIshText(text.data(), text.size());
    ASSERT_EQ(items.size(), 1u) << f.file;
    // For the empty fixture the size is 0 and the data pointer may be null, which the encoder has
    // to accept.
    std::vector<std::string> out = EncodeIsh(f.name, items[0].data.data(), items[0].data.size(), OptionsLike(items[0], text));
    ASSERT_EQ(out.size(), 1u) << f.file;
    EXPECT_EQ(out[0], std::string(text.begin(), text.end())) << f.file;
  }
}

TEST(IshFixtures, OurEncoderWritesTheMultiVolumeSetByteForByte) {
  const std::vector<uint8_t> first = ReadFixture("multivol.i01");
  std::vector<IshItem> items = DecodeIshText(first.data(), first.size());
  ASSERT_EQ(items.size(), 1u);
  // The input is the whole file from a single-volume fixture, as the first part holds only its own
  // 3598 bytes. That part merely supplies the options.
  std::vector<uint8_t> original = DecodedData("binary_jis7.ish");
  IshEncodeOptions o = OptionsLike(items[0], first);
  // The split depends on this limit; 120 lines give the 3598 bytes per part seen in the fixtures.
  o.maxLinesPerVolume = 120;
  std::vector<std::string> out = EncodeIsh("random.bin", original.data(), original.size(), o);
  ASSERT_EQ(out.size(), 3u);
  const char* files[] = {"multivol.i01", "multivol.i02", "multivol.i03"};
  for (size_t v = 0; v < 3; ++v) {
    std::vector<uint8_t> want = ReadFixture(files[v]);
    EXPECT_EQ(out[v], std::string(want.begin(), want.end())) << files[v];
  }
}

TEST(IshFixtures, ConcatenatedTextsGiveOneFileEach) {
  std::vector<uint8_t> text = ReadFixture("text_sjis.ish");
  std::vector<uint8_t> more = ReadFixture("empty_jis7.ish");
  std::vector<uint8_t> third = ReadFixture("binary_nkana.ish");
  // The texts are joined without a separator and differ in variant, so the decoder must find each
  // start by itself and begin anew. The empty file in the middle still has to yield an item.
  text.insert(text.end(), more.begin(), more.end());
  text.insert(text.end(), third.begin(), third.end());
  std::vector<IshItem> items = DecodeIshText(text.data(), text.size());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, kTextName);
  EXPECT_EQ(items[1].name, "empty.txt");
  EXPECT_EQ(items[2].name, "random.bin");
  for (const IshItem& item : items) EXPECT_EQ(item.status, IshStatus::Ok);
}

TEST(IshFixtures, CrLfLinesMailHeadersControlBytesAndALostHeaderCopyDoNotMatter) {
  std::vector<uint8_t> text = ReadFixture("binary_sjis.ish");
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t c : text) {
    // Splitting drops the line feeds so that CR LF can be put back further down.
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // Guards the fixed indexes 1 and 8 used next.
  ASSERT_GT(lines.size(), 20u);
  // The first header copy is damaged, so the second one serves; an escape
  // byte and a tab inside a data line are ignored.
  lines[1][10] = lines[1][10] == 'A' ? 'B' : 'A';
  // Inserted at position 20, inside the line, so skipping such bytes at the ends alone would not
  // do.
  lines[8].insert(20, "\x1b\t");
  std::string s = "From: someone\r\nSubject: file\r\n\r\n";
  for (const std::string& l : lines) s += l + "\r\n";
  std::vector<IshItem> items = DecodeIshText(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].status, IshStatus::Ok);
  // Falling back to the other header copy does not count as a repair.
  EXPECT_TRUE(items[0].repaired.empty());
  EXPECT_EQ(items[0].data, DecodedData("binary_jis7.ish"));
}

TEST(IshFixtures, TextWithoutAHeaderHasNoItems) {
  // The last text has a proper title line but nothing after it, so a title alone must not be taken
  // for a header.
  const std::string texts[] = {"", "hello\n", std::string(5000, '!'), "<<< x for UNIX ( use jis7 ish ) [ 8 lines ] >>>\n"};
  for (const std::string& t : texts) {
    EXPECT_TRUE(DecodeIshText(reinterpret_cast<const uint8_t*>(t.data()), t.size()).empty());
    EXPECT_FALSE(ContainsIshHeader(reinterpret_cast<const uint8_t*>(t.data()), t.size()));
  }
  std::vector<uint8_t> ish = ReadFixture("text_nkana.ish");
  // The counterpart to the loop: a function that always returned false would pass everything
  // above.
  EXPECT_TRUE(ContainsIshHeader(ish.data(), ish.size()));
}
