// The library's own dialogs on the headless display: the settings dialog
// (the defaults of "u" without switches) and the new-name prompt of "n".
#include "archiver/archiver_api.h"
#include "libs/library_dialog_support.h"
#include "support/sandbox.h"
#include "unlha/config_dialog.h"
#include "unlha/rename_dialog.h"
#include "unlha/format/lzh_archive.h"
#include "unlha_test_support.h"

#include <gtest/gtest.h>

using namespace lhatest;
using namespace unlha_dialog;
using libdlg::AltKey;
using libdlg::Key;
using libdlg::WhileShown;

namespace {

// WhileShown is given its steps before the call that opens a dialog, since that call returns only
// once the dialog is closed. The steps therefore note what they see in locals, and the tests check
// those afterwards.
class UnlhaDialogs : public libdlg::Fixture {
 protected:
  void SetUp() override {
    libdlg::Fixture::SetUp();
    UseJapanTime();
    ASSERT_TRUE(Dll().ok()) << dlerror();
    ASSERT_NE(Dll().ConfigDialog, nullptr);
    drive.makeDir("SRC");
    // The long run of one letter lets the file shrink, so the packed member carries the
    // compression method under test and not the stored one.
    drive.writeFile("SRC/text.txt", std::string(3000, 'k') + "some text to pack, some text to pack\n");
  }
  void TearDown() override {
    // The prompt callback is held by the library, so it is cleared here and none can reach into a
    // later test.
    Dll().SetRenamePrompt(nullptr);
    libdlg::Fixture::TearDown();
  }
  // Packs SRC\text.txt into a fresh archive with `switches`; the one member's header.
  lzh::Header Pack(const std::string& name, const std::string& switches = "") {
    std::string text;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a header. A caller's switches must end in a blank, since the archive path follows
    // directly.
    EXPECT_EQ(Dll().Run("u " + switches + drive.dos(name) + " " + drive.dos("SRC") + "\\ text.txt", &text), 0)
        << text;
    std::string bytes = drive.readFile(name);
    lzh::MemorySource src(bytes.data(), bytes.size());
    lzh::Archive a;
    lzh::ReadArchive(src, a);
    EXPECT_EQ(a.members.size(), 1u);
    // Without a member an empty header is returned, so the caller's comparisons fail instead of
    // reading past the vector.
    return a.members.empty() ? lzh::Header{} : a.members[0];
  }
  int Config(char* buffer) { return Dll().ConfigDialog(owner, buffer, 1); }

