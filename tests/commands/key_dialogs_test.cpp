// The key customization and key help dialogs on the program's templates:
// the group order, the numeric pad without Shift, codes the table lacks
// shown as "（なし）", assigning, saving under another name and the save-as
// question, the key help text for each modifier and its growing buffer.
#include "commands/command_table.h"
#include "commands/key_dialog_texts.h"
#include "commands/key_dialogs.h"
#include "commands/key_map_file.h"
#include "commands/key_names.h"
#include "config/dialog_services.h"
#include "framework/dialog_support.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using dlg::Step;
using dlg::WhileShown;
using namespace key_dialog;

// Offsets from "A", so H is 7 and M is 12. They serve both as key indexes within the letter group
// and as rows of the key list, which holds the letters in the same order.
constexpr int kLetterH = 'H' - 'A';
constexpr int kLetterM = 'M' - 'A';

// Presses and releases the left button at the centre of the control, through mouse input instead
// of a sent WM_COMMAND. The pointer is then parked at the corner so that two clicks on one control
// do not become a double click.
void Click(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  HostHeadlessMouse(x, y);
  HostHeadlessMouse(x, y, HostMouseButton::Left, true);
  HostHeadlessMouse(x, y, HostMouseButton::Left, false);
  HostHeadlessMouse(0, 0);
}

// Selects `index` of a list or combo box as the user does, with its notification.
void Choose(HWND dialog, int id, int index, bool combo) {
  // Setting the selection by message sends the parent no notification, so the WM_COMMAND has to
  // follow by hand. It is packed the 16-bit way: the control id in wParam, the notification code
  // in the high word of lParam.
  SendDlgItemMessage(dialog, id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
              static_cast<LPARAM>(combo ? CBN_SELCHANGE : LBN_SELCHANGE) << 16);
}

std::string SelectedText(HWND dialog, int id, bool combo) {
  // With no selection the control answers -1, and the function then returns an empty string.
  int at = static_cast<int>(SendDlgItemMessage(dialog, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
  char text[128] = {};
  if (at >= 0)
    SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text));
  return text;
}

