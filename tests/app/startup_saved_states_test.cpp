// The saved window states in kov_temp: one taken per instance, the rest
// handed on one new instance at a time, or all dropped when states are not
// kept.
#include "app/startup/saved_states.h"

#include "tests/support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

class SavedStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any box raised during a test is answered with IDCANCEL at once, so no test waits for a user.
    // TearDown puts an empty hook back so that the answer does not carry over to other tests.
    HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDCANCEL; });
    drive.makeDir("kov_temp");
  }
  void TearDown() override { HostSetMessageBoxHook({}); }

  // Writes kov_%03x.pos for `number` holding `dirName` and a rectangle
  // derived from the number.
  void WriteState(int number, const char* dirName) {
    StatusRecord status;
    std::memset(&status, 0, sizeof status);
    std::strcpy(status.dirName, dirName);
    // The number goes into left, right and maximized so that a test can tell from a record which
    // file it came from: number 2 gives left 20, right 502 and maximized 0, and only number 1 is
    // maximized.
    status.left = static_cast<int16_t>(10 * number);
    status.top = 20;
    status.right = static_cast<int16_t>(500 + number);
    status.bottom = 400;
    status.maximized = number == 1 ? 1 : 0;
    char path[DOS_PATH_SIZE];
    ASSERT_TRUE(StatusFilePath(path, kTemp, number));
    ASSERT_TRUE(WriteStatusRecord(path, status));
  }
  std::set<std::string> StatusFiles() const {
    std::set<std::string> names;
    find_t found;
    // The mask leaves out _A_SUBDIR, so the entries for . and .. do not get into the set.
    for (unsigned rc = _dos_findfirst("T:\\kov_temp\\*.*", _A_ARCH, &found); rc == 0; rc = _dos_findnext(&found)) {
      names.insert(found.name);
    }
    return names;
  }
  // One start-up's pass, recording the instances it starts.
  SavedStates Pass(bool saveStatus, StatusRecord* start) {
    // The starter starts nothing: it notes the arguments and reports success. The list belongs to
    // the fixture, so it grows over all passes of one test.
    return TakeSavedStates(kTemp, saveStatus, start, [this](const char* arguments) {
      started.push_back(arguments);
      return true;
    });
  }
  static StatusRecord Zero() {
    StatusRecord status;
    std::memset(&status, 0, sizeof status);
    return status;
  }

  static constexpr const char* kTemp = "T:\\kov_temp";
  SandboxDrive drive{'T'};
  std::vector<std::string> started;
};

}  // namespace

