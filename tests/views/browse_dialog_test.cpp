// The browse dialog on the headless display: its status line folded to its
// width as a table; a file and a directory chosen with the list's keys and
// mouse, the pattern, the buttons that run list commands, the commands the
// list refuses here, the remembered rectangle, and the destination dialog's
// browse and jump buttons.
#include "support/dialog_fixture.h"
#include "support/modal_steps.h"
#include "support/sandbox.h"

#include "base/command_codes.h"
#include "base/drives.h"
#include "config/instance_settings.h"
#include "framework/w_lib.h"
#include "launch/list_files.h"
#include "views/browse_dialog.h"
#include "views/browse_list_win.h"
#include "views/dir_name_dialog.h"
#include "views/picker_environment.h"
#include "win16/dos.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

using dialogs::ItemText;
using dialogs::J;
using dialogs::Key;

TEST(BrowseStatus, TheDirectoriesFoldFromTheRightUntilTheLineFits) {
  // "【*.*】    " and "    Free:5kB" take 23 bytes around the path.
  struct Case {
    const char* path;
    int width;
    const char* shownPath;  // the path as the line shows it
    size_t cut;             // 0: the whole line, else its length
  };
  const Case cases[] = {
      {"C:\\WORK", 80, "C:\\WORK", 0},
      {"C:\\AAAA\\BBBB\\CCCC\\LAST", 45, "C:\\AAAA\\BBBB\\CCCC\\LAST", 0},
      {"C:\\AAAA\\BBBB\\CCCC\\LAST", 44, "C:\\AAAA\\BBBB\\...\\LAST", 0},
      {"C:\\AAAA\\BBBB\\CCCC\\LAST", 40, "C:\\AAAA\\...\\LAST", 0},
      // Folded down to the root, then cut.
      {"C:\\AAAA\\BBBB\\CCCC\\LAST", 30, "C:\\...\\LAST", 30},
      // A short name before the last one: nothing folds at all.
      {"C:\\AAAA\\BBBB\\CC\\LAST", 40, "C:\\AAAA\\BBBB\\CC\\LAST", 40},
      // Once folding started, a short name further left goes too.
      {"C:\\A\\BBBB\\LAST", 35, "C:\\...\\LAST", 0},
      // A backslash that is the trail byte of 表 or ソ is no separator.
      {"C:\\\x95\x5C\x8E\xA6\\\x83\x5C\x83t\x83g\\LAST", 41, "C:\\\x95\x5C\x8E\xA6\\...\\LAST", 0},
      {"C:\\", 10, "C:\\", 10},
      {"C:\\WORK", 0, "C:\\WORK", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.width));
    std::string whole = "\x81y*.*\x81z    " + std::string(c.shownPath) + "    Free:5kB";
    std::string shown = BrowseStatusText("*.*", c.path, 5.0, c.width);
    if (c.width == 0) {
      EXPECT_EQ(shown, "");
    } else if (c.cut) {
      EXPECT_EQ(shown, whole.substr(0, c.cut));
    } else {
      EXPECT_EQ(shown, whole);
    }
  }
  // A cut never splits a double-byte character, and the line never passes
  // 303 bytes.
  EXPECT_EQ(BrowseStatusText("*.*", "C:\\\x95\x5C", 5.0, 15), "\x81y*.*\x81z    C:\\");
  EXPECT_EQ(BrowseStatusText("*.*", "C:\\\x95\x5C", 5.0, 16), "\x81y*.*\x81z    C:\\\x95\x5C");
  EXPECT_EQ(BrowseStatusText("*.*", "C:\\", 5.0, 1), "");
  EXPECT_EQ(BrowseStatusText("*.*", ("C:\\" + std::string(290, 'N')).c_str(), 5.0, 2000).size(), 303u);
  EXPECT_EQ(BrowseStatusText("*.TXT;*.DOC", "C:\\W", 1234567.0, 80), "\x81y*.TXT;*.DOC\x81z    C:\\W    Free:1234567kB");
}

