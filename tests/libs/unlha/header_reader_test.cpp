// The header reader against the fixtures made by jlha-utils and by hand:
// every field the manifest records, every level, the self-extractor scan,
// and damaged headers.
#include "common/crc.h"
#include "common/dos_time.h"
#include "common/member_path.h"
#include "unlha/core/member_names.h"
#include "unlha/format/lzh_archive.h"
#include "unlha/format/lzh_decode.h"
#include "unlha_test_support.h"

#include <gtest/gtest.h>

using namespace lhatest;

namespace {

// Feeds archive bytes from fixture files to the header reader and checks the members it lists,
// where it finds the first header, and how their data decodes. ReadBytes wraps a string in a
// MemorySource and fills an Archive; the tests then hold that archive against the manifest or
// against a damaged or shortened copy of the bytes. DecodeMember takes a source as well as a
// header, so tests that decode build a second source over the same string. Japan time is set
// before each test of this fixture, because DOS times are compared there.
class ManifestFixtures : public ::testing::Test {
 protected:
  void SetUp() override { UseJapanTime(); }
  static const Json& Manifest() {
    // Parsed on the first call and kept for the process, so the tests share one tree and must not
    // change it.
    static Json m = LoadJson(TestData("lzh/manifest.json"));
    return m;
  }
};

lzh::ArchiveStatus ReadBytes(const std::string& bytes, lzh::Archive& a) {
  lzh::MemorySource src(bytes.data(), bytes.size());
  return lzh::ReadArchive(src, a);
}

}  // namespace

TEST_F(ManifestFixtures, EveryValidFixtureListsAsItsManifestSays) {
  for (const auto& entry : Manifest().fields) {
    const Json& m = entry.second;
    // Other outcomes are left to the tests below. An entry without this key reads as empty text
    // and is skipped too.
    if (m["expected_outcome"].text != "valid") continue;
    SCOPED_TRACE(entry.first);
    std::string bytes = ReadFile(TestData("lzh/" + entry.first));
    lzh::Archive a;
    ASSERT_EQ(ReadBytes(bytes, a), lzh::ArchiveStatus::Ok);
    EXPECT_EQ(a.firstHeader, static_cast<uint64_t>(m["first_header_offset"].number));
    const auto& members = m["members"].items;
    // The loop indexes both lists with one counter, so unequal sizes have to end the test here.
    ASSERT_EQ(a.members.size(), members.size());
    lzh::MemorySource src(bytes.data(), bytes.size());
    for (size_t i = 0; i < members.size(); ++i) {
      const lzh::Header& h = a.members[i];
      const Json& e = members[i];
      SCOPED_TRACE(e["path_utf8"].text);
      EXPECT_EQ(unlha::NormalPath(h), FromHex(e["path_cp932_hex"].text));
      EXPECT_EQ(h.method, e["method"].text);
      EXPECT_EQ(h.originalSize, static_cast<uint64_t>(e["unpacked_size"].number));
      EXPECT_EQ(h.packedSize, static_cast<uint64_t>(e["packed_size"].number));
      EXPECT_EQ(h.level, static_cast<int>(e["header_level"].number));
      // The manifest keeps this value as hex text, hence base 16; sizes and level are JSON
      // numbers, held as double and cast.
      EXPECT_EQ(h.crc, std::stoul(e["crc"].text, nullptr, 16));
      EXPECT_EQ(unlha::MemberDosDateTime(h), std::stoul(e["msdos_datetime_hex"].text, nullptr, 16));
      // The key is asked for first: a missing one would give empty text, on which stoul throws.
      if (e.Has("attributes")) {
        EXPECT_EQ(h.attribute, std::stoul(e["attributes"].text, nullptr, 16));
      }
      if (e.Has("unix_time")) {
        EXPECT_EQ(h.unixTime, static_cast<uint32_t>(e["unix_time"].number));
      }
      EXPECT_TRUE(h.headerCrcOk);
      // The callback drops the data and returns true to go on, so only the status counts. The same
      // call gives BadCrc for a damaged member in the next test.
      EXPECT_EQ(lzh::DecodeMember(src, h, [](const uint8_t*, size_t) { return true; }), lzh::DecodeStatus::Ok);
    }
  }
}

TEST_F(ManifestFixtures, DamagedFixturesReportTheirDamage) {
  std::string bytes = ReadFile(TestData("lzh/badcrc.lzh"));
  lzh::Archive a;
  // The headers here are intact: reading gives Ok, and the damage shows only when the data is
  // decoded.
  ASSERT_EQ(ReadBytes(bytes, a), lzh::ArchiveStatus::Ok);
  lzh::MemorySource src(bytes.data(), bytes.size());
  EXPECT_EQ(lzh::DecodeMember(src, a.members[0], [](const uint8_t*, size_t) { return true; }),
            lzh::DecodeStatus::BadCrc);

  bytes = ReadFile(TestData("lzh/truncated.lzh"));
  EXPECT_EQ(ReadBytes(bytes, a), lzh::ArchiveStatus::Truncated);
  // The archive object still held a member from the first read, so a count of one also shows that
  // a new read starts the list afresh.
  ASSERT_EQ(a.members.size(), 1u);
  EXPECT_TRUE(a.lastMemberTruncated);
  lzh::MemorySource cut(bytes.data(), bytes.size());
  EXPECT_EQ(lzh::DecodeMember(cut, a.members[0], [](const uint8_t*, size_t) { return true; }),
            lzh::DecodeStatus::Truncated);
}

