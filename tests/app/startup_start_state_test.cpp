// The whole decision of the start state: saved state, options, directory
// words and fallback together, in their order.
#include "app/startup/start_state.h"

#include "app/startup/instance_data.h"
#include "tests/support/sandbox.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class StartStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The instance data is shared by the whole process. It is reset before and after each test so
    // that directories and options do not reach the next one.
    ResetInstanceData();
    HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDCANCEL; });
    c.makeDir("KOVRA/kov_temp");
    c.makeDir("WORK");
    c.makeDir("A");
    c.makeDir("SAVED");
    std::strcpy(Instance().homeDir, "C:\\KOVRA");
    // This must be the directory SaveState writes to, or the decision would find no states.
    std::strcpy(Instance().tempDir, "C:\\KOVRA\\kov_temp");
  }
  void TearDown() override {
    HostSetMessageBoxHook({});
    ResetInstanceData();
  }
  // The rectangle 5, 6, 405, 306 and the minimized mark differ from what the tests pass as
  // options, so a result shows whether a field came from the state.
  void SaveState(const char* name, const char* dirName) {
    StatusRecord status;
    std::memset(&status, 0, sizeof status);
    std::strcpy(status.dirName, dirName);
    status.left = 5;
    status.top = 6;
    status.right = 405;
    status.bottom = 306;
    status.minimized = 1;
    ASSERT_TRUE(WriteStatusRecord((std::string("C:\\KOVRA\\kov_temp\\") + name).c_str(), status));
  }
  // Two starters fill two lists, which keeps instances started for remaining saved states apart
  // from those started for further directory words.
  StatusRecord Decide(const char* commandLine, bool windowMaximize = false, bool saveStatus = true) {
    StartInputs inputs;
    inputs.commandLine = commandLine;
    inputs.windowMaximize = windowMaximize;
    inputs.saveStatus = saveStatus;
    inputs.savedStateStarter = [this](const char* arguments) {
      savedStarts.push_back(arguments);
      return true;
    };
    inputs.directoryStarter = [this](const char* arguments) {
      directoryStarts.push_back(arguments);
      return true;
    };
    return DecideStartState(inputs);
  }

  SandboxDrive c{'C'};
  std::vector<std::string> savedStarts;
  std::vector<std::string> directoryStarts;
};

}  // namespace

TEST_F(StartStateTest, AFirstStartWithoutArgumentsShowsTheProgramDrivesRoot) {
  StatusRecord start = Decide("", true);
  EXPECT_STREQ(start.dirName, "C:\\");
  EXPECT_EQ(start.maximized, 1);
  // A right edge of 0 means that no rectangle was given; maximized comes from the setting alone.
  EXPECT_EQ(start.right, 0);
  EXPECT_TRUE(savedStarts.empty());
  EXPECT_TRUE(directoryStarts.empty());
}

TEST_F(StartStateTest, TheSavedStateComesBackAndTheOptionsOverrideIt) {
  SaveState("kov_000.pos", "C:\\SAVED");
  SaveState("kov_001.pos", "C:\\SAVED");
  // The /D directory wins over both the saved one and the word C:\A, which then goes to a new
  // instance. The /P numbers replace the saved rectangle even with a blank after the equals sign.
  StatusRecord start = Decide("/D=C:\\WORK /P= 10,20,630,460 /MX C:\\A", true);
  EXPECT_STREQ(start.dirName, "C:\\WORK");
  EXPECT_EQ(start.left, 10);
  EXPECT_EQ(start.top, 20);
  EXPECT_EQ(start.right, 630);
  EXPECT_EQ(start.bottom, 460);
  EXPECT_EQ(start.maximized, 1);
  EXPECT_EQ(start.minimized, 1);  // from the saved state
  // Of the two states one is taken here and the other is left to a single new instance, started
  // without arguments.
  EXPECT_EQ(savedStarts, (std::vector<std::string>{""}));
  EXPECT_EQ(directoryStarts, (std::vector<std::string>{"C:\\A"}));
}

TEST_F(StartStateTest, ASavedStateReplacesTheMaximizeSettingAndItsGoneDirectoryFallsBack) {
  // The only state has number 2, so the search must not stop at the missing number 0.
  SaveState("kov_002.pos", "C:\\REMOVED");
  StatusRecord start = Decide("", true);
  EXPECT_STREQ(start.dirName, "C:\\");
  // The setting asked for maximized, but the taken state replaces the whole record and holds 0.
  EXPECT_EQ(start.maximized, 0);
  // Only the directory falls back; the saved rectangle is still used.
  EXPECT_EQ(start.left, 5);
  EXPECT_EQ(start.right, 405);
  EXPECT_FALSE(c.exists("KOVRA/kov_temp/kov_002.pos"));
}

TEST_F(StartStateTest, WithoutSaveStatusTheStatesGoAndTheWordsDecide) {
  SaveState("kov_000.pos", "C:\\SAVED");
  SaveState("kov_001.pos", "C:\\SAVED");
  // The first word becomes this instance's directory and the second is handed to a new one.
  StatusRecord start = Decide("C:\\A C:\\WORK", false, false);
  EXPECT_STREQ(start.dirName, "C:\\A");
  // Zero here and in the right edge shows that nothing from the deleted states got into the
  // record.
  EXPECT_EQ(start.minimized, 0);
  EXPECT_EQ(start.right, 0);
  EXPECT_TRUE(savedStarts.empty());
  EXPECT_EQ(directoryStarts, (std::vector<std::string>{"C:\\WORK"}));
  EXPECT_FALSE(c.exists("KOVRA/kov_temp/kov_000.pos"));
  EXPECT_FALSE(c.exists("KOVRA/kov_temp/kov_001.pos"));
}
