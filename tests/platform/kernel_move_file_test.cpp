// MoveFileEx: replacing a file in one step, and leaving both files whole when
// the move is refused.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Moves files on a sandbox drive by DOS path and judges the outcome by contents. SetUp plants
// "new" and "old" for each test, so the text found under a name tells which file ended up there.
// Refused moves are checked for their error code and for untouched files, and the last test
// watches repeated replacements from a second thread.
class MoveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.writeFile("NEW.TMP", "new");
    drive.writeFile("OLD.TXT", "old");
  }
  SandboxDrive drive{'T'};
};

TEST_F(MoveFileTest, ReplacingPutsTheNewFileInPlace) {
  // The source is typed in lower case on purpose: DOS names match whatever their case.
  ASSERT_TRUE(MoveFileEx("T:\\new.tmp", "T:\\OLD.TXT", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(drive.readFile("OLD.TXT"), "new");
  EXPECT_FALSE(drive.exists("NEW.TMP"));
  // A missing target is simply created.
  drive.writeFile("NEW.TMP", "again");
  ASSERT_TRUE(MoveFileEx("T:\\NEW.TMP", "T:\\OTHER.TXT", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(drive.readFile("OTHER.TXT"), "again");
}

TEST_F(MoveFileTest, RefusedMovesLeaveBothFilesWhole) {
  drive.makeDir("DIR");
  drive.writeFile("RO.TXT", "read-only");
  // A host rename goes by the folder's permissions and not by the mode of the target, so the
  // refusal has to come from MoveFileEx itself.
  chmod(drive.hostPath("RO.TXT").c_str(), 0444);
  // U: is a working drive, so the move fails for crossing drives and not for an unknown one.
  SandboxDrive other('U');
  const struct {
    const char* what;
    std::string from;
    std::string to;
    DWORD flags;
    unsigned error;
  } cases[] = {
      {"a read-only target", "T:\\NEW.TMP", "T:\\RO.TXT", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {"a directory target", "T:\\NEW.TMP", "T:\\DIR", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {"another drive", "T:\\NEW.TMP", "U:\\OLD.TXT", MOVEFILE_REPLACE_EXISTING, ERROR_NOT_SAME_DEVICE},
      {"a missing source", "T:\\NONE.TMP", "T:\\OLD.TXT", MOVEFILE_REPLACE_EXISTING, ERROR_FILE_NOT_FOUND},
      {"a missing target folder", "T:\\NEW.TMP", "T:\\NOPE\\OLD.TXT", MOVEFILE_REPLACE_EXISTING,
       ERROR_PATH_NOT_FOUND},
      {"no replacing without the flag", "T:\\NEW.TMP", "T:\\OLD.TXT", 0, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(MoveFileEx(c.from.c_str(), c.to.c_str(), c.flags));
    EXPECT_EQ(GetLastDosError(), c.error);
    // The rows share one set of files, so a row that damaged a file would also spoil the rows
    // after it.
    EXPECT_EQ(drive.readFile("NEW.TMP"), "new");
    EXPECT_EQ(drive.readFile("OLD.TXT"), "old");
    EXPECT_EQ(drive.readFile("RO.TXT"), "read-only");
  }
  EXPECT_FALSE(other.exists("OLD.TXT"));
}

TEST_F(MoveFileTest, WithoutTheFlagItMovesToAFreeName) {
  ASSERT_TRUE(MoveFileEx("T:\\NEW.TMP", "T:\\FREE.TXT", 0));
  EXPECT_EQ(drive.readFile("FREE.TXT"), "new");
  EXPECT_FALSE(drive.exists("NEW.TMP"));
}

TEST_F(MoveFileTest, AReaderSeesTheOldFileOrTheNewOneNeverAPart) {
  // Each version is 8192 times a single letter, so a short or mixed read equals neither.
  const std::string a(8192, 'a'), b(8192, 'b');
  drive.writeFile("LIVE.TXT", a);
  std::atomic<bool> done{false};
  std::atomic<int> missing{0}, mixed{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      std::ifstream in(drive.hostPath("LIVE.TXT"), std::ios::binary);
      // A failed open means the name was gone for a moment, as it would be if the target were
      // deleted before the rename.
      if (!in) {
        ++missing;
        continue;
      }
      std::ostringstream text;
      text << in.rdbuf();
      if (text.str() != a && text.str() != b) ++mixed;
      ++reads;
    }
  });
  for (int i = 0; i < 200; ++i) {
    // The live file starts as a; round 0 puts b there and round 1 puts a, so each replacement
    // really changes the contents.
    drive.writeFile("LIVE.TMP", i % 2 ? a : b);
    ASSERT_TRUE(MoveFileEx("T:\\LIVE.TMP", "T:\\LIVE.TXT", MOVEFILE_REPLACE_EXISTING));
  }
  // The flag ends the reader's loop, and the join makes its counters final before they are read.
  done = true;
  reader.join();
  // Without a single finished read the two zero counts below would prove nothing.
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(missing.load(), 0);
  EXPECT_EQ(mixed.load(), 0);
}

}  // namespace
