// The whole Lhasa corpus: every archive lists as its "-hdr" file says and
// every member decodes with its CRC, except the methods liblhasa does not
// decode (which fail cleanly as unknown) and the archives damaged by design.
#include "unlha/core/member_names.h"
#include "unlha/format/lzh_archive.h"
#include "unlha/format/lzh_decode.h"
#include "unlha_test_support.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lhatest;

namespace {

struct Expected {
  std::map<std::string, std::string> fields;
  std::string operator[](const std::string& k) const {
    auto it = fields.find(k);
    return it == fields.end() ? std::string() : it->second;
  }
};

std::vector<Expected> ReadHdr(const std::string& path) {
  std::vector<Expected> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  Expected cur;
  while (std::getline(in, line)) {
    if (line == "--") {
      out.push_back(cur);
      cur = Expected{};
      continue;
    }
    size_t colon = line.find(": ");
    if (colon != std::string::npos) cur.fields[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> CorpusArchives() {
  std::vector<std::string> out;
  std::string root = TestData("lzh/corpus/archives");
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    if (name == "README" || (name.size() > 3 && name.substr(name.size() - 3) == ".md")) continue;
    out.push_back(fs::relative(e.path(), root).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Archives that are damaged on purpose, and what reading them must say.
bool DamagedByDesign(const std::string& name) { return name == "regression/truncated.lzh"; }

}  // namespace

TEST(Corpus, EveryArchiveListsAsItsHeaderDumpSays) {
  // Lhasa's expected outputs were made in London time.
  setenv("TZ", "Europe/London", 1);
  tzset();
  size_t checked = 0;
  for (const std::string& name : CorpusArchives()) {
    std::string hdr = TestData("lzh/corpus/output/" + name + "-hdr.txt");
    if (!fs::exists(hdr)) continue;
    SCOPED_TRACE(name);
    std::string bytes = ReadFile(TestData("lzh/corpus/archives/" + name));
    lzh::MemorySource src(bytes.data(), bytes.size());
    lzh::Archive a;
    lzh::ArchiveStatus s = lzh::ReadArchive(src, a);
    if (!DamagedByDesign(name)) {
      EXPECT_EQ(s, lzh::ArchiveStatus::Ok);
    }
    std::vector<Expected> expected = ReadHdr(hdr);
    ASSERT_EQ(a.members.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const lzh::Header& h = a.members[i];
      const Expected& e = expected[i];
      SCOPED_TRACE(e["filename"]);
      EXPECT_EQ(lzh::EffectiveMethod(h), e["compress_method"]);
      EXPECT_EQ(h.packedSize, std::stoull(e["compressed_length"]));
      EXPECT_EQ(h.originalSize, std::stoull(e["length"]));
      EXPECT_EQ(h.level, std::stoi(e["header_level"]));
      EXPECT_EQ(h.crc, std::stoul(e["crc"], nullptr, 16));
      std::string path = unlha::NormalPath(h);
      std::string want = e["path"] + e["filename"];
      // Lhasa shows all-capital DOS names in lower case and makes "/" in a
      // level-2 name "_": compare without case, and only the parts it keeps.
      if (!unlha::IsSymlink(h)) {
        if (h.IsDirectoryEntry() && !want.empty() && want.back() != '/') want += '/';
        // The dump prints a name holding a line feed over two lines.
        path.erase(std::remove(path.begin(), path.end(), '\n'), path.end());
        EXPECT_EQ(Lower(path), Lower(want));
      } else {
        EXPECT_EQ(unlha::LinkTarget(h), e["symlink_target"]);
      }
      if (!e["timestamp"].empty() && unlha::MemberHostTime(h) > 0) {
        EXPECT_EQ(unlha::MemberHostTime(h), std::stoll(e["timestamp"]));
      }
    }
    ++checked;
  }
  EXPECT_GE(checked, 200u);
}

TEST(Corpus, EveryMemberDecodesWithItsCrcOrFailsCleanly) {
  size_t decoded = 0, unknown = 0;
  for (const std::string& name : CorpusArchives()) {
    SCOPED_TRACE(name);
    std::string bytes = ReadFile(TestData("lzh/corpus/archives/" + name));
    lzh::MemorySource src(bytes.data(), bytes.size());
    lzh::Archive a;
    lzh::ReadArchive(src, a);
    ASSERT_FALSE(a.members.empty());
    for (const lzh::Header& h : a.members) {
      SCOPED_TRACE(unlha::NormalPath(h));
      // morphos h2_huge.lzh holds 4.7 GB of zeros (64-bit sizes); its header
      // is checked above, decoding it here would only cost time.
      if (h.originalSize > (64u << 20)) continue;
      uint64_t produced = 0;
      lzh::DecodeStatus s = lzh::DecodeMember(src, h, [&](const uint8_t*, size_t n) {
        produced += n;
        return true;
      });
      std::string method = lzh::EffectiveMethod(h);
      if (method == "-lh2-" || method == "-lh3-" || method == "-lk7-") {
        EXPECT_EQ(s, lzh::DecodeStatus::UnknownMethod);
        EXPECT_FALSE(lzh::CanDecode(h));
        ++unknown;
      } else if (DamagedByDesign(name)) {
        EXPECT_NE(s, lzh::DecodeStatus::Ok);
      } else {
        EXPECT_EQ(s, lzh::DecodeStatus::Ok);
        if (!h.IsDirectoryEntry()) {
          EXPECT_EQ(produced, h.originalSize);
        }
        ++decoded;
      }
    }
  }
  EXPECT_GE(decoded, 250u);
  EXPECT_EQ(unknown, 4u);
}
