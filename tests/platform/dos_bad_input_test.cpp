// Bad input to the DOS services: over-long paths and names, unmapped letters
// and drives that are not ready. Each gives a clear DOS error and changes
// nothing on disk.
#include "support/sandbox.h"

#include "tests/platform/dos_helpers.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dostest::Snapshot;

// Every DOS call that takes a path, run on `path` (and on `path` as the second
// name of a rename); returns the answers in order.
struct Call {
  // Labels failures, and is also compared with "fullpath" in a NotReady test to leave that call
  // out, so renaming an entry can change what is tested.
  const char* name;
  // Gives the DOS error of the call, 0 for success.
  std::function<unsigned(const std::string&)> run;
};

// Builds the table without running anything. `existing` is the other name in the two renames and
// is captured by value, because the entries outlive the argument. Most calls return their error
// directly; "create" gets a file handle, so it takes the error from nErrCode and closes the file
// if one was made after all.
std::vector<Call> PathCalls(const std::string& existing) {
  return {
      {"findfirst", [](const std::string& p) { find_t f{}; unsigned r = _dos_findfirst(p.c_str(), 0x3F, &f); _dos_findclose(&f); return r; }},
      {"getfileattr", [](const std::string& p) { unsigned a; return _dos_getfileattr(p.c_str(), &a); }},
      {"setfileattr", [](const std::string& p) { return _dos_setfileattr(p.c_str(), _A_HIDDEN); }},
      {"rename from", [existing](const std::string& p) { return _dos_rename(p.c_str(), (existing + ".NEW").c_str()); }},
      {"rename to", [existing](const std::string& p) { return _dos_rename(existing.c_str(), p.c_str()); }},
      {"delete", [](const std::string& p) { return _dos_delete(p.c_str()); }},
      {"mkdir", [](const std::string& p) { return _dos_mkdir(p.c_str()); }},
      {"rmdir", [](const std::string& p) { return _dos_rmdir(p.c_str()); }},
      {"chdir", [](const std::string& p) { return _dos_chdir(p.c_str()); }},
      {"fullpath", [](const std::string& p) { char b[DOS_PATH_SIZE]; return _dos_fullpath(b, p.c_str(), sizeof b); }},
      {"host path", [](const std::string& p) { std::string h; return HostPathFromDos(p.c_str(), h); }},
      {"create", [](const std::string& p) { OFSTRUCT o{}; HFILE f = OpenFile(p.c_str(), &o, OF_CREATE | OF_WRITE); if (f != HFILE_ERROR) _lclose(f); return f == HFILE_ERROR ? unsigned(o.nErrCode) : 0u; }},
  };
}

// Gives each test a T: drive with one file and one folder, so that a call which wrongly goes
// through has something to damage.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.writeFile("KEEP.TXT", "kept");
    drive.makeDir("DIR");
  }
  // Runs every path call on `path`, expecting `error` from each and no change on disk.
  void ExpectRefused(const std::string& path, unsigned error, const char* what) {
    // One snapshot spans the whole table: a difference shows that some call touched the disk, and
    // the returned errors help tell which.
    auto before = Snapshot(drive.host());
    // KEEP.TXT really exists, so "rename to" can fail only because of its target.
    for (const Call& call : PathCalls(drive.dos("KEEP.TXT")))
      EXPECT_EQ(call.run(path), error) << what << ": " << call.name;
    EXPECT_EQ(Snapshot(drive.host()), before) << what;
  }
  SandboxDrive drive{'T'};
};

TEST_F(BadInput, PathsOver303BytesAndNamesOver261AreRefusedFirst) {
  // 3 + 150 + 1 + 150 = 304. Both names stay well below 261 bytes, so only the limit on the whole
  // path can refuse it.
  std::string longPath = "T:\\" + std::string(150, 'a') + "\\" + std::string(150, 'b');  // 304 bytes
  ASSERT_EQ(longPath.size(), 304u);
  ExpectRefused(longPath, ERROR_FILENAME_EXCED_RANGE, "304-byte path");
  // Here the path is just 3 + 262 = 265 bytes, so it is the name limit that refuses it.
  ExpectRefused("T:\\" + std::string(262, 'n'), ERROR_FILENAME_EXCED_RANGE, "262-byte name");
  // A folder part that does not exist is not reached: the length is checked first.
  ExpectRefused("T:\\NOPE\\" + std::string(262, 'n'), ERROR_FILENAME_EXCED_RANGE, "262-byte name deeper");
  // Double-byte characters count as two bytes each.
  std::string kanji;
  // 131 characters of two bytes make 262, one over the limit; counted as characters they would
  // pass.
  for (int i = 0; i < 131; ++i) kanji += "\x8A\xBF";
  ExpectRefused("T:\\" + kanji, ERROR_FILENAME_EXCED_RANGE, "131 kanji");
}

TEST_F(BadInput, APathOfExactly303BytesIsAccepted) {
  // The parent must exist, or mkdir would fail for a reason other than length.
  drive.makeDir(std::string(150, 'a'));
  std::string path = "T:\\" + std::string(150, 'a') + "\\" + std::string(149, 'b');
  ASSERT_EQ(path.size(), 303u);
  EXPECT_EQ(_dos_mkdir(path.c_str()), 0u);
  EXPECT_TRUE(drive.exists(std::string(150, 'a') + "/" + std::string(149, 'b')));
  char full[DOS_PATH_SIZE];
  EXPECT_EQ(_dos_fullpath(full, path.c_str(), sizeof full), 0u);
  EXPECT_EQ(std::string(full), path);
}

