// UNARJ.DLL's reader and decoders on the shared fixtures, and its entry
// points as the program calls them: listing, checks, extraction, bad input.
#include "arj_test_support.h"

#include "archiver/archiver_api.h"
#include "unarj/arj_decode.h"
#include "unarj/arj_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct ExpectedMember {
  const char* path;  // UTF-8, as stored
  bool directory;
  uint32_t size;
  // The method belongs to the member, not to the archive: the empty file and the ten-byte
  // readonly.txt have method 0 even in arj_dos_m4.arj.
  int method;
  uint32_t crc;
  uint32_t dosDateTime;
};

struct ExpectedArchive {
  const char* fixture;
  // In archive order, because the test compares by position and not by name.
  std::vector<ExpectedMember> members;
};

// From the fixtures' manifest (Unix times shown as DOS time in Asia/Tokyo).
const ExpectedArchive kArchives[] = {
    {"arj_dos_m0.arj", {
        {u8"表示/ソース一覧.txt", false, 1090, 0, 0xbce1a8a9, 0x279fbf7d},
        {u8"sub/deep/level3.txt", false, 84, 0, 0xd9cd0495, 0x785d6000},
        {u8"sub/empty.dat", false, 0, 0, 0x00000000, 0x66a63905},
        {u8"sub/deep", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"emptydir", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"日本語ファイル.txt", false, 4668, 0, 0x241a0f5f, 0x28210000},
        {u8"表示", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"readonly.txt", false, 10, 0, 0xfca84d94, 0x285d528f},
        {u8"sub", true, 0, 0, 0x00000000, 0x2b2955d4},
    }},
    {"arj_dos_m1.arj", {
        {u8"表示/ソース一覧.txt", false, 1090, 1, 0xbce1a8a9, 0x279fbf7d},
        {u8"sub/deep/level3.txt", false, 84, 1, 0xd9cd0495, 0x785d6000},
        {u8"sub/empty.dat", false, 0, 0, 0x00000000, 0x66a63905},
        {u8"sub/deep", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"emptydir", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"日本語ファイル.txt", false, 4668, 1, 0x241a0f5f, 0x28210000},
        {u8"表示", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"readonly.txt", false, 10, 0, 0xfca84d94, 0x285d528f},
        {u8"sub", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"zeros_256KiB.bin", false, 262144, 1, 0xe20eea22, 0x46cf79e7},
    }},
    {"arj_dos_m4.arj", {
        {u8"表示/ソース一覧.txt", false, 1090, 4, 0xbce1a8a9, 0x279fbf7d},
        {u8"sub/deep/level3.txt", false, 84, 4, 0xd9cd0495, 0x785d6000},
        {u8"sub/empty.dat", false, 0, 0, 0x00000000, 0x66a63905},
        {u8"sub/deep", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"emptydir", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"日本語ファイル.txt", false, 4668, 4, 0x241a0f5f, 0x28210000},
        {u8"表示", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"readonly.txt", false, 10, 0, 0xfca84d94, 0x285d528f},
        {u8"sub", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"zeros_256KiB.bin", false, 262144, 4, 0xe20eea22, 0x46cf79e7},
    }},
    {"arj_unixhost.arj", {
        {u8"表示/ソース一覧.txt", false, 1090, 1, 0xbce1a8a9, 0x279fbf7d},
        {u8"sub/deep/level3.txt", false, 84, 1, 0xd9cd0495, 0x785d6000},
        {u8"sub/empty.dat", false, 0, 0, 0x00000000, 0x66a63905},
        {u8"sub/deep", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"emptydir", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"日本語ファイル.txt", false, 4668, 1, 0x241a0f5f, 0x28210000},
        {u8"表示", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"readonly.txt", false, 10, 0, 0xfca84d94, 0x285d528f},
        {u8"sub", true, 0, 0, 0x00000000, 0x2b2955d4},
        {u8"zeros_256KiB.bin", false, 262144, 1, 0xe20eea22, 0x46cf79e7},
    }},
    {"arj_big.arj", {
        {u8"random_256KiB.bin", false, 262144, 0, 0xd889301f, 0x50421041},
        {u8"zeros_256KiB.bin", false, 262144, 1, 0xe20eea22, 0x46cf79e7},
    }},
};