class BrowseDialog : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    drive = std::make_unique<SandboxDrive>('C');
    drive->makeDir("HOME");
    drive->makeDir("WORK/SUB");
    drive->writeFile("WORK/A.TXT", "a");
    drive->writeFile("WORK/B.DOC", "b");
    drive->writeFile("WORK/SUB/IN.TXT", "in");
    settings = std::make_unique<InstanceSettings>("C:\\HOME", DesktopRect{0, 0, 640, 480});
    PickerEnvironment env;
    env.settings = settings.get();
    env.lastDirByDrive = lastDirs;
    env.homeDir = "C:\\HOME";
    SetPickerEnvironment(env);
    OpenMainWindow();
  }
  void TearDown() override {
    SetPickerEnvironment(PickerEnvironment{});
    for (char*& slot : lastDirs) FreeMemory(slot);
    dialogs::Fixture::TearDown();
    settings.reset();
    drive.reset();
  }
  // The list of the browse dialog `dialog`.
  static BrowseListWin* ListOf(HWND dialog) {
    return dynamic_cast<BrowseListWin*>(FindWin(GetDlgItem(dialog, kBrowseListId)));
  }
  // The name of the list's cursor entry.
  static std::string CursorName(HWND dialog) {
    BrowseListWin* list = ListOf(dialog);
    if (!list || !list->listing.GoTo(list->cursor)) return "";
    return list->listing.current()->name;
  }
  // The client point in the middle of the list's row of entry `name`.
  static POINT RowOf(HWND dialog, const char* name) {
    BrowseListWin* list = ListOf(dialog);
    int32_t index = 1;
    for (EntryNode* node = list->listing.head(); node && std::strcmp(node->entry.name, name) != 0; node = node->next)
      ++index;
    return POINT{list->metrics.leftMargin + 4,
                 list->metrics.topMargin + (index - list->geometry.firstVisible) * list->metrics.lineHeight +
                     list->metrics.lineHeight / 2};
  }
  bool MainGot(UINT code) const {
    return std::find(main->commands.begin(), main->commands.end(), code) != main->commands.end();
  }

  std::unique_ptr<SandboxDrive> drive;
  std::unique_ptr<InstanceSettings> settings;
  char* lastDirs[26] = {};
};

TEST_F(BrowseDialog, ChoosingAFileEnterOpensAFolderAndEndsOnAFile) {
  std::string caption, hint, status, afterEnter;
  modal::WhileShown({
      [&](HWND dlg) {
        char text[100] = {};
        GetWindowText(dlg, text, sizeof text);
        caption = text;
        hint = ItemText(dlg, kBrowseHintId);
        status = ItemText(dlg, kBrowseStatusId);
        Key(VK_DOWN);  // ".." SUB A.TXT B.DOC
      },
      [](HWND) { Key(VK_RETURN); },
      [&](HWND dlg) {
        afterEnter = ItemText(dlg, kBrowseStatusId);
        Key(VK_DOWN);
      },
      [](HWND) { Key(VK_RETURN); },
  });
  char path[DOS_PATH_SIZE] = {};
  ASSERT_TRUE(Browse(main, "C:\\WORK", nullptr, path, false, nullptr));
  EXPECT_STREQ(path, "C:\\WORK\\SUB\\IN.TXT");
  EXPECT_EQ(caption, J(u8"ﾌｧｲﾙ選択"));
  EXPECT_EQ(hint, J(u8"[Enter] で ｶｰｿﾙ上の ﾌｧｲﾙ確定"));
  EXPECT_EQ(status.rfind("\x81y*.*\x81z    C:\\WORK    Free:", 0), 0u) << status;
  EXPECT_EQ(afterEnter.rfind("\x81y*.*\x81z    C:\\WORK\\SUB    Free:", 0), 0u) << afterEnter;
}

TEST_F(BrowseDialog, ChoosingADirectoryShiftEnterOrOkTakesTheListedOne) {
  std::string caption, hint;
  modal::WhileShown({
      [&](HWND dlg) {
        char text[100] = {};
        GetWindowText(dlg, text, sizeof text);
        caption = text;
        hint = ItemText(dlg, kBrowseHintId);
        Key(VK_DOWN);
      },
      [](HWND) { Key(VK_RETURN); },
      [](HWND) { keys::WithKey(VK_SHIFT, VK_RETURN); },
  });
  char path[DOS_PATH_SIZE] = {};
  ASSERT_TRUE(Browse(main, "C:\\WORK", "*.*", path, true, nullptr));
  EXPECT_STREQ(path, "C:\\WORK\\SUB");
  EXPECT_EQ(caption, J(u8"ﾃﾞｨﾚｸﾄﾘ選択"));
  EXPECT_EQ(hint, J(u8"[Shift]+[Enter] で ｶﾚﾝﾄ ﾃﾞｨﾚｸﾄﾘ確定"));
  // The OK button takes the listed directory whatever the cursor is on.
  modal::WhileShown({
      [](HWND) { Key(VK_DOWN); },
      [](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, IDOK)); },
  });
  ASSERT_TRUE(Browse(main, "C:\\WORK\\SUB", nullptr, path, true, nullptr));
  EXPECT_STREQ(path, "C:\\WORK\\SUB");
}