TEST_F(BadInput, AnUnmappedLetterIsAnInvalidDrive) {
  ExpectRefused("Q:\\KEEP.TXT", ERROR_INVALID_DRIVE, "unmapped letter");
  ExpectRefused("Q:KEEP.TXT", ERROR_INVALID_DRIVE, "unmapped letter, drive-relative");
  char buffer[DOS_PATH_SIZE];
  // The DOS calls number drives from 1 for A, so Q is 17; GetDriveType below counts from 0, so Q
  // is 16.
  EXPECT_EQ(_dos_getdcwd('Q' - 'A' + 1, buffer, sizeof buffer), (unsigned)ERROR_INVALID_DRIVE);
  diskfree_t figures;
  EXPECT_EQ(_dos_getdiskfree('Q' - 'A' + 1, &figures), (unsigned)ERROR_INVALID_DRIVE);
  EXPECT_EQ(_dos_rename("Q:\\A", "Q:\\B"), (unsigned)ERROR_INVALID_DRIVE);
  EXPECT_EQ(GetDriveType('Q' - 'A'), 0u);
}

// Only some error is required here, not a particular one. The search handle must also stay null
// after a failed findfirst.
TEST_F(BadInput, NullAndEmptyPathsAreRefused) {
  unsigned attrib;
  EXPECT_NE(_dos_getfileattr(nullptr, &attrib), 0u);
  EXPECT_NE(_dos_getfileattr("", &attrib), 0u);
  find_t f{};
  EXPECT_NE(_dos_findfirst(nullptr, 0, &f), 0u);
  EXPECT_NE(_dos_findfirst("", 0, &f), 0u);
  EXPECT_EQ(f.handle, nullptr);
  EXPECT_NE(_dos_delete(nullptr), 0u);
  EXPECT_NE(_dos_rename(nullptr, "T:\\X"), 0u);
}

// A drive whose folder is missing, answered by a hook instead of a real box.
class NotReady : public BadInput {
 protected:
  void SetUp() override {
    BadInput::SetUp();
    // The folder "media" is never made here, so the mapping succeeds but the drive has no disk in
    // it.
    ASSERT_TRUE(HostMapDrive('R', drive.hostPath("media"), DriveKind::Removable));
    // Records the box before asking for the answer, so `answer` gets 1 for the first box. The hook
    // holds `this`, which is why TearDown must take it out before the fixture goes away.
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      boxes.push_back({text, caption ? caption : "", type});
      return answer(static_cast<int>(boxes.size()));
    });
  }
  void TearDown() override {
    HostSetMessageBoxHook(nullptr);
    HostMapDrive('R', "", DriveKind::None);
  }
  struct Box {
    std::string text, caption;
    UINT type;
  };
  std::vector<Box> boxes;
  // Cancel by default, so an unexpected box ends the call instead of retrying for ever.
  std::function<int(int)> answer = [](int) { return IDCANCEL; };
};

TEST_F(NotReady, WithCriticalErrorsOffEveryCallFailsWithoutABox) {
  SetErrorMode(SEM_FAILCRITICALERRORS);
  // The second rename name is on R: too, so both directions meet the missing disk.
  for (const Call& call : PathCalls("R:\\B.TXT")) {
    if (std::string(call.name) == "fullpath") continue;  // needs no disk
    EXPECT_EQ(call.run("R:\\A.TXT"), (unsigned)ERROR_NOT_READY) << call.name;
  }
  diskfree_t figures;
  EXPECT_EQ(_dos_getdiskfree('R' - 'A' + 1, &figures), (unsigned)ERROR_NOT_READY);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(drive.exists("media"));
  EXPECT_EQ(GetDriveType('R' - 'A'), (UINT)DRIVE_REMOVABLE) << "the kind is known without the disk";
  char full[DOS_PATH_SIZE];
  // Resolved as text alone: "a\.." falls away and the letter becomes a capital, while b.txt keeps
  // its typed case because no disk can supply a spelling.
  EXPECT_EQ(_dos_fullpath(full, "r:\\a\\..\\b.txt", sizeof full), 0u);
  EXPECT_STREQ(full, "R:\\b.txt");
}

TEST_F(NotReady, WithErrorMode0TheBoxOffersRetryThenCancelFails) {
  // Retry on box 1 leads to a second check and box 2, where Cancel ends the call with the error.
  answer = [](int n) { return n == 1 ? IDRETRY : IDCANCEL; };
  EXPECT_EQ(_dos_mkdir("R:\\NEW"), (unsigned)ERROR_NOT_READY);
  ASSERT_EQ(boxes.size(), 2u) << "Retry checks again and asks again";
  EXPECT_NE(boxes[0].text.find("R:"), std::string::npos) << "names the drive";
  EXPECT_EQ(boxes[0].type & MB_TYPEMASK, (UINT)MB_RETRYCANCEL);
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, (UINT)MB_ICONHAND);
  EXPECT_NE(boxes[0].type & MB_SYSTEMMODAL, 0u);
  EXPECT_FALSE(drive.exists("media"));
}

TEST_F(NotReady, RetryAfterTheDiskArrivesGoesOn) {
  // The folder appears while the box is up, so the check after Retry finds it and mkdir carries on
  // without a second box.
  answer = [this](int) {
    drive.makeDir("media");
    return IDRETRY;
  };
  EXPECT_EQ(_dos_mkdir("R:\\NEW"), 0u);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(drive.exists("media/NEW"));
}

}  // namespace
