// The tree dialog, the destination dialog and the drive dialog, driven on
// the headless display; the destination dialog's relative input as a table.
#include "support/dialog_fixture.h"
#include "support/modal_steps.h"

#include "config/instance_settings.h"
#include "views/dir_name_dialog.h"
#include "views/drive_dialog.h"
#include "views/picker_environment.h"
#include "views/picker_layout.h"
#include "views/tree_dialog.h"
#include "views/tree_list_win.h"

#include "listing/classify.h"
#include "support/sandbox.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using dialogs::ItemText;
using dialogs::Key;

class Pickers : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    drive = std::make_unique<SandboxDrive>('C');
    drive->makeDir("HOME");
    drive->makeDir("WORK/SUB");
    drive->makeDir("OLD");
    ASSERT_TRUE(HostMapDrive('D', drive->hostPath("OLD"), DriveKind::Fixed, "DATA"));
    settings = std::make_unique<InstanceSettings>("C:\\HOME", DesktopRect{0, 0, 640, 480});
    std::strcpy(settings->record.NumDir3, "C:\\OLD");
    std::strcpy(lastD, "D:\\DEEP");
    lastDirs[3] = lastD;
    PickerEnvironment env;
    env.settings = settings.get();
    env.lastDirByDrive = lastDirs;
    env.homeDir = "C:\\HOME";
    SetPickerEnvironment(env);
    OpenMainWindow();
  }
  void TearDown() override {
    SetPickerEnvironment(PickerEnvironment{});
    dialogs::Fixture::TearDown();
    settings.reset();
    drive.reset();
  }
  std::unique_ptr<SandboxDrive> drive;
  std::unique_ptr<InstanceSettings> settings;
  char lastD[304] = {};
  char* lastDirs[26] = {};
};