// The fixtures' DOS times are Japan local time; so is the host time here.
void UseJapanTime() {
  // This changes the whole process and stays in force for the tests that follow. tzset makes the C
  // library take it up. The Unix-made archive is expected to show the same DOS times as the
  // DOS-made ones, which holds only in this zone.
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
}

std::string Utf8ToSj(const std::string& utf8) { return sj(utf8); }

}  // namespace

TEST(ArjReader, ReadsEveryHeaderOfTheFixtures) {
  UseJapanTime();
  for (const ExpectedArchive& archive : kArchives) {
    std::string bytes = ReadHostFile(ArjFixture(archive.fixture));
    // `bytes` is declared before the source and the reader and so outlives both.
    MemorySource source(bytes.data(), bytes.size());
    ArjReader reader(source);
    ASSERT_EQ(reader.Open(), ARC_OK) << archive.fixture;
    size_t index = 0;
    for (;;) {
      ArjMember member;
      bool end = false;
      // The end of the archive is also reported with ARC_OK, so both the result and `end` must be
      // checked before `member` is used.
      ASSERT_EQ(reader.Next(member, end), ARC_OK) << archive.fixture;
      if (end) break;
      // Stops the test before an unexpected extra member would index past the table.
      ASSERT_LT(index, archive.members.size()) << archive.fixture;
      const ExpectedMember& expected = archive.members[index++];
      EXPECT_EQ(member.name, Utf8ToSj(expected.path)) << archive.fixture;
      EXPECT_EQ(member.directory(), expected.directory) << expected.path;
      EXPECT_EQ(member.originalSize, expected.size) << expected.path;
      EXPECT_EQ(member.method, expected.method) << expected.path;
      EXPECT_EQ(member.crc, expected.crc) << expected.path;
      EXPECT_EQ(member.dosDateTime, expected.dosDateTime) << archive.fixture << " " << expected.path;
      // Every method decodes to the stored CRC.
      uint32_t crc = 0;
      // Decoding uses the same source in the middle of the listing, so the next call of Next must
      // find its header wherever the decoder stopped reading.
      EXPECT_EQ(ArjDecodeMember(source, member, [&](const void* d, size_t n) {
                  // The data may come in several pieces, so each call continues from the CRC so
                  // far. For folders and empty files the start value 0 remains, as the table
                  // expects.
                  crc = Crc32(d, n, crc);
                  return 0;
                }),
                ARC_OK)
          << archive.fixture << " " << expected.path;
      EXPECT_EQ(crc, expected.crc) << expected.path;
    }
    // Catches the opposite case, an archive that ends before all expected members were seen.
    EXPECT_EQ(index, archive.members.size()) << archive.fixture;
  }
}

TEST(ArjReader, FindsTheMainHeaderBehindAStub) {
  std::string archive = ReadHostFile(ArjFixture("arj_dos_m1.arj"));
  // A stub with a false start: "60 EA" whose header CRC does not match.
  std::string stub = std::string(1000, 'M') + "\x60\xEA\x10\x00" + std::string(3000, 'Z');
  std::string bytes = stub + archive;
  MemorySource source(bytes.data(), bytes.size());
  ArjReader reader(source);
  // Open has to go on searching after the marker inside the stub instead of giving up there.
  ASSERT_EQ(reader.Open(), ARC_OK);
  ArjMember member;
  bool end = false;
  ASSERT_EQ(reader.Next(member, end), ARC_OK);
  EXPECT_EQ(member.name, sj(u8"表示/ソース一覧.txt"));
  // The offset counts from the start of the source, stub included, not from the start of the
  // archive.
  EXPECT_GT(member.dataOffset, stub.size());
  uint32_t crc = 0;
  EXPECT_EQ(ArjDecodeMember(source, member, [&](const void* d, size_t n) {
              crc = Crc32(d, n, crc);
              return 0;
            }),
            ARC_OK);
  // The same CRC as the first row of the table. Reading from an offset that left out the stub
  // would decode other bytes and miss it.
  EXPECT_EQ(crc, 0xbce1a8a9u);
}

