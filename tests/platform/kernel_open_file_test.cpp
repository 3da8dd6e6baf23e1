// OpenFile styles and share modes, _lopen, _lcreat and _dos_creatnew.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

std::string ReadAll(HFILE file) {
  std::string text;
  char buffer[64];
  UINT got;
  while ((got = _lread(file, buffer, sizeof buffer)) != 0 && got != (UINT)HFILE_ERROR) text.append(buffer, got);
  return text;
}

class OpenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.writeFile("A.TXT", "hello");
    drive.makeDir("SUB");
  }
  SandboxDrive drive{'T'};
};

// One row of the style table: what is opened, how, and what must follow.
struct StyleCase {
  const char* what;
  std::function<void(const SandboxDrive&)> prepare;  // extra fixture, may be empty
  const char* path;
  UINT style;
  unsigned error;  // 0 when the open must succeed
  // A check that looks at the file after closing closes the handle itself; the loop's own _lclose
  // then meets a closed handle, and its answer is ignored.
  std::function<void(const SandboxDrive&, HFILE)> check;  // after a success, may be empty
};

// The order of the rows matters: "read-only file created over" uses the RO.TXT made by the row
// before it, and the second fifo row uses the PIPE of the first.
TEST_F(OpenFileTest, StylesOpenCreateTestDeleteAndParse) {
  const StyleCase cases[] = {
      {"read", {}, "T:\\A.TXT", OF_READ, 0,
       [](const SandboxDrive&, HFILE f) {
         EXPECT_EQ(ReadAll(f), "hello");
         EXPECT_EQ(_lwrite(f, "x", 1), (UINT)HFILE_ERROR);
       }},
      {"write keeps the rest", {}, "T:\\A.TXT", OF_WRITE, 0,
       [](const SandboxDrive& d, HFILE f) {
         // Opening for writing alone does not truncate, so two bytes at position 0 turn "hello"
         // into "xyllo".
         EXPECT_EQ(_lwrite(f, "xy", 2), 2u);
         _lclose(f);
         EXPECT_EQ(d.readFile("A.TXT"), "xyllo");
       }},
      {"readwrite", {}, "t:\\sub\\..\\a.txt", OF_READWRITE, 0,
       [](const SandboxDrive& d, HFILE f) {
         char two[2];
         // Reading and writing share one position: after two bytes read, "LL" lands on the third
         // and fourth letters.
         EXPECT_EQ(_lread(f, two, 2), 2u);
         EXPECT_EQ(_lwrite(f, "LL", 2), 2u);
         _lclose(f);
         EXPECT_EQ(d.readFile("A.TXT"), "heLLo");
       }},
      {"create truncates", {}, "T:\\A.TXT", OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE, 0,
       [](const SandboxDrive& d, HFILE f) {
         // The file is already empty before the first write, so the truncation belongs to the
         // open.
         EXPECT_EQ(d.readFile("A.TXT"), "");
         EXPECT_EQ(_lwrite(f, "new", 3), 3u);
         _lclose(f);
         EXPECT_EQ(d.readFile("A.TXT"), "new");
       }},
      {"create makes a new file", {}, "T:\\SUB\\NEW.TXT", OF_CREATE | OF_WRITE, 0,
       [](const SandboxDrive& d, HFILE f) {
         _lclose(f);
         EXPECT_TRUE(d.exists("SUB/NEW.TXT"));
       }},
      {"exist closes again", {}, "T:\\A.TXT", OF_EXIST, 0,
       [](const SandboxDrive& d, HFILE f) {
         char byte;
         // OF_EXIST answers a handle number that is already closed, so success shows only that the
         // file is there.
         EXPECT_EQ(_lread(f, &byte, 1), (UINT)HFILE_ERROR);
         EXPECT_EQ(d.readFile("A.TXT"), "hello");
       }},
      {"delete", {}, "T:\\A.TXT", OF_DELETE, 0,
       [](const SandboxDrive& d, HFILE) { EXPECT_FALSE(d.exists("A.TXT")); }},
      {"parse touches nothing", {}, "T:\\SUB\\..\\NONE.TXT", OF_PARSE, 0,
       [](const SandboxDrive& d, HFILE f) {
         // OF_PARSE opens nothing; its 0 means success and is not a handle to use.
         EXPECT_EQ(f, 0);
         EXPECT_FALSE(d.exists("NONE.TXT"));
       }},
      {"missing file", {}, "T:\\NONE.TXT", OF_READ, ERROR_FILE_NOT_FOUND, {}},
      {"missing folder", {}, "T:\\NOPE\\A.TXT", OF_READ, ERROR_PATH_NOT_FOUND, {}},
      {"create in a missing folder", {}, "T:\\NOPE\\A.TXT", OF_CREATE | OF_WRITE, ERROR_PATH_NOT_FOUND, {}},
      {"read-only file for writing",
       [](const SandboxDrive& d) {
         d.writeFile("RO.TXT", "keep");
         chmod(d.hostPath("RO.TXT").c_str(), 0444);
       },
       "T:\\RO.TXT", OF_WRITE, ERROR_ACCESS_DENIED, {}},
      {"read-only file created over", {}, "T:\\RO.TXT", OF_CREATE | OF_WRITE, ERROR_ACCESS_DENIED, {}},
      {"a directory", {}, "T:\\SUB", OF_READ, ERROR_ACCESS_DENIED, {}},
      {"a directory created over", {}, "T:\\SUB", OF_CREATE | OF_WRITE, ERROR_ACCESS_DENIED, {}},
      {"a fifo never blocks",
       [](const SandboxDrive& d) { ASSERT_EQ(mkfifo(d.hostPath("PIPE").c_str(), 0666), 0); },
       "T:\\PIPE", OF_READ, ERROR_ACCESS_DENIED, {}},
      {"a fifo for writing never blocks", {}, "T:\\PIPE", OF_WRITE, ERROR_ACCESS_DENIED, {}},
      {"a socket",
       [](const SandboxDrive& d) {
         int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::string path = d.hostPath("SOCK");
         // sun_path is a short fixed array; the strict comparison leaves room for the terminator
         // that strcpy adds.
         ASSERT_LT(path.size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, path.c_str());
         ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         // Closing the descriptor leaves the socket's name in the folder, which is what the row
         // then tries to open.
         close(s);
       },
       "T:\\SOCK", OF_READ, ERROR_ACCESS_DENIED, {}},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier rows change or delete A.TXT, so each row starts from a fresh copy.
    drive.writeFile("A.TXT", "hello");
    if (c.prepare) c.prepare(drive);
    OFSTRUCT info;
    // The filling makes sure that a correct nErrCode or fFixedDisk was written by OpenFile and was
    // not there by luck.
    std::memset(&info, 0xCC, sizeof info);
    HFILE file = OpenFile(c.path, &info, c.style);
    if (c.error) {
      EXPECT_EQ(file, HFILE_ERROR);
      EXPECT_EQ(info.nErrCode, c.error);
      EXPECT_EQ(GetLastDosError(), c.error);
      continue;
    }
    ASSERT_NE(file, HFILE_ERROR) << "error " << info.nErrCode;
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_EQ(info.fFixedDisk, 1);
    if (c.check) c.check(drive, file);
    _lclose(file);
  }
}