std::string Text(HWND dialog, int id) {
  char text[320] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

TEST(KeyDialogs, TheGroupListShowsCursorAndSpecialKeysBeforeTheFunctionKeys) {
  std::vector<int> groups;
  // One index more than there are groups: the seven groups take 0 to 6, and 7 must give -1.
  for (int i = 0; i < 8; ++i) groups.push_back(KeyGroupAtListIndex(i));
  EXPECT_EQ(groups, (std::vector<int>{KEYGROUP_LETTERS, KEYGROUP_DIGITS, KEYGROUP_NUMPAD, KEYGROUP_CURSOR,
                                      KEYGROUP_SPECIAL, KEYGROUP_FUNCTION, KEYGROUP_OTHER, -1}));
}

TEST(KeyDialogs, TheSaveNameIsJoinedToTheHomeAndGetsItsExtension) {
  struct Case {
    const char *answer, *path;
  } cases[] = {
      {"MYKEYS", "C:\\KOVRA\\MYKEYS.key"},
      {"mine.KEY", "C:\\KOVRA\\mine.KEY"},
      {"key", "C:\\KOVRA\\key.key"},
      {".key", "C:\\KOVRA\\.key"},
      {"NINECHARS", "C:\\KOVRA\\NINECHARS.key"},
      {"my keys", "C:\\KOVRA\\my keys.key"},
      {"D:\\MAPS\\K", "D:\\MAPS\\K.key"},
      {"SUB\\K", "C:\\KOVRA\\SUB\\K.key"},
      {"C:", "C:\\KOVRA\\C:.key"},
      {"A*", ""},
      {"A?B", ""},
      {"A|B", ""},
      {"", ""},
  };
  // The extension is added unless the answer already ends in it in any letter case, and a long
  // name is not cut to eight characters. A path with drive and root is kept, while "SUB\K" is
  // joined to the home. "C:" alone has no root and is joined like a plain name. Wildcards, a bar
  // or an empty answer give an empty path, meaning no file can be saved.
  for (const Case& c : cases) EXPECT_EQ(KeyMapSavePath(c.answer, "C:\\KOVRA"), c.path) << c.answer;
  EXPECT_TRUE(IsDefaultKeyMapPath("C:\\KOVRA\\kovra16.key"));
  EXPECT_FALSE(IsDefaultKeyMapPath("C:\\KOVRA\\MYKEYS.key"));
  // This path is shorter than the default file name and equals only its tail, so comparing endings
  // without checking the length would go wrong here.
  EXPECT_FALSE(IsDefaultKeyMapPath("16.KEY"));
}

TEST(KeyDialogs, TheKeyHelpLeavesOutCodesTheTableLacksAndGrowsPastAnyFixedBuffer) {
  KeyMap map;
  SetDefaultKeyMap(&map);
  std::string ctrl = KeyHelpText(map, KEYMOD_CTRL);
  // Ctrl+H and Ctrl+M are bound to codes the table does not name.
  EXPECT_TRUE(IsBoundSlot(GetKeySlot(map, KEYGROUP_LETTERS, KEYMOD_CTRL, kLetterH)));
  EXPECT_TRUE(IsBoundSlot(GetKeySlot(map, KEYGROUP_LETTERS, KEYMOD_CTRL, kLetterM)));
  // A help line starts with two blanks and the padded key name, so searching for that prefix tells
  // whether the key has a line at all. A bound slot alone is not enough; its code must also be
  // named in the table.
  EXPECT_EQ(ctrl.find("  H        "), std::string::npos);
  EXPECT_EQ(ctrl.find("  M        "), std::string::npos);
  std::string plain = KeyHelpText(map, KEYMOD_PLAIN);
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  CommandPosition copy = table->Find(CMD_COPY);
  EXPECT_NE(plain.find(std::string("  C          ") + table->NameAt(copy.category, copy.entry) + "\r\n"),
            std::string::npos);
  // Every key bound to a named command: far more than 1024 bytes.
  for (int k = 0; k < KEYMAP_SLOT_COUNT; ++k) map.slots[k] = CMD_COPY;
  std::string all = KeyHelpText(map, KEYMOD_SHIFT);
  EXPECT_GT(all.size(), 2000u);
  EXPECT_EQ(all.substr(all.size() - 2), "\r\n");
  // The lines come in the dialog's group order: a cursor key before F1.
  EXPECT_LT(all.find(std::string("  ") + KeyName(KEYGROUP_CURSOR, 0)), all.find("  F1 "));
}

// Gives each test a default key map, a home folder on the sandbox drive and the path of the
// default key file in it. The dialog writes a newly saved name back into the path, so it is a
// writable array of kKeyPathSize bytes.
class KeyDialogsShown : public dlg::Fixture {
 protected:
  void SetUp() override {
    dlg::Fixture::SetUp();
    SetDefaultKeyMap(&map);
    home = drive.dos("KOVRA");
    drive.makeDir("KOVRA");
    std::snprintf(path, sizeof path, "%s\\KOVRA16.KEY", home.c_str());
  }
  void TearDown() override {
    // Puts back empty services so that a name prompt installed by one test does not answer in the
    // next.
    SetDialogServices(DialogServices{});
    dlg::Fixture::TearDown();
  }
  SandboxDrive drive{'S'};
  KeyMap map;
  std::string home;
  char path[kKeyPathSize] = {};
};

TEST_F(KeyDialogsShown, TheNumericPadClearsAndDisablesShift) {
  // Each flag starts at the opposite of what is expected, so a step that did not run shows up as a
  // failure. The steps are queued before the dialog opens and run while RunKeyCustomization is
  // blocked in it.
  bool checkedBefore = false, checkedAfter = true, enabledAfter = true, enabledBack = false;
  WhileShown({[](HWND d) { Click(d, kShift); },
              [&](HWND d) {
                checkedBefore = IsDlgButtonChecked(d, kShift) == BST_CHECKED;
                // List index 2 is the numeric pad, and index 3 below is the cursor group. Leaving
                // the pad enables the Shift box again.
                Choose(d, kGroupCombo, 2, true);
                checkedAfter = IsDlgButtonChecked(d, kShift) == BST_CHECKED;
                enabledAfter = IsWindowEnabled(GetDlgItem(d, kShift)) != FALSE;
                Choose(d, kGroupCombo, 3, true);
                enabledBack = IsWindowEnabled(GetDlgItem(d, kShift)) != FALSE;
                Click(d, IDCANCEL);
              }});
  EXPECT_FALSE(RunKeyCustomization(owner, map, path, home.c_str()));
  EXPECT_TRUE(checkedBefore);
  EXPECT_FALSE(checkedAfter);
  EXPECT_FALSE(enabledAfter);
  EXPECT_TRUE(enabledBack);
}

TEST_F(KeyDialogsShown, ACodeOutsideTheTableShowsNoneAndChoosingNoneWritesTheNoneCode) {
  ASSERT_EQ(LOWORD(GetKeySlot(map, KEYGROUP_LETTERS, KEYMOD_CTRL, kLetterH)), 0xB607);
  std::string category, command, keyLine;
  probe::Boxes().clear();
  WhileShown({[](HWND d) { Click(d, kControl); },
              [&](HWND d) {
                Choose(d, kKeyList, kLetterH, false);
                keyLine = SelectedText(d, kKeyList, false);
                category = SelectedText(d, kCategoryCombo, true);
                command = SelectedText(d, kCommandList, false);
                // Row 0 of the command list is the "none" entry. Choosing it stores the code
                // 0xB00F in the slot, which replaces the unnamed 0xB607.
                Choose(d, kCommandList, 0, false);
                Click(d, IDOK);
              }});
  KeyMap before = map;
  ASSERT_TRUE(RunKeyCustomization(owner, map, path, home.c_str()));
  EXPECT_EQ(keyLine, "  H        ");
  EXPECT_EQ(category, sj("システム"));
  EXPECT_EQ(command, sj("（なし）"));
  EXPECT_EQ(GetKeySlot(map, KEYGROUP_LETTERS, KEYMOD_CTRL, kLetterH), 0xB00Fu);
  // The default path brought the save-as question; the hook answered it.
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].caption, key_dialog_text::kCustomizeCaption);
  // Copying slot 0 over takes it out of the comparison, so the one change counted is the Ctrl+H
  // slot checked above.
  before.slots[0] = map.slots[0];
  int changed = 0;
  for (int k = 0; k < KEYMAP_SLOT_COUNT; ++k) changed += before.slots[k] != map.slots[k];
  EXPECT_EQ(changed, 1);
}