  SandboxDrive drive{'T'};
};

TEST_F(UnlhaDialogs, TheSettingsDialogShowsTheVersionAndTheDefaultsOverADisabledOwner) {
  std::string version;
  std::vector<int> checked;
  bool ownerEnabled = true;
  HWND ownerOfDialog = nullptr;
  WhileShown({[&](HWND dialog) {
                version = libdlg::ItemText(dialog, kVersionText);
                checked = libdlg::CheckedIds(dialog);
                // Read while the dialog is open: a modal dialog keeps its owner disabled and must
                // enable it again on closing, which the last check looks at.
                ownerEnabled = IsWindowEnabled(owner);
                ownerOfDialog = GetWindow(dialog, GW_OWNER);
              },
              [](HWND) { Key(VK_ESCAPE); }});
  // A marker text: if cancelling wrote anything to the buffer, even an empty string, it would be
  // lost.
  char buffer[640] = "untouched";
  EXPECT_FALSE(Config(buffer));
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(version, "UNLHA.DLL  Ver 0.62");
  EXPECT_EQ(checked, (std::vector<int>{kLh5, kLevel2}));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(ownerOfDialog, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(UnlhaDialogs, CancelKeepsTheDefaultsAndTheBuffer) {
  // The choices for -lh7- and level 0 are made first, so that Escape really has something to throw
  // away.
  WhileShown({[](HWND) { AltKey('7'); }, [](HWND) { AltKey('0'); }, [](HWND) { Key(VK_ESCAPE); }});
  char buffer[640] = "untouched";
  EXPECT_FALSE(Config(buffer));
  EXPECT_STREQ(buffer, "untouched");
  // Packing without switches shows which defaults the library holds, not just what the dialog
  // displays.
  lzh::Header member = Pack("A.LZH");
  EXPECT_EQ(member.method, "-lh5-");
  EXPECT_EQ(member.level, 2);
}

TEST_F(UnlhaDialogs, OkKeepsTheChosenDefaultsForCommandsWithoutSwitches) {
  struct Case {
    // Each digit is pressed together with Alt to pick a method or a level: 7 and 1 give -lh7- at
    // level 1, reported as "-jm4 -h1".
    int methodKey, levelKey;
    const char* optionText;
    const char* method;
    int level;
    std::vector<int> checked;
  } cases[] = {
      {'7', '1', "-jm4 -h1", "-lh7-", 1, {kLh7, kLevel1}},
      {'6', '0', "-jm3 -h0", "-lh6-", 0, {kLh6, kLevel0}},
      {'5', '2', "-jm2 -h2", "-lh5-", 2, {kLh5, kLevel2}},  // back to the defaults
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.optionText);
    WhileShown({[&](HWND) { AltKey(c.methodKey); }, [&](HWND) { AltKey(c.levelKey); },
                [](HWND) { Key(VK_RETURN); }});
    char buffer[640] = "untouched";
    ASSERT_TRUE(Config(buffer));
    EXPECT_STREQ(buffer, c.optionText);
    // A new name for each round, P1, P2 and P3, makes "u" start a fresh archive with exactly one
    // member.
    lzh::Header member = Pack("P" + std::to_string(++n) + ".LZH");
    EXPECT_EQ(member.method, c.method);
    EXPECT_EQ(member.level, c.level);
    // The dialog opens on what was chosen; a switch in the command still wins.
    std::vector<int> checked;
    WhileShown({[&](HWND dialog) { checked = libdlg::CheckedIds(dialog); }, [](HWND) { Key(VK_ESCAPE); }});
    // This second opening is only for reading the checked buttons, so it is cancelled and needs no
    // buffer.
    EXPECT_FALSE(Config(nullptr));
    EXPECT_EQ(checked, c.checked);
    // In the first round the dialog has just set -lh7-, yet -jm2 has to give -lh5-; the defaults
    // fill in only what a command leaves out.
    member = Pack("S" + std::to_string(n) + ".LZH", "-jm2 -h1 ");
    EXPECT_EQ(member.method, "-lh5-");
    EXPECT_EQ(member.level, 1);
  }
}

TEST_F(UnlhaDialogs, RenameAsksInItsOwnDialogAndTakesTheTypedName) {
  drive.writeFile("A.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  std::string oldName, startText;
  bool editFocused = false;
  // The edit field has to open with the old name, focused and selected, for the typed characters
  // to reach it and replace the text as a whole.
  WhileShown({[&](HWND dialog) {
                oldName = libdlg::ItemText(dialog, kOldNameText);
                startText = libdlg::ItemText(dialog, kNewNameEdit);
                editFocused = GetFocus() == GetDlgItem(dialog, kNewNameEdit);
                // The old name is selected: typing replaces it.
                HostHeadlessChars(sj(u8"改名\\済み.txt"));
              },
              [](HWND) { Key(VK_RETURN); }});
  std::string text;
  // No prompt callback is set in these tests, so the library falls back to its own dialog.
  ASSERT_EQ(Dll().Run("n " + drive.dos("A.LZH") + " readonly.txt", &text), 0) << text;
  EXPECT_EQ(oldName, "readonly.txt");
  EXPECT_EQ(startText, "readonly.txt");
  EXPECT_TRUE(editFocused);
  bool found = false;
  for (const Record& r : ListThroughDll(drive.dos("A.LZH"))) {
    EXPECT_NE(r.path, "readonly.txt");
    // The new name contains a backslash, so the member also moves into a folder; the listing must
    // show the whole path.
    found = found || r.path == sj(u8"改名\\済み.txt");
  }
  EXPECT_TRUE(found);
}

TEST_F(UnlhaDialogs, RenameRefusesAnEmptyNameAndCancelLeavesTheArchiveAlone) {
  drive.writeFile("A.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  std::string before = drive.readFile("A.LZH");
  unsigned beeps = 0;
  bool stillOpen = false;
  // The old name is selected on opening, so one Delete empties the field.
  WhileShown({[](HWND) { Key(VK_DELETE); },
              [&](HWND) {
                // The count is taken just before Enter and subtracted in the next step, so that
                // only the beep for the refused empty name remains: exactly 1.
                beeps = HostBeepCount();
                Key(VK_RETURN);
              },
              [&](HWND dialog) {
                // Read in the step after Enter: the dialog must still exist with its field empty,
                // or the empty name was taken.
                stillOpen = IsWindow(dialog) && libdlg::ItemText(dialog, kNewNameEdit).empty();
                beeps = HostBeepCount() - beeps;
                Key(VK_ESCAPE);
              }});
  EXPECT_EQ(Dll().Run("n " + drive.dos("A.LZH") + " readonly.txt"), ARC_CANCELLED);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(beeps, 1u);
  // The archive has to match byte for byte; writing it anew with the same members would not be
  // enough.
  EXPECT_EQ(drive.readFile("A.LZH"), before);
}

}  // namespace