TEST_F(OpenFileTest, PathNameReceivesTheFullCanonicalPath) {
  unsigned drives;
  // _dos_setdrive counts from 1 for A:, so T gives 19 + 1 = 20.
  _dos_setdrive(drive.letter() - 'A' + 1, &drives);
  // Names without a folder are now resolved against T:\SUB.
  ASSERT_EQ(_dos_chdir("T:\\SUB"), 0u);
  const struct {
    const char* typed;
    UINT style;
    const char* full;
  } cases[] = {
      {"..\\a.txt", OF_READ, "T:\\A.TXT"},
      {"t:\\sub\\.\\..\\A.TXT", OF_EXIST, "T:\\A.TXT"},
      {"NEW.TXT", OF_PARSE, "T:\\SUB\\NEW.TXT"},
      {"MISSING.TXT", OF_READ, "T:\\SUB\\MISSING.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    OFSTRUCT info;
    HFILE file = OpenFile(c.typed, &info, c.style);
    // Compared before looking at the result, because the full path is filled in even when the open
    // fails, as for MISSING.TXT.
    EXPECT_STREQ(info.szPathName, c.full);
    // OF_EXIST and OF_PARSE leave no open handle behind, so there is nothing to close for them.
    if (file != HFILE_ERROR && !(c.style & (OF_EXIST | OF_PARSE))) _lclose(file);
  }
}

TEST_F(OpenFileTest, ReopenUsesTheRecordedPath) {
  OFSTRUCT info;
  HFILE first = OpenFile("T:\\SUB\\..\\A.TXT", &info, OF_EXIST);
  ASSERT_NE(first, HFILE_ERROR);
  // The null name is fine here: OF_REOPEN takes the path that the first call stored in info.
  HFILE again = OpenFile(nullptr, &info, OF_REOPEN | OF_READ);
  ASSERT_NE(again, HFILE_ERROR);
  EXPECT_EQ(ReadAll(again), "hello");
  EXPECT_STREQ(info.szPathName, "T:\\A.TXT");
  _lclose(again);
}

TEST_F(OpenFileTest, HandlesAreSmallNumbersAboveTheStandardDevices) {
  HFILE a = _lopen("T:\\A.TXT", READ);
  HFILE b = _lopen("T:\\A.TXT", READ);
  // The numbers 0 to 4 belong to the standard devices, so files start at 5.
  ASSERT_GE(a, 5);
  ASSERT_GE(b, 5);
  EXPECT_NE(a, b);
  // Handles have to fit in 16 bits.
  EXPECT_LE(b, 0xFFFF);
  _lclose(a);
  HFILE c = _lopen("T:\\A.TXT", READ);
  EXPECT_EQ(c, a);  // the lowest free number comes back
  _lclose(b);
  _lclose(c);
}

// ---- Share modes ------------------------------------------------------------

TEST_F(OpenFileTest, ShareModesWithinOneProcess) {
  const struct {
    const char* what;
    UINT first;
    UINT second;
    bool secondOpens;
  } cases[] = {
      {"deny-write beside deny-write", OF_READ | OF_SHARE_DENY_WRITE, OF_READ | OF_SHARE_DENY_WRITE, true},
      {"deny-none beside exclusive", OF_READ | OF_SHARE_EXCLUSIVE, OF_READ | OF_SHARE_DENY_NONE, true},
      {"compatibility beside exclusive", OF_READ | OF_SHARE_EXCLUSIVE, OF_READ, true},
      // The program's text-file modes: a write (create) while a read holds the
      // file waits, fails, and leaves the file whole.
      {"create beside an exclusive read", OF_READ | OF_SHARE_EXCLUSIVE,
       OF_CREATE | OF_SHARE_EXCLUSIVE | OF_WRITE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OFSTRUCT one, two;
    // The first handle stays open during the second attempt; each has its own OFSTRUCT, so the
    // error read below belongs to the second.
    HFILE first = OpenFile("T:\\A.TXT", &one, c.first);
    ASSERT_NE(first, HFILE_ERROR);
    HFILE second = OpenFile("T:\\A.TXT", &two, c.second);
    if (c.secondOpens) {
      EXPECT_NE(second, HFILE_ERROR);
      _lclose(second);
    } else {
      EXPECT_EQ(second, HFILE_ERROR);
      EXPECT_EQ(two.nErrCode, ERROR_SHARING_VIOLATION);
      // The sharing check has to come before the truncation, or a refused create would still empty
      // the file.
      EXPECT_EQ(drive.readFile("A.TXT"), "hello");
    }
    _lclose(first);
  }
  // Once the holder closes, the exclusive open goes through at once.
  OFSTRUCT info;
  HFILE file = OpenFile("T:\\A.TXT", &info, OF_READ | OF_SHARE_EXCLUSIVE);
  EXPECT_NE(file, HFILE_ERROR);
  _lclose(file);
}

TEST_F(OpenFileTest, ShareBitsThatNameNoModeAreRefusedBeforeCreating) {
  OFSTRUCT info;
  HFILE file = OpenFile("T:\\A.TXT", &info, 0x70);  // share bits that name no mode
  EXPECT_EQ(file, HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, ERROR_INVALID_ACCESS);
  // The style is checked before anything is created; otherwise the refused call would leave an
  // empty B.TXT.
  file = OpenFile("T:\\B.TXT", &info, OF_CREATE | 0x70);
  EXPECT_EQ(file, HFILE_ERROR);
  EXPECT_FALSE(drive.exists("B.TXT"));
}

// A second process holds the file exclusively for `holdMs` milliseconds, or
// until told to let go when `holdMs` is negative.
class OtherProcess {
 public:
  // Returns only once the child has reported that it holds the file, so the caller's next open
  // really meets the hold. The path is used only during the constructor, in the parent and in the
  // child's copy, so a temporary string will do.
  OtherProcess(const char* path, int holdMs) {
    // Both pipes must exist before the fork, because parent and child talk through the same two.
    if (pipe(ready_) != 0 || pipe(release_) != 0) ADD_FAILURE() << "pipe";
    pid_ = fork();
    if (pid_ == 0) {
      OFSTRUCT info;
      HFILE file = OpenFile(path, &info, OF_READ | OF_SHARE_EXCLUSIVE);
      char mark = file == HFILE_ERROR ? 'n' : 'y';
      if (write(ready_[1], &mark, 1) != 1) _exit(2);
      if (holdMs >= 0) {
        // usleep counts microseconds: 300 ms becomes 300000.
        usleep(static_cast<useconds_t>(holdMs) * 1000);
      } else if (read(release_[0], &mark, 1) != 1) {
        _exit(3);
      }
      _lclose(file);
      // _exit skips the exit handlers and destructors that the child copied from the test, which
      // belong to the parent alone.
      _exit(0);
    }
    char mark = 0;
    // Blocks until the child writes its mark; 'n' means its open failed and the test would have no
    // holder.
    if (read(ready_[0], &mark, 1) != 1 || mark != 'y') ADD_FAILURE() << "the other process could not open";
  }
  // Ends a hold without a time limit. It must be called before the destructor: the child keeps its
  // own copy of the write end, so it would never see an end of stream, and waitpid would wait for
  // ever.
  void release() {
    char mark = 'r';
    if (write(release_[1], &mark, 1) != 1) ADD_FAILURE() << "release";
  }
  ~OtherProcess() {
    int status = 0;
    // Waits for the child to end, so no hold on the file outlasts the object and no zombie is
    // left.
    waitpid(pid_, &status, 0);
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) close(fd);
  }

 private:
  // In each pair, index 0 is the reading end and index 1 the writing end. The child reports
  // through ready_ and listens on release_.
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
};

TEST_F(OpenFileTest, ExclusiveOpenWaitsForAnotherProcessShortHold) {
  OtherProcess other(drive.dos("A.TXT").c_str(), 300);
  OFSTRUCT info;
  HFILE file = OpenFile(drive.dos("A.TXT").c_str(), &info, OF_READ | OF_SHARE_EXCLUSIVE);
  // The child still holds the file when the constructor returns, so success within 300 ms of that
  // depends on OpenFile trying again and not giving up at the first conflict.
  ASSERT_NE(file, HFILE_ERROR) << "error " << info.nErrCode;
  EXPECT_EQ(ReadAll(file), "hello");
  _lclose(file);
}

TEST_F(OpenFileTest, ExclusiveOpenGivesUpOnALongHoldWithSharingViolation) {
  OtherProcess other(drive.dos("A.TXT").c_str(), -1);
  OFSTRUCT info;
  // The release comes only after this call on the same thread, so the call has to give up by
  // itself.
  HFILE file = OpenFile(drive.dos("A.TXT").c_str(), &info, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
  // The checks before the release are EXPECT and not ASSERT: an early return would skip the
  // release and leave the destructor waiting.
  EXPECT_EQ(file, HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(drive.readFile("A.TXT"), "hello");
  other.release();
}

// ---- _lopen, _lcreat, _dos_creatnew ------------------------------------------

TEST_F(OpenFileTest, LopenTakesAccessAndShareBits) {
  HFILE file = _lopen("T:\\A.TXT", WRITE | OF_SHARE_DENY_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  char byte;
  EXPECT_EQ(_lread(file, &byte, 1), (UINT)HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), (unsigned)ERROR_ACCESS_DENIED);
  // The refused read did not move the position, so "J" replaces the first letter.
  EXPECT_EQ(_lwrite(file, "J", 1), 1u);
  _lclose(file);
  EXPECT_EQ(drive.readFile("A.TXT"), "Jello");
  EXPECT_EQ(_lopen("T:\\NONE.TXT", READ), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), (unsigned)ERROR_FILE_NOT_FOUND);
}

TEST_F(OpenFileTest, LcreatTruncatesAndOpensForReadingAndWriting) {
  HFILE file = _lcreat("T:\\A.TXT", 0);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(drive.readFile("A.TXT"), "");
  EXPECT_EQ(_lwrite(file, "abc", 3), 3u);
  // The write left the position at 3, so without going back to 0 ReadAll would find nothing.
  EXPECT_EQ(_llseek(file, 0, 0), 0);
  EXPECT_EQ(ReadAll(file), "abc");
  _lclose(file);
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr("T:\\A.TXT", &attributes), 0u);
  EXPECT_EQ(attributes & _A_ARCH, (unsigned)_A_ARCH);
}

TEST_F(OpenFileTest, CreatnewRefusesAnExistingNameAndKeepsIt) {
  // Starts as a plausible number, to show that a refused call stores HFILE_ERROR in it.
  HFILE file = 1234;
  EXPECT_EQ(_dos_creatnew("T:\\A.TXT", _A_NORMAL, &file), (unsigned)ERROR_FILE_EXISTS);
  EXPECT_EQ(file, HFILE_ERROR);
  EXPECT_EQ(drive.readFile("A.TXT"), "hello");
  // A folder takes up the name just as a file does.
  EXPECT_EQ(_dos_creatnew("T:\\SUB", _A_NORMAL, &file), (unsigned)ERROR_FILE_EXISTS);
}

TEST_F(OpenFileTest, CreatnewAppliesTheAttributeByte) {
  const struct {
    const char* name;
    unsigned attributes;
  } cases[] = {
      {"T:\\PLAIN.TXT", _A_NORMAL},
      {"T:\\RO.TXT", _A_RDONLY},
      {"T:\\HIDDEN.TXT", _A_HIDDEN},
      {"T:\\SYSTEM.TXT", _A_SYSTEM | _A_HIDDEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HFILE file = HFILE_ERROR;
    ASSERT_EQ(_dos_creatnew(c.name, c.attributes, &file), 0u);
    // The handle writes even when the new file is read-only, as on MS-DOS.
    EXPECT_EQ(_lwrite(file, "data", 4), 4u);
    EXPECT_EQ(_lclose(file), 0);
    unsigned attributes = 0;
    ASSERT_EQ(_dos_getfileattr(c.name, &attributes), 0u);
    // The new file has the requested attributes plus the archive bit, and nothing else: a
    // read-only request gives _A_RDONLY | _A_ARCH.
    EXPECT_EQ(attributes, c.attributes | _A_ARCH);
  }
}

}  // namespace