TEST_F(KeyDialogsShown, AChosenCommandIsShownAgainForItsKeyAndCancelKeepsTheMap) {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  CommandPosition tree = table->Find(CMD_TREE);
  std::string shownBack;
  WhileShown({[&](HWND d) {
    Choose(d, kKeyList, 0, false);  // A
    // Positions in the command table count from 1 and the list rows from 0, hence the subtraction
    // here and on the next line.
    Choose(d, kCategoryCombo, tree.category - 1, true);
    Choose(d, kCommandList, tree.entry - 1, false);
    // Moving to B and back makes the dialog load A again from its own working copy, which proves
    // that the choice was kept there. Cancel then drops that copy, and the caller's map stays byte
    // for byte the same.
    Choose(d, kKeyList, 1, false);
    Choose(d, kKeyList, 0, false);
    shownBack = SelectedText(d, kCommandList, false);
    Click(d, IDCANCEL);
  }});
  KeyMap before = map;
  EXPECT_FALSE(RunKeyCustomization(owner, map, path, home.c_str()));
  EXPECT_EQ(shownBack, table->NameAt(tree.category, tree.entry));
  EXPECT_EQ(std::memcmp(&before, &map, sizeof map), 0);
}

TEST_F(KeyDialogsShown, SavingAsMykeysWritesItBesideTheProgramAndOkThenAsksNothing) {
  // Static, so that the lambda can fill it without a capture.
  static std::string asked;
  DialogServices services;
  services.askName = [](W_Win*, char* text, const char* caption, const char* label) {
    asked = std::string(caption) + "|" + label + "|" + text;
    std::strcpy(text, "MYKEYS");
    return true;
  };
  SetDialogServices(services);
  std::string label;
  WhileShown({[](HWND d) { Click(d, kSaveAs); },
              [&](HWND d) {
                label = Text(d, kPathLabel);
                Click(d, IDOK);
              }});
  probe::Boxes().clear();
  // Saving has moved the path away from the default file, so the OK that follows has no reason to
  // ask for another name.
  ASSERT_TRUE(RunKeyCustomization(owner, map, path, home.c_str()));
  EXPECT_EQ(asked, std::string(key_dialog_text::kSaveCaption) + "|" + key_dialog_text::kSavePrompt + "|");
  EXPECT_TRUE(drive.exists("KOVRA/MYKEYS.key"));
  EXPECT_EQ(drive.readFile("KOVRA/MYKEYS.key").size(), KEYMAP_SIZE);
  EXPECT_EQ(label, home + "\\MYKEYS.key");
  EXPECT_EQ(std::string(path), home + "\\MYKEYS.key");
  EXPECT_TRUE(probe::Boxes().empty());
}