TEST_F(BrowseDialog, ThePatternFiltersTheFilesAndADoubleClickOnAFileEndsTheDialog) {
  std::string status, second;
  modal::WhileShown({
      [&](HWND dlg) {
        status = ItemText(dlg, kBrowseStatusId);
        BrowseListWin* list = ListOf(dlg);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->listing.count(), 3) << "\"..\", SUB and A.TXT";
        POINT at = RowOf(dlg, "A.TXT");
        HWND window = list->Handle();
        ClientToScreen(window, &at);
        HostHeadlessMouse(at.x, at.y);
        for (int i = 0; i < 2; ++i) {
          HostHeadlessMouse(at.x, at.y, HostMouseButton::Left, true);
          HostHeadlessMouse(at.x, at.y, HostMouseButton::Left, false);
        }
      },
  });
  char path[DOS_PATH_SIZE] = {};
  ASSERT_TRUE(Browse(main, "C:\\WORK", "*.TXT", path, false, nullptr));
  EXPECT_STREQ(path, "C:\\WORK\\A.TXT");
  EXPECT_EQ(status.rfind("\x81y*.TXT\x81z    C:\\WORK    ", 0), 0u) << status;
  // With the cursor on "..", OK chooses the parent; Escape cancels and
  // leaves the caller's buffer alone.
  modal::WhileShown({[](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, IDOK)); }});
  ASSERT_TRUE(Browse(main, "C:\\WORK\\SUB", nullptr, path, false, nullptr));
  EXPECT_STREQ(path, "C:\\WORK");
  modal::WhileShown({[](HWND) { Key(VK_ESCAPE); }});
  EXPECT_FALSE(Browse(main, "C:\\WORK", nullptr, path, false, nullptr));
  EXPECT_STREQ(path, "C:\\WORK");
}

TEST_F(BrowseDialog, TheCallersCurrentDirectoryStaysAndTheMainListIsToldToCheck) {
  ASSERT_TRUE(ChangeDirectory("C:\\HOME", false));
  modal::WhileShown({[](HWND) { Key(VK_ESCAPE); }});
  char path[DOS_PATH_SIZE] = {};
  EXPECT_FALSE(Browse(main, "C:\\WORK\\SUB", nullptr, path, true, nullptr));
  char current[DOS_PATH_SIZE] = {};
  ASSERT_EQ(_dos_getdcwd(3, current, sizeof current), 0);
  EXPECT_STREQ(current, "C:\\HOME");
  dialogs::LoopOnce(nullptr);
  EXPECT_TRUE(MainGot(CMD_UPDATE_CHECK));
  // No start path: the root of the Windows directory's drive.
  std::string status;
  modal::WhileShown({[&](HWND dlg) {
    status = ItemText(dlg, kBrowseStatusId);
    Key(VK_ESCAPE);
  }});
  EXPECT_FALSE(Browse(main, nullptr, nullptr, path, true, nullptr));
  char windows[DOS_PATH_SIZE] = {};
  GetWindowsDirectory(windows, sizeof windows);
  EXPECT_NE(status.find("    " + std::string(windows, 3) + "    "), std::string::npos) << status;
}

TEST_F(BrowseDialog, TheButtonsRunListCommandsAndTheListRefusesWhatBrowsingForbids) {
  bool focusBack = false;
  int marks = -1;
  HWND afterCopyKey = nullptr, browse = nullptr;
  modal::WhileShown({
      [&](HWND dlg) {
        browse = dlg;
        // ﾃﾞｨﾚｸﾄﾘ作成(&K) by its mnemonic, from the list that takes every key.
        keys::WithKey(VK_MENU, 'K');
      },
      [](HWND name) {
        SetDlgItemText(name, 5110, "NEWDIR");
        dialogs::QueueClick(GetDlgItem(name, IDOK));
      },
      [&](HWND dlg) {
        focusBack = GetFocus() == GetDlgItem(dlg, kBrowseListId);
        // Marks and copying are not for the browse list.
        Key(VK_HOME);
        Key(VK_SPACE);
        Key('C');
      },
      [&](HWND active) {
        afterCopyKey = active;
        marks = ListOf(browse)->markCount;
        keys::WithKey(VK_SHIFT, VK_RETURN);
      },
  });
  char path[DOS_PATH_SIZE] = {};
  ASSERT_TRUE(Browse(main, "C:\\WORK", nullptr, path, true, nullptr));
  EXPECT_STREQ(path, "C:\\WORK");
  EXPECT_TRUE(drive->exists("WORK/NEWDIR"));
  EXPECT_TRUE(focusBack);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(afterCopyKey, browse) << "no destination dialog opened";
  // The new folder went into the path history, which the main window saves.
  ASSERT_FALSE(settings->pathHistory.entries().empty());
  EXPECT_EQ(settings->pathHistory.entries()[0], "C:\\WORK\\NEWDIR");
  EXPECT_TRUE(MainGot(CMD_SAVE_PATH_HISTORY));
}

