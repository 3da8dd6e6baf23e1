// Whole archives: a member packed by the compressor, wrapped in a minimal
// level-0 header, is accepted by lhasa and 7-Zip.
#include "common/crc.h"
#include "lh_test_support.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Packs sample data with the compressor, wraps it by hand in a one-member archive and asks outside
// programs whether they accept it. Level0Archive builds the bytes, PeerArchive::Save puts them in
// a temporary folder, and RunQuietly reduces the program's verdict to its exit status. The last
// test damages a member to prove that a zero status means something. Programs are started by full
// path, so Installed checks those same paths first.
extern char** environ;

using lhtest::Bytes;

namespace {

// Lowest byte first: 0x1234 in 2 bytes becomes 34 12. The value has 32 bits, so `bytes` may be at
// most 4.
void PutLe(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One member with a level-0 header, then the end-of-archive byte.
Bytes Level0Archive(int method, const std::string& name, const Bytes& data, const Bytes& packed) {
  Bytes h;
  h.push_back(0);  // header size, filled in below
  h.push_back(0);  // checksum, filled in below
  std::string id = "-lh" + std::to_string(method) + "-";
  h.insert(h.end(), id.begin(), id.end());
  PutLe(h, static_cast<uint32_t>(packed.size()), 4);
  PutLe(h, static_cast<uint32_t>(data.size()), 4);
  // The DOS date sits in the upper 16 bits and the time in the lower; the year counts from 1980,
  // so 44 means 2024.
  PutLe(h, (44u << 25) | (6u << 21) | (1u << 16) | (12u << 11), 4);  // 2024-06-01 12:00:00
  h.push_back(0x20);
  h.push_back(0);
  // One byte holds the length. As the size byte below also has to cover the name, it may be at
  // most 233 characters.
  h.push_back(static_cast<uint8_t>(name.size()));
  h.insert(h.end(), name.begin(), name.end());
  // The checksum covers the unpacked data, so a peer has to decompress the member to verify it.
  PutLe(h, Crc16Arc(data.data(), data.size()), 2);
  // The first two bytes do not count: for ONE.TXT the header has 31 bytes and this becomes 29.
  h[0] = static_cast<uint8_t>(h.size() - 2);
  // Sum modulo 256 of the bytes after the first two. It must be taken before the packed data is
  // appended, which belongs to neither sum nor size.
  uint8_t sum = 0;
  for (size_t i = 2; i < h.size(); ++i) sum = static_cast<uint8_t>(sum + h[i]);
  h[1] = sum;
  h.insert(h.end(), packed.begin(), packed.end());
  h.push_back(0);
  return h;
}

// Runs a peer quietly; returns its exit status, or -1 when it could not run.
int RunQuietly(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawn does not search PATH, so the first argument has to be a path to the program.
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // A peer killed by a signal has no exit status and counts as not run.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool Installed(const char* path) { return access(path, X_OK) == 0; }

class PeerArchive : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  std::string Save(const std::string& name, const Bytes& bytes) {
    std::string path = dir_ + "/" + name;
    // Binary mode, and an existing file of that name is replaced. If opening fails, the check
    // above marks the test as failed and the path is still returned.
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f) return path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

  // Must stay above dir_, which is initialised from it.
  TempFolder folder_{"lh_encoder_archive"};
  const std::string& dir_ = folder_.path();
};

struct Member {
  const char* name;
  Bytes data;
};

std::vector<Member> Members() {
  // Text, then noise, then one repeated letter: 320000 bytes whose statistics change twice, so one
  // set of codes does not suit the whole member.
  Bytes mixed = lhtest::TextBytes(150000, 41);
  Bytes noise = lhtest::RandomBytes(90000, 42);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  mixed.insert(mixed.end(), 80000, 'z');
  // The extremes are a single byte, where there is nothing to match, and 300000 equal bytes, which
  // are nearly one long match.
  return {{"ONE.TXT", Bytes{'!'}},
          {"TEXT.TXT", lhtest::TextBytes(300000, 43)},
          {"MIXED.BIN", mixed},
          {"ZEROS.BIN", Bytes(300000, 0)}};
}

}  // namespace

TEST_F(PeerArchive, LhasaTestsEveryMemberAsSound) {
  if (!Installed("/usr/bin/lhasa")) GTEST_SKIP() << "lhasa is not installed";
  for (int method : {5, 6, 7})
    for (const Member& m : Members()) {
      Bytes packed = lhtest::Compress(method, m.data);
      // Method and member name go into the file name, as in L5ONE.TXT.LZH, so a failure can be
      // traced to its archive.
      std::string path = Save(std::string("L") + std::to_string(method) + m.name + ".LZH",
                              Level0Archive(method, m.name, m.data, packed));
      EXPECT_EQ(RunQuietly({"/usr/bin/lhasa", "t", path}), 0) << m.name << " lh" << method;
    }
}

TEST_F(PeerArchive, SevenZipTestsEveryMemberAsSound) {
  if (!Installed("/usr/bin/7zz")) GTEST_SKIP() << "7zz is not installed";
  for (int method : {5, 6, 7})
    for (const Member& m : Members()) {
      Bytes packed = lhtest::Compress(method, m.data);
      std::string path = Save(std::string("S") + std::to_string(method) + m.name + ".LZH",
                              Level0Archive(method, m.name, m.data, packed));
      EXPECT_EQ(RunQuietly({"/usr/bin/7zz", "t", path}), 0) << m.name << " lh" << method;
    }
}

TEST_F(PeerArchive, ThePeersNoticeADamagedMember) {
  // Without this the two tests above could pass on peers that check nothing.
  Bytes data = lhtest::TextBytes(200000, 44);
  Bytes packed = lhtest::Compress(5, data);
  // XOR with a nonzero value always changes the byte. The header still carries the size and CRC of
  // the good data, so a peer that decompresses has something to notice.
  packed[packed.size() / 2] ^= 0x5A;
  std::string path = Save("BAD.LZH", Level0Archive(5, "BAD.TXT", data, packed));
  // A plain condition instead of a skip, so that one missing peer does not keep the other from
  // being checked.
  if (Installed("/usr/bin/lhasa")) {
    EXPECT_NE(RunQuietly({"/usr/bin/lhasa", "t", path}), 0);
  }
  if (Installed("/usr/bin/7zz")) {
    EXPECT_NE(RunQuietly({"/usr/bin/7zz", "t", path}), 0);
  }
}
