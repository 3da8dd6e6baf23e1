#include "common/byte_source.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

const std::string kBytes = "0123456789";

// One read and what it must give, for any source holding kBytes.
struct ReadCase {
  uint64_t offset;
  size_t length;
  std::string expected;
};

const ReadCase kReads[] = {
    {0, 4, "0123"},
    {6, 4, "6789"},        // ends exactly at the end
    {7, 8, "789"},         // runs past the end: only what is there
    {0, 10, "0123456789"},
    {10, 4, ""},           // at the end
    {11, 4, ""},           // past the end
    {3, 0, ""},
};

// Reads every case through both calls and checks the bytes, the counts and
// that nothing was written beyond the count.
void ExpectReads(ByteSource& source) {
  for (const ReadCase& c : kReads) {
    std::string buffer(c.length + 1, '#');
    size_t got = source.ReadAt(c.offset, buffer.data(), c.length);
    EXPECT_EQ(buffer.substr(0, got), c.expected) << "ReadAt at " << c.offset;
    EXPECT_EQ(buffer[got], '#') << "ReadAt at " << c.offset;
    std::string again(c.length + 1, '#');
    long long n = source.Read(c.offset, again.data(), c.length);
    ASSERT_GE(n, 0) << "Read at " << c.offset;
    EXPECT_EQ(again.substr(0, static_cast<size_t>(n)), c.expected) << "Read at " << c.offset;
    EXPECT_EQ(again[static_cast<size_t>(n)], '#') << "Read at " << c.offset;
  }
  EXPECT_FALSE(source.Failed()) << "the end of the source is no failure";
}

// A source whose reads copy `good` bytes and then fail while `failing` is set.
class BrokenSource : public ByteSource {
 public:
  bool failing = true;
  size_t good = 3;
  uint64_t Size() const override { return 100; }

 protected:
  bool Fetch(uint64_t, void* buffer, size_t length, size_t& copied) override {
    copied = failing && good < length ? good : length;
    std::memset(buffer, 'x', copied);
    return !(failing && good < length);
  }
};

}  // namespace

TEST(ByteSource, MemoryReadsStopAtTheEndOfTheBlock) {
  MemorySource source(kBytes.data(), kBytes.size());
  EXPECT_EQ(source.Size(), 10u);
  ExpectReads(source);
  char far[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(source.Read(UINT64_MAX, far, sizeof far), 0) << "no wrap-around into the data";
  EXPECT_EQ(far[0], '#');
  MemorySource empty(nullptr, 0);
  char c = '#';
  EXPECT_EQ(empty.ReadAt(0, &c, 1), 0u);
  EXPECT_EQ(empty.Read(0, &c, 1), 0);
  EXPECT_FALSE(empty.Failed());
}

TEST(ByteSource, FileReadsMatchMemoryReadsAndKeepTheSizeFromTheOpening) {
  SandboxDrive drive('T');
  drive.writeFile("a.bin", kBytes);
  FileSource source;
  EXPECT_EQ(source.Size(), 0u);
  ASSERT_TRUE(source.Open(drive.hostPath("a.bin")));
  EXPECT_EQ(source.Size(), 10u);
  ExpectReads(source);
  // The host reads files, which may grow, beyond the size they had: an offset
  // it cannot address is a failed read, not the end of the file.
  char far[4];
  EXPECT_EQ(source.Read(UINT64_MAX, far, sizeof far), -1);
  EXPECT_TRUE(source.Failed());
  // Reopening another file reads that one.
  drive.writeFile("b.bin", "abc");
  ASSERT_TRUE(source.Open(drive.hostPath("b.bin")));
  EXPECT_EQ(source.Size(), 3u);
  char buffer[8] = {};
  EXPECT_EQ(source.ReadAt(0, buffer, sizeof buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST(ByteSource, FilesThatCannotBeOpenedSayWhyInErrno) {
  SandboxDrive drive('T');
  drive.writeFile("plain.txt", "x");
  drive.makeDir("folder");
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {drive.hostPath("missing.lzh"), ENOENT},
      {drive.hostPath("plain.txt/inner.lzh"), ENOTDIR},
      {drive.hostPath("folder"), EISDIR},
      {"/dev/null", EINVAL},  // opens, but is no regular file
  };
  for (const Case& c : cases) {
    FileSource source;
    errno = 0;
    EXPECT_FALSE(source.Open(c.path)) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
    EXPECT_EQ(source.Size(), 0u) << c.path;
    char byte;
    EXPECT_EQ(source.Read(0, &byte, 1), -1) << "a source that did not open reads nothing: " << c.path;
  }
}

TEST(ByteSource, FailureStaysMarkedUntilTheFileIsOpenedAgain) {
  SandboxDrive drive('T');
  drive.writeFile("a.bin", kBytes);
  FileSource source;
  char buffer[4];
  // Nothing is open yet: the read fails rather than looking like an empty file.
  EXPECT_EQ(source.ReadAt(0, buffer, sizeof buffer), 0u);
  EXPECT_TRUE(source.Failed());
  // A failed opening leaves the mark.
  EXPECT_FALSE(source.Open(drive.hostPath("missing.bin")));
  EXPECT_TRUE(source.Failed());
  ASSERT_TRUE(source.Open(drive.hostPath("a.bin")));
  EXPECT_FALSE(source.Failed());
  EXPECT_EQ(source.Read(0, buffer, sizeof buffer), 4);
  EXPECT_FALSE(source.Failed());
}

TEST(ByteSource, AFailedReadKeepsItsBytesForReadAtAndCountsAsMinusOneForRead) {
  BrokenSource source;
  char buffer[8];
  EXPECT_EQ(source.ReadAt(0, buffer, sizeof buffer), 3u) << "the bytes before the failure are kept";
  EXPECT_TRUE(source.Failed());
  EXPECT_EQ(source.Read(0, buffer, sizeof buffer), -1) << "Read counts none of them";
  // A short read that does not fail is no failure for Read, but the earlier
  // failure stays marked.
  EXPECT_EQ(source.Read(0, buffer, 2), 2);
  source.failing = false;
  EXPECT_EQ(source.Read(0, buffer, sizeof buffer), 8);
  EXPECT_EQ(source.ReadAt(0, buffer, sizeof buffer), 8u);
  EXPECT_TRUE(source.Failed());
}