TEST_F(BrowseDialog, TheRectangleIsRememberedRelativeToTheMainWindowAndUsedNextTime) {
  MoveWindow(main->Handle(), 100, 50, 600, 400, FALSE);
  settings->record.BrowsePos = 1;
  settings->record.BrowsePosL = 200;  // left not less than right: not used
  settings->record.BrowsePosR = 200;
  RECT first{}, second{};
  modal::WhileShown({[&](HWND dlg) {
    GetWindowRect(dlg, &first);
    MoveWindow(dlg, 130, 90, 400, 300, TRUE);
    Key(VK_ESCAPE);
  }});
  char path[DOS_PATH_SIZE] = {};
  Browse(main, "C:\\WORK", nullptr, path, true, nullptr);
  EXPECT_EQ(first.left, 100 + 7 * 8);
  EXPECT_EQ(first.top, 50 + 4 * 16);
  EXPECT_EQ(settings->record.BrowsePosL, 30);
  EXPECT_EQ(settings->record.BrowsePosR, 430);
  EXPECT_EQ(settings->record.BrowsePosT, 40);
  EXPECT_EQ(settings->record.BrowsePosB, 340);
  dialogs::LoopOnce(nullptr);
  EXPECT_TRUE(MainGot(CMD_SAVE_SETTINGS));
  modal::WhileShown({[&](HWND dlg) {
    GetWindowRect(dlg, &second);
    Key(VK_ESCAPE);
  }});
  Browse(main, "C:\\WORK", nullptr, path, true, nullptr);
  EXPECT_EQ(second.left, 130);
  EXPECT_EQ(second.bottom, 390);
  // A rectangle the caller gives is used and nothing is stored.
  RECT given{10, 10, 410, 310};
  settings->record.BrowsePosL = 1;
  modal::WhileShown({[&](HWND dlg) {
    GetWindowRect(dlg, &second);
    Key(VK_ESCAPE);
  }});
  Browse(main, "C:\\WORK", nullptr, path, true, &given);
  EXPECT_EQ(second.left, 10);
  EXPECT_EQ(settings->record.BrowsePosL, 1);
}

TEST_F(BrowseDialog, TheDestinationDialogBrowsesFromTheBaseAndTakesTheJumpList) {
  {
    JumpList jumps("C:\\HOME");
    jumps.Append(MakeJumpEntry("C:\\FIRST", 'F'));
    jumps.Append(MakeJumpEntry("C:\\HOME", 'H'));
    ASSERT_TRUE(SaveJumpFile(jumps));
  }
  std::string browseStatus, afterBrowse, afterJump;
  modal::WhileShown({
      // An empty OK browses from the base.
      [](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, IDOK)); },
      [&](HWND dlg) {
        browseStatus = ItemText(dlg, kBrowseStatusId);
        Key(VK_DOWN);
      },
      [](HWND) { Key(VK_RETURN); },
      [](HWND) { keys::WithKey(VK_SHIFT, VK_RETURN); },
      [&](HWND dlg) {
        afterBrowse = ItemText(dlg, kDirPathComboId);
        // The jump list opens below the path box; its second entry.
        dialogs::QueueClick(GetDlgItem(dlg, kDirJumpId));
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RETURN);
      },
      [&](HWND dlg) {
        afterJump = ItemText(dlg, kDirPathComboId);
        SetDlgItemText(dlg, kDirPathComboId, "..");
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
  });
  char path[DOS_PATH_SIZE] = "";
  ASSERT_TRUE(AskDirectory(main, 3, "C:\\WORK", path, nullptr, nullptr, nullptr, true));
  EXPECT_EQ(browseStatus.rfind("\x81y*.*\x81z    C:\\WORK    ", 0), 0u) << browseStatus;
  EXPECT_EQ(afterBrowse, "C:\\WORK\\SUB");
  EXPECT_EQ(afterJump, "C:\\HOME");
  EXPECT_STREQ(path, "C:\\");
}

}  // namespace