TEST_F(KeyDialogsShown, YesToTheSaveAsQuestionSavesAndKeepsTheDialogOpen) {
  DialogServices services;
  services.askName = [](W_Win*, char* text, const char*, const char*) {
    std::strcpy(text, "OTHER");
    return true;
  };
  SetDialogServices(services);
  // OK on the default path asks whether to save under another name. Yes runs the name prompt,
  // writes OTHER.key and returns to the dialog; the second OK then finds a path that is no longer
  // the default and closes it.
  probe::AnswerBoxes(IDYES);
  bool openAfterYes = false;
  WhileShown({[](HWND d) { Click(d, IDOK); },
              [&](HWND d) {
                openAfterYes = IsWindow(d) && GetDlgItem(d, kKeyList);
                Click(d, IDOK);
              }});
  ASSERT_TRUE(RunKeyCustomization(owner, map, path, home.c_str()));
  EXPECT_TRUE(openAfterYes);
  EXPECT_TRUE(drive.exists("KOVRA/OTHER.key"));
  EXPECT_EQ(std::string(path), home + "\\OTHER.key");
}

TEST_F(KeyDialogsShown, TheKeyHelpFollowsItsBoxesAndTheHelpButtonEndsWithTheHelpCode) {
  std::string plain, ctrl;
  WhileShown({[&](HWND d) {
                plain = Text(d, kHelpText);
                Click(d, kHelpCtrl);
              },
              [&](HWND d) {
                // The helper Text stops at 319 bytes, too few for a whole help text, so the
                // comparison with KeyHelpText needs this larger buffer.
                char text[8192] = {};
                GetDlgItemText(d, kHelpText, text, sizeof text);
                ctrl = text;
                Click(d, 48385);
              }});
  EXPECT_EQ(RunKeyHelp(owner, map), CMD_HELP);
  EXPECT_EQ(ctrl, KeyHelpText(map, KEYMOD_CTRL));
  EXPECT_FALSE(plain.empty());
  WhileShown({[](HWND d) { Click(d, IDOK); }});
  EXPECT_EQ(RunKeyHelp(owner, map), IDOK);
}

}  // namespace