TEST_F(Pickers, RelativeInputOfTheDestinationResolvesAgainstTheBase) {
  struct Case {
    const char* typed;
    const char* base;
    Destination verdict;
    const char* result;
  };
  const Case cases[] = {
      {"..", "C:\\WORK", Destination::Resolved, "C:\\"},
      {"..\\OLD", "C:\\WORK", Destination::Resolved, "C:\\OLD"},
      {"../OLD", "C:\\WORK", Destination::Resolved, "C:\\OLD"},
      {"..\\X", "C:\\WORK\\SUB", Destination::Resolved, "C:\\WORK\\X"},
      {"\\TMP", "C:\\WORK", Destination::Resolved, "C:\\TMP"},
      {"SUB", "C:\\WORK", Destination::Resolved, "C:\\WORK\\SUB"},
      {"SUB", "C:\\", Destination::Resolved, "C:\\SUB"},
      {".", "C:\\WORK", Destination::Resolved, "C:\\WORK"},
      {"D:", "C:\\WORK", Destination::Resolved, "D:\\DEEP"},
      {"D:X", "C:\\WORK", Destination::Resolved, "D:\\DEEP\\X"},
      {"D:\\X", "C:\\WORK", Destination::Resolved, "D:\\X"},
      {"3:", "C:\\WORK", Destination::Resolved, "C:\\OLD\\"},
      {"3:NEW", "C:\\WORK", Destination::Resolved, "C:\\OLD\\NEW"},
      {"Q:\\ANY", "C:\\WORK", Destination::Resolved, "Q:\\ANY"},
      {"", "C:\\WORK", Destination::Resolved, ""},
      {"..", "C:\\", Destination::ParentOfRoot, ""},
      {"\\\\SERVER\\SHARE", "C:\\WORK", Destination::NetworkPath, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    char out[DOS_PATH_SIZE];
    EXPECT_EQ(ResolveDestination(c.typed, c.base, out), c.verdict);
    EXPECT_STREQ(out, c.result);
  }
  char out[DOS_PATH_SIZE];
  EXPECT_EQ(ResolveDestination(std::string(300, 'N').c_str(), "C:\\WORK", out), Destination::TooLong);
}

TEST_F(Pickers, TheDestinationDialogTakesTypedPathsAndRefusesTheParentOfARoot) {
  char path[DOS_PATH_SIZE] = "";
  modal::WhileShown({
      [](HWND dlg) {
        SetDlgItemText(dlg, kDirPathComboId, "..");
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
      [](HWND dlg) {
        // The root message was answered; the dialog stays with its input.
        SetDlgItemText(dlg, kDirPathComboId, "WORK\\SUB");
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
  });
  ASSERT_TRUE(AskDirectory(main, 3, "C:\\", path, nullptr, nullptr, nullptr, true));
  EXPECT_STREQ(path, "C:\\WORK\\SUB");
  ASSERT_EQ(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].text, dialogs::J(u8"基準ディレクトリがルートディレクトリなので、親は指定できません\n\nC:\\"));
  ASSERT_FALSE(settings->pathHistory.entries().empty());
  EXPECT_EQ(settings->pathHistory.entries()[0], "C:\\WORK\\SUB");
}

TEST_F(Pickers, AnEmptyOkOpensTheTreeAtTheBaseWithBrowseByTree) {
  settings->record.BrowseByTree = 1;
  char path[DOS_PATH_SIZE] = "";
  std::string treePath;
  modal::WhileShown({
      [](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, IDOK)); },
      [&](HWND tree) {
        treePath = ItemText(tree, kTreePathId);
        Key(VK_DOWN);
      },
      [&](HWND tree) {
        treePath = ItemText(tree, kTreePathId);
        Key(VK_RETURN);
      },
      [&](HWND dlg) {
        EXPECT_EQ(ItemText(dlg, kDirPathComboId), treePath);
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
  });
  ASSERT_TRUE(AskDirectory(main, 3, "C:\\WORK", path, nullptr, nullptr, nullptr, true));
  EXPECT_EQ(std::string(path), treePath);
  EXPECT_NE(treePath, "C:\\WORK");
}

TEST_F(Pickers, TheTreeDialogMovesWithKeysAndStartsOnTheLastDirectory) {
  char lastC[304] = "C:\\WORK";
  lastDirs[2] = lastC;
  std::string first;
  modal::WhileShown({
      [&](HWND tree) {
        first = ItemText(tree, kTreePathId);
        Key(VK_DOWN);
      },
      [](HWND) { Key(VK_RETURN); },
  });
  int treeDrive = 3;
  char path[DOS_PATH_SIZE] = {};
  ASSERT_TRUE(ChooseByTree(main, &treeDrive, path, nullptr));
  EXPECT_EQ(first, "C:\\WORK");
  EXPECT_NE(std::string(path), "C:\\WORK");
  EXPECT_EQ(treeDrive, 3);
  lastDirs[2] = nullptr;
}

TEST_F(Pickers, AFolderIsMadeUnderAFolderButNeverUnderAnArchiveLeaf) {
  drive->writeFile("WORK/PACK.LZH", "x");
  drive->makeDir("X.LZH.OLD");
  SetOpenableArchiveFormats(true, false, false);
  settings->record.TreeLZH = 1;
  TreeListWin::RegisterWindowClass();
  struct Case {
    const char* node;
    bool made;
  };
  for (const Case& c : {Case{"C:\\WORK\\PACK.LZH", false}, Case{"C:\\X.LZH.OLD", true}}) {
    SCOPED_TRACE(c.node);
    dialogs::Boxes().clear();
    TreeListWin* tree = new TreeListWin(main, 5400);
    ASSERT_TRUE(tree->CreateFor(3));
    int32_t at = tree->tree.Find(c.node);
    ASSERT_GT(at, 0);
    tree->SetCursor(at);
    modal::WhileShown({[](HWND dlg) {
      SetDlgItemText(dlg, 5110, "NEWDIR");
      dialogs::QueueClick(GetDlgItem(dlg, IDOK));
    }}, modal::WhenDone::Stop);
    tree->MakeDirectory();
    std::string made = std::string(c.node) + "\\NEWDIR";
    EXPECT_EQ(tree->tree.Find(made.c_str()) > 0, c.made);
    EXPECT_EQ(tree->cursor(), at);
    if (!c.made) {
      ASSERT_EQ(dialogs::Boxes().size(), 1u);
      EXPECT_EQ(dialogs::Boxes()[0].text, dialogs::J(u8"圧縮ﾌｧｲﾙ中にはﾃﾞｨﾚｸﾄﾘは作成できません"));
      modal::Reset();
    } else {
      EXPECT_TRUE(drive->exists("X.LZH.OLD/NEWDIR"));
      EXPECT_EQ(std::string(tree->tree.at(at + 1).lines).substr(3), dialogs::J(u8" └"));
    }
    DestroyWindow(tree->Handle());
    delete tree;
  }
  dialogs::Boxes().clear();
  SetOpenableArchiveFormats(false, false, false);
}

TEST_F(Pickers, AForeignTreeFileIsIgnoredAndASavedOneIsReadNextTime) {
  drive->writeFile("HOME/kovra_c.dir", "[SomeOtherTree]\r\n  0 \\\r\n  1 \\GHOST\r\n");
  TreeListWin::RegisterWindowClass();
  TreeListWin* tree = new TreeListWin(main, 5400);
  ASSERT_TRUE(tree->CreateFor(3));
  EXPECT_EQ(tree->tree.Find("C:\\GHOST"), 0);
  EXPECT_GT(tree->tree.Find("C:\\WORK\\SUB"), 0);
  SendMessage(tree->Handle(), WM_COMMAND, CMD_TREE_SAVE, 0);
  EXPECT_EQ(drive->readFile("HOME/kovra_c.dir").substr(0, 21), "[KovraTreeFile 2.5]\r\n");
  drive->makeDir("LATER");
  ASSERT_TRUE(tree->Build(3, false));
  EXPECT_EQ(tree->tree.Find("C:\\LATER"), 0);  // from the file
  SendMessage(tree->Handle(), WM_COMMAND, CMD_TREE_RESCAN, 0);
  EXPECT_GT(tree->tree.Find("C:\\LATER"), 0);  // scanned
  DestroyWindow(tree->Handle());
  delete tree;
}

TEST_F(Pickers, TypingALetterInTheDriveDialogChoosesItAtOnce) {
  modal::WhileShown({[](HWND) { Key('D'); }});
  EXPECT_EQ(AskDrive(main, 3, PICK_DRIVE_ALL, nullptr, true), 4);
  // A drive that cannot be read is refused and the dialog stays.
  modal::WhileShown({[](HWND) { Key('Q'); }, [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_EQ(AskDrive(main, 3, PICK_DRIVE_ALL, nullptr, true), 3);
  ASSERT_EQ(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].text, dialogs::J(u8"指定した ﾄﾞﾗｲﾌﾞ には ｱｸｾｽ できません"));
  char line[300];
  FormatDriveLine(line, sizeof line, 4, PICK_DRIVE_FIXED, "DATA");
  EXPECT_STREQ(line, "D:  HDD = <DATA>");
  FormatDriveLine(line, sizeof line, 1, PICK_DRIVE_REMOVABLE, "X");
  EXPECT_STREQ(line, "A:  Removable");
  FormatDriveLine(line, sizeof line, 5, PICK_DRIVE_REMOTE, "");
  EXPECT_EQ(std::string(line), dialogs::J(u8"E:  Remote = なし"));
  EXPECT_EQ(DriveOfText("3"), 3);  // NumDir3 is C:\OLD
  settings->record.NumDir7[0] = '\0';
  EXPECT_EQ(DriveOfText("7"), 0);
  EXPECT_EQ(DriveOfText("d:"), 4);
}

TEST_F(Pickers, AStoredRectangleIsUsedOnlyWhenItsLeftIsLessThanItsRight) {
  MoveWindow(main->Handle(), 100, 50, 600, 400, FALSE);
  RECT stored = PickerOpeningRect(main->Handle(), 1, 10, 300, 20, 200, 8, 16);
  EXPECT_EQ(stored.left, 110);
  EXPECT_EQ(stored.right, 400);
  EXPECT_EQ(stored.top, 70);
  for (int16_t enabled : {0, 1}) {
    RECT fallback = PickerOpeningRect(main->Handle(), enabled, 300, 300, 20, 200, 8, 16);
    EXPECT_EQ(fallback.left, 100 + 56);
    EXPECT_EQ(fallback.right, 700 - 16);
    EXPECT_EQ(fallback.top, 50 + 64);
    EXPECT_EQ(fallback.bottom, 450 - 8);
  }
}

}  // namespace