TEST(ArjReader, DamagedArchivesGiveTheirErrors) {
  struct Case {
    const char* fixture;
    // In both archives the main header is intact, so Open succeeds and the damage appears with the
    // first member.
    int openResult;
    int firstResult;
  } cases[] = {
      {"badheader.arj", ARC_OK, ARC_BAD_HEADER},
      {"truncated.arj", ARC_OK, ARC_ARCHIVE_TRUNCATED},
  };
  for (const Case& c : cases) {
    std::string bytes = ReadHostFile(ArjFixture(c.fixture));
    MemorySource source(bytes.data(), bytes.size());
    ArjReader reader(source);
    ASSERT_EQ(reader.Open(), c.openResult) << c.fixture;
    ArjMember member;
    bool end = false;
    EXPECT_EQ(reader.Next(member, end), c.firstResult) << c.fixture;
  }
  // The text holds the first byte of the header marker, 60, without the EA that must follow, so a
  // search that looked for one byte alone would stop at it.
  std::string text = "no archive here, just text \x60 and more";
  MemorySource source(text.data(), text.size());
  ArjReader reader(source);
  EXPECT_EQ(reader.Open(), ARC_NOT_ARCHIVE);
}

TEST(ArjReader, ABadCrcIsFoundWhenDecoding) {
  std::string bytes = ReadHostFile(ArjFixture("badcrc.arj"));
  MemorySource source(bytes.data(), bytes.size());
  ArjReader reader(source);
  ASSERT_EQ(reader.Open(), ARC_OK);
  ArjMember member;
  bool end = false;
  ASSERT_EQ(reader.Next(member, end), ARC_OK);
  // The header read above is sound, and the callback accepts everything. The wrong checksum shows
  // only in this result, so a caller has to look at it even when data arrived.
  EXPECT_EQ(ArjDecodeMember(source, member, [](const void*, size_t) { return 0; }), ARC_BAD_DATA);
}

TEST(ArjMethod4, DecodesLiteralsAndMatches) {
  // "ab" as literals, then a match of length 4 from distance 2: "ababab".
  // Bits: 0 01100001, 0 01100010, 10 1 (c = 2 -> length 4), 0 000000001 (d = 1).
  std::string bitText = "0" "01100001" "0" "01100010" "10" "1" "0" "000000001";
  // The 31 bits round up to 4 bytes, (31 + 7) / 8, and the spare last bit stays 0.
  std::vector<unsigned char> packed((bitText.size() + 7) / 8, 0);
  // The highest bit of each byte is filled first, so the opening bits 00110000 become 0x30.
  for (size_t i = 0; i < bitText.size(); ++i)
    if (bitText[i] == '1') packed[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
  size_t given = 0;
  std::function<size_t(unsigned char*, size_t)> input = [&](unsigned char* b, size_t n) {
    // Hands out at most what is left: at first up to 4 bytes, then 0, which is how the decoder
    // learns that the input has ended.
    size_t k = std::min(n, packed.size() - given);
    std::memcpy(b, packed.data() + given, k);
    given += k;
    return k;
  };
  std::string out;
  // The size of 6 covers the two literals and the match of four, so decoding stops there and the
  // spare bit is not taken for another symbol.
  ASSERT_EQ(ArjDecodeMethod4(input, 6, [&](const void* d, size_t n) {
              out.append(static_cast<const char*>(d), n);
              return 0;
            }),
            ARC_OK);
  EXPECT_EQ(out, "ababab");
  // Data that ends long before the declared size is refused, not padded.
  given = 0;
  EXPECT_EQ(ArjDecodeMethod4(input, 100000, [](const void*, size_t) { return 0; }), ARC_BAD_DATA);
}