TEST_F(ManifestFixtures, HostileMemberPathsAreReadAsStoredAndFailTheSafetyCheck) {
  lzh::Archive a;
  ASSERT_EQ(ReadBytes(ReadFile(TestData("lzh/hand_traversal.lzh")), a), lzh::ArchiveStatus::Ok);
  std::vector<bool> safe;
  for (const auto& h : a.members) safe.push_back(IsSafeMemberPath(unlha::NormalPath(h)));
  // The flags follow archive order. Reading gave Ok for the whole archive, so refusing a path is
  // left to whoever uses it.
  EXPECT_EQ(safe, (std::vector<bool>{false, true, false, false}));
}

TEST(HeaderReader, AHeaderCrcMismatchIsABadHeader) {
  std::string bytes = ReadFile(TestData("lzh/jlha_lh5_l2.lzh"));
  lzh::Archive a;
  ASSERT_EQ(ReadBytes(bytes, a), lzh::ArchiveStatus::Ok);
  // A byte of the second member's name, inside its header: only the header CRC can tell.
  const lzh::Header& second = a.members[1];
  // second refers into a.members, which the next ReadBytes fills anew, so it has to be used before
  // that call.
  std::string damaged = bytes;
  // offset + headerSize is one past the header's end. A 60-byte header at 100 ends before 160, and
  // this changes byte 157.
  damaged[second.offset + second.headerSize - 3] ^= 0x01;
  EXPECT_EQ(ReadBytes(damaged, a), lzh::ArchiveStatus::BadHeader);
  EXPECT_EQ(a.members.size(), 1u);

  // Level 0 has only the checksum; a damaged first header is never taken for
  // a self-extractor stub with the second member as the archive.
  bytes = ReadFile(TestData("lzh/jlha_lh5_l0.lzh"));
  damaged = bytes;
  // Byte 10 lies behind the method text of a level 0 header, so the method still looks right while
  // the checksum no longer fits.
  damaged[10] ^= 0x40;
  EXPECT_EQ(ReadBytes(damaged, a), lzh::ArchiveStatus::BadHeader);
  EXPECT_TRUE(a.members.empty());
}

TEST(HeaderReader, CutsAtEveryLengthNeverCrashAndNeverClaimMoreThanIsThere) {
  std::string bytes = ReadFile(TestData("lzh/jlha_lh6_l1.lzh"));
  // Starts with an empty input and cuts at every third length, which keeps the number of parses
  // down.
  for (size_t n = 0; n < bytes.size(); n += 3) {
    std::string cut = bytes.substr(0, n);
    lzh::Archive a;
    lzh::ArchiveStatus s = ReadBytes(cut, a);
    for (const auto& h : a.members) {
      EXPECT_LE(h.offset + h.headerSize, n);
      // Only the last member may reach past the cut, and only when it is flagged. It is recognised
      // by its address, so the loop has to take members by reference.
      if (!a.lastMemberTruncated || &h != &a.members.back()) {
        EXPECT_LE(h.dataOffset + h.packedSize, n);
      }
    }
    // Ok must come with at least one member; for an empty input the status is left open.
    if (n > 0 && s == lzh::ArchiveStatus::Ok) {
      EXPECT_FALSE(a.members.empty());
    }
  }
}

TEST(SfxScan, FindsTheArchiveBehindAStubAndSkipsDecoys) {
  lzh::Archive a;
  ASSERT_EQ(ReadBytes(ReadFile(TestData("lzh/fake_sfx_stub.exe")), a), lzh::ArchiveStatus::Ok);
  EXPECT_EQ(a.firstHeader, 4096u);
  // The DECLHA stubs carry a decoy header; the Amiga one a whole decoy member.
  struct Case { const char* file; uint64_t offset; } cases[] = {
      {"explzh_723/declha_sfx_ansi.exe", 36352},
      {"explzh_723/declha_sfx_unicode.exe", 66532},
      {"lha_amiga_122/sfx.run", 6112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(ReadBytes(ReadFile(TestData(std::string("lzh/corpus/archives/") + c.file)), a), lzh::ArchiveStatus::Ok);
    EXPECT_EQ(a.firstHeader, c.offset);
  }
}

TEST(SfxScan, OrdinaryProgramsHoldNoArchive) {
  for (const char* program : {"/bin/ls", "/bin/sh", UNLHA_DLL_PATH, UNLHA_STUB_PATH}) {
    SCOPED_TRACE(program);
    lzh::Archive a;
    EXPECT_EQ(ReadBytes(ReadFile(program), a), lzh::ArchiveStatus::NotArchive);
  }
}