TEST_F(SavedStatesTest, EachInstanceTakesOneStateAndHandsTheRestOnOneByOne) {
  const char* dirs[] = {"C:\\ZERO", "C:\\ONE", "C:\\TWO"};
  for (int i = 0; i < 3; ++i) WriteState(i, dirs[i]);
  // A file of another kind lies beside the states to show that it is neither counted nor deleted.
  drive.writeFile("kov_temp/notes.txt", "not a state");

  std::set<std::string> restored;
  for (int instance = 0; instance < 3; ++instance) {
    StatusRecord start = Zero();
    start.maximized = 1;  // as the maximize setting may have left it
    SavedStates result = Pass(true, &start);
    ASSERT_TRUE(result.taken) << instance;
    // Each pass deletes only the state it took; the others must stay on disk for the instances
    // that follow.
    EXPECT_EQ(result.deleted, 1);
    // The state replaces the start record whole and matches its own file.
    int number = -1;
    // The test does not fix the order in which states are taken. It looks the number up from the
    // directory name and then checks the other fields against that number.
    for (int i = 0; i < 3; ++i) {
      if (std::strcmp(start.dirName, dirs[i]) == 0) number = i;
    }
    ASSERT_GE(number, 0) << start.dirName;
    EXPECT_EQ(start.left, 10 * number);
    EXPECT_EQ(start.right, 500 + number);
    EXPECT_EQ(start.maximized, number == 1 ? 1 : 0);
    restored.insert(start.dirName);
    // Every instance but the last starts exactly one more, without arguments.
    EXPECT_EQ(result.handedOn, instance < 2);
    // The list holds 1, 2 and 2 starts after the three passes, because the last instance finds
    // nothing left to hand on.
    EXPECT_EQ(started.size(), static_cast<size_t>(instance < 2 ? instance + 1 : 2));
    // With notes.txt counted, 3, 2 and 1 files are left after the three passes.
    EXPECT_EQ(StatusFiles().size(), static_cast<size_t>(2 - instance + 1));  // notes.txt stays
  }
  EXPECT_EQ(restored.size(), 3u);
  EXPECT_EQ(started, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(StatusFiles(), (std::set<std::string>{"notes.txt"}));
}

TEST_F(SavedStatesTest, WithoutSaveStatusEveryStateIsDeletedAndNothingTaken) {
  for (int i = 0; i < 3; ++i) WriteState(i, "C:\\X");
  StatusRecord start = Zero();
  start.maximized = 1;
  SavedStates result = Pass(false, &start);
  EXPECT_FALSE(result.taken);
  EXPECT_FALSE(result.handedOn);
  EXPECT_EQ(result.deleted, 3);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(StatusFiles().empty());
  // When no state is taken the start record stays as the caller filled it, so the maximize setting
  // survives.
  EXPECT_EQ(start.maximized, 1);
  EXPECT_STREQ(start.dirName, "");
}

TEST_F(SavedStatesTest, ACorruptOrEmptyStateGivesZeroesAndIsDeletedAnyway) {
  // The three contents are an empty file, bytes that are no state with one key lacking its value,
  // and a directory key without a value.
  const char* contents[] = {"", "\x01\x02garbage\xFF\r\nWindowsPosL=\r\n", "DirName =\r\n"};
  for (const char* content : contents) {
    drive.writeFile("kov_temp/kov_000.pos", content);
    StatusRecord start = Zero();
    // The record is filled with non-zero values first, so the zeroes found later must come from
    // the bad state and not from the caller.
    std::strcpy(start.dirName, "C:\\BEFORE");
    start.maximized = 1;
    start.right = 99;
    SavedStates result = Pass(true, &start);
    EXPECT_TRUE(result.taken);
    EXPECT_FALSE(result.handedOn);
    StatusRecord zero = Zero();
    EXPECT_EQ(std::memcmp(&start, &zero, sizeof start), 0) << content;
    EXPECT_TRUE(StatusFiles().empty()) << content;
  }
  EXPECT_TRUE(started.empty());
}

TEST_F(SavedStatesTest, AStateThatCannotBeDeletedIsTakenOnceAndNeverHandedOn) {
  WriteState(0, "C:\\STUCK");
  // Read-only lets the state be read but makes its deletion fail.
  ASSERT_EQ(_dos_setfileattr("T:\\kov_temp\\kov_000.pos", _A_RDONLY | _A_ARCH), 0u);
  StatusRecord start = Zero();
  SavedStates on = Pass(true, &start);
  EXPECT_TRUE(on.taken);
  // If the file left behind counted as a further state, each new instance would find it again and
  // start yet another.
  EXPECT_FALSE(on.handedOn);
  EXPECT_STREQ(start.dirName, "C:\\STUCK");
  SavedStates off = Pass(false, &start);
  EXPECT_EQ(off.deleted, 0);
  EXPECT_TRUE(started.empty());
  _dos_setfileattr("T:\\kov_temp\\kov_000.pos", _A_ARCH);
}

TEST_F(SavedStatesTest, AMissingTempDirectoryHoldsNoStates) {
  StatusRecord start = Zero();
  // The starter is empty here, since without states there is no instance to start.
  SavedStates result = TakeSavedStates("T:\\nothing", true, &start, {});
  EXPECT_FALSE(result.taken);
  EXPECT_EQ(result.deleted, 0);
}
