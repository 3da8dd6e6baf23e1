// GetOpenFileName and GetSaveFileName on a sandbox drive: the files of each
// filter, folders entered by keys, typing and the mouse, the full DOS path
// written back (Japanese names whole, never half a character), the buffer
// that is too small, the checks and questions, the drives and the hook.
#include "commdlg_support.h"

#include "support/sandbox.h"
#include "win16/combobox.h"
#include "win16/dos.h"
#include "win16/listbox.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

using cdtest::Fixture;
using cdtest::FocusItem;
using cdtest::ItemText;
using cdtest::Key;
using cdtest::ListItems;
using cdtest::WhileShown;
using Strings = std::vector<std::string>;

// Pairs of label and pattern, each ended by a NUL. The written \0 after the last pattern plus the
// literal's own terminator form the empty string that closes the list. nFilterIndex counts pairs
// from 1, so 1 is *.TXT and 2 is *.*.
const char kFilters[] = "Text (*.TXT)\0*.TXT\0Any File (*.*)\0*.*\0";

// Each test queues its steps with WhileShown first and then calls the dialog function, which
// blocks in its modal loop while the steps run. Steps therefore only press keys and copy what they
// see into locals, and most expectations follow once the call has returned.
class FileDialog : public Fixture {
 protected:
  // The base SetUp has to come first: it resets the window system and clears the message box hook,
  // so a hook installed before it would be lost.
  void SetUp() override {
    Fixture::SetUp();
    drive_.writeFile("A.TXT", "a");
    drive_.writeFile("B.TXT", "b");
    drive_.writeFile("C.DOC", "c");
    // A name with a leading dot. It matches *.* but is absent from both lists expected in the
    // first test, so it pins down that such files are not shown.
    drive_.writeFile(".hidden.txt", "h");
    // In code page 932 the first character is the bytes 95 5C, and 5C is also the backslash. Code
    // that scans this name byte by byte would see a path separator inside it.
    drive_.writeFile(u8"表.TXT", "j");
    drive_.makeDir("SUB");
    drive_.writeFile("SUB/D.TXT", "d");
    // Stands in for the user at message boxes. It keeps the text for later checks and replies with
    // answer_ to yes/no questions and OK to the rest. The hook captures this, which holds because
    // Fixture::TearDown clears it before the members are destroyed.
    HostSetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
      boxes_.push_back(text);
      // The low four bits of the type hold the button set; the mask drops icon and default-button
      // flags that may be combined with it.
      return (type & 0x0F) == MB_YESNO ? answer_ : IDOK;
    });
  }

  // The structure points into the fixture's own members, so file_ is both the initial name and the
  // result. Whatever a test or an earlier call left in file_ is input to the next dialog. `size`
  // only changes the length that is reported, letting a test claim a smaller buffer than the real
  // one.
  OPENFILENAME Request(DWORD flags, DWORD size = sizeof file_) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = main_;
    ofn.lpstrFilter = kFilters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file_;
    ofn.nMaxFile = size;
    ofn.lpstrFileTitle = title_;
    ofn.nMaxFileTitle = sizeof title_;
    ofn.lpstrInitialDir = root_.c_str();
    ofn.Flags = flags;
    return ofn;
  }

  // Moving the focus selects the old text of the edit, so the typed characters replace it instead
  // of being appended. Return then acts as OK. Names outside ASCII must be passed as code page 932
  // bytes.
  static void Type(HWND dlg, const std::string& text) {
    FocusItem(dlg, CDID_FILE_NAME);
    HostHeadlessChars(text);
    Key(VK_RETURN);
  }

  SandboxDrive drive_{'T'};
  // Initialised from drive_, so it must stay declared after it. Request hands out its c_str(),
  // which stays valid as long as the fixture does.
  std::string root_ = drive_.dos();
  char file_[DOS_PATH_SIZE] = "";
  char title_[DOS_NAME_SIZE] = "";
  std::vector<std::string> boxes_;
  // Questions are refused unless a step changes this; the hook reads it when the box appears, not
  // when the hook is installed.
  int answer_ = IDNO;
};

TEST_F(FileDialog, ListsTheFilesOfTheChosenFilterAndTheFoldersOfTheDirectory) {
  Strings textFiles, allFiles, folders, drives;
  std::string name, path;
  WhileShown({[&](HWND dlg) {
                textFiles = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                folders = ListItems(GetDlgItem(dlg, CDID_FILE_DIRS));
                name = ItemText(dlg, CDID_FILE_NAME);
                path = ItemText(dlg, CDID_FILE_PATH);
                HWND combo = GetDlgItem(dlg, CDID_FILE_DRIVES);
                char text[32] = "";
                // The inner call finds the index of the selected drive, the outer one fetches that
                // item's text.
                SendMessage(combo, CB_GETLBTEXT, SendMessage(combo, CB_GETCURSEL, 0, 0),
                            reinterpret_cast<LPARAM>(text));
                drives.push_back(text);
                FocusItem(dlg, CDID_FILE_TYPES);
                // Moves from filter 1 to filter 2 while the dialog stays up, so the next step sees
                // the list refilled for *.*.
                Key(VK_DOWN);
              },
              [&](HWND dlg) {
                allFiles = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                Key(VK_ESCAPE);
              }});
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // Zero tells a cancelled dialog from one that failed; both return FALSE.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(textFiles, (Strings{"A.TXT", "B.TXT", sj(u8"表.TXT")}));
  EXPECT_EQ(allFiles, (Strings{"A.TXT", "B.TXT", "C.DOC", sj(u8"表.TXT")}));
  EXPECT_EQ(folders, (Strings{"[SUB]"}));
  EXPECT_EQ(name, "*.TXT");
  EXPECT_EQ(path, "T:\\");
  EXPECT_EQ(drives, (Strings{"T: SANDBOX"}));
  // The filter picked in the dialog is written back even though it was cancelled: 1 went in, 2
  // comes out.
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  EXPECT_EQ(file_[0], '\0');
}

TEST_F(FileDialog, AnInitialPatternFiltersTheListInPlaceOfTheFilter) {
  Strings files;
  std::string name;
  WhileShown({[&](HWND dlg) {
    files = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
    name = ItemText(dlg, CDID_FILE_NAME);
    Key(VK_ESCAPE);
  }});
  // Must be in the buffer before the call, since lpstrFile supplies the initial text. Filter 1
  // (*.TXT) is still requested, yet the list holds only C.DOC.
  std::strcpy(file_, "*.DOC");
  OPENFILENAME ofn = Request(0);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(files, (Strings{"C.DOC"}));
  EXPECT_EQ(name, "*.DOC");
  EXPECT_STREQ(file_, "*.DOC");
}

TEST_F(FileDialog, EntersAFolderFromItsListAndReturnsTheFullDosPath) {
  Strings folders, files;
  std::string path;
  WhileShown({[&](HWND dlg) {
                FocusItem(dlg, CDID_FILE_DIRS);
                // Home selects the first entry, here [SUB]. Return on a folder opens it and keeps
                // the dialog up, which is why a second step can follow.
                Key(VK_HOME);
                Key(VK_RETURN);
              },
              [&](HWND dlg) {
                folders = ListItems(GetDlgItem(dlg, CDID_FILE_DIRS));
                files = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                path = ItemText(dlg, CDID_FILE_PATH);
                FocusItem(dlg, CDID_FILE_FILES);
                Key(VK_HOME);
                Key(VK_RETURN);
              }});
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(folders, (Strings{"[..]"}));
  EXPECT_EQ(files, (Strings{"D.TXT"}));
  EXPECT_EQ(path, "T:\\SUB");
  EXPECT_STREQ(file_, "T:\\SUB\\D.TXT");
  EXPECT_STREQ(title_, "D.TXT");
  // Offsets count bytes from 0. In T:\SUB\D.TXT the name starts after the second backslash at 7,
  // and the extension starts after the dot at 9.
  EXPECT_EQ(ofn.nFileOffset, 7u);
  EXPECT_EQ(ofn.nFileExtension, 9u);
  // The dialog leaves the process in the directory it ended in.
  char cwd[DOS_PATH_SIZE];
  // Drive numbers count from 1 for A, so T is 20.
  ASSERT_EQ(_dos_getdcwd(20, cwd, sizeof cwd), 0u);
  EXPECT_STREQ(cwd, "T:\\SUB");
}

TEST_F(FileDialog, TypedFoldersPatternsAndRelativeNamesAreFollowed) {
  Strings afterFolder, afterPattern;
  // Three entries go through the same edit. "sub" enters the folder, "..\*.DOC" climbs back and
  // sets a new pattern in one go, and "sub\d.txt" is resolved against the root reached by then and
  // closes the dialog.
  WhileShown({[&](HWND dlg) { Type(dlg, "sub"); },
              [&](HWND dlg) {
                afterFolder = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                Type(dlg, "..\\*.DOC");
              },
              [&](HWND dlg) {
                afterPattern = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                Type(dlg, "sub\\d.txt");
              }});
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(afterFolder, (Strings{"D.TXT"}));
  EXPECT_EQ(afterPattern, (Strings{"C.DOC"}));
  // The lower-case input comes back in the spelling the names have on the drive.
  EXPECT_STREQ(file_, "T:\\SUB\\D.TXT");
  char cwd[DOS_PATH_SIZE];
  ASSERT_EQ(_dos_getdcwd(20, cwd, sizeof cwd), 0u);
  // With OFN_NOCHANGEDIR the drive's current directory is the root again, although the file was
  // chosen in SUB.
  EXPECT_STREQ(cwd, "T:\\");
}

TEST_F(FileDialog, AJapaneseNameComesBackWholeFromADoubleClick) {
  WhileShown({[&](HWND dlg) {
    HWND files = GetDlgItem(dlg, CDID_FILE_FILES);
    // Starting at -1 searches from the first item. The converted string is a temporary, but it
    // lives until the end of the full expression and so outlasts the SendMessage call.
    int at = static_cast<int>(SendMessage(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(sj(u8"表.TXT").c_str())));
    RECT r{};
    SendMessage(files, LB_GETITEMRECT, at, reinterpret_cast<LPARAM>(&r));
    // The item rectangle is in the list's client coordinates, as Click expects. The point lies
    // just inside the left edge and halfway down the row.
    cdtest::Click(files, r.left + 4, (r.top + r.bottom) / 2, true);
  }});
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file_), "T:\\" + sj(u8"表.TXT"));
  EXPECT_EQ(std::string(title_), sj(u8"表.TXT"));
  EXPECT_EQ(ofn.nFileExtension, 6u);
}

TEST_F(FileDialog, FoldersWhoseNamesEndInA5CTrailByteAreEnteredAndLeft) {
  // 表 and 十 both end in the byte of "\\": no path splitter may cut there.
  drive_.makeDir(u8"表");
  drive_.makeDir(u8"表/十");
  drive_.writeFile(u8"表/十/表.TXT");
  std::string deepPath, backPath;
  Strings deepFiles;
  WhileShown({[&](HWND dlg) { Type(dlg, sj(u8"表\\十")); },
              [&](HWND dlg) {
                deepPath = ItemText(dlg, CDID_FILE_PATH);
                deepFiles = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                FocusItem(dlg, CDID_FILE_DIRS);
                // The first entry of a subfolder is [..], so Home and Return go up one level.
                Key(VK_HOME);
                Key(VK_RETURN);
              },
              [&](HWND dlg) {
                backPath = ItemText(dlg, CDID_FILE_PATH);
                Type(dlg, sj(u8"十\\表.TXT"));
              }});
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(deepPath, "T:\\" + sj(u8"表\\十"));
  EXPECT_EQ(deepFiles, (Strings{sj(u8"表.TXT")}));
  EXPECT_EQ(backPath, "T:\\" + sj(u8"表"));
  EXPECT_EQ(std::string(file_), "T:\\" + sj(u8"表\\十\\表.TXT"));
  EXPECT_EQ(std::string(title_), sj(u8"表.TXT"));
  // Three bytes for T:\, then twice a two-byte name with its backslash: 3 + 3 + 3 = 9.
  EXPECT_EQ(ofn.nFileOffset, 9u);
}

TEST_F(FileDialog, ABufferTooSmallFailsWithTheSizeItNeedsAndNeverHalfAName) {
  struct Case {
    const char* typed;
    DWORD size;
    bool ok;
  };
  // "T:\表.TXT" is 9 bytes: 10 fit it, 9 would cut it.
  const Case cases[] = {{"\x95\x5C.TXT", 10, true}, {"\x95\x5C.TXT", 9, false}, {"SUB\\D.TXT", 13, true},
                        {"SUB\\D.TXT", 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.size));
    // The filler makes stray writes visible. The first byte is then cleared so the dialog starts
    // without a name and the previous case's result is gone.
    std::memset(file_, 'x', sizeof file_);
    file_[0] = '\0';
    WhileShown({[&](HWND dlg) { Type(dlg, c.typed); }});
    OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST, c.size);
    std::string expected = "T:\\" + std::string(c.typed);
    if (c.ok) {
      ASSERT_TRUE(GetOpenFileName(&ofn));
      EXPECT_EQ(std::string(file_), expected);
    } else {
      EXPECT_FALSE(GetOpenFileName(&ofn));
      EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
      // On this error the first two bytes of the buffer carry the needed size, low byte first and
      // including the terminator. For the 9-byte path that is 10, stored as 0A 00.
      EXPECT_EQ(static_cast<unsigned char>(file_[0]) | static_cast<unsigned char>(file_[1]) << 8,
                static_cast<int>(expected.size() + 1));
      // The third byte still holds the filler, so no part of the path was written behind the size.
      EXPECT_EQ(file_[2], 'x');
    }
  }
}

TEST_F(FileDialog, AMissingFileThatMustExistIsToldAndTheDialogStays) {
  bool stillUp = false;
  WhileShown({[&](HWND dlg) { Type(dlg, "NONE.TXT"); },
              [&](HWND dlg) {
                // Runs after the box for NONE.TXT has been answered. Finding the name edit in the
                // active window shows that it is the file dialog again.
                stillUp = IsWindow(dlg) && GetDlgItem(dlg, CDID_FILE_NAME) != nullptr;
                Type(dlg, "NOWHERE\\X.TXT");
              },
              [&](HWND) { Key(VK_ESCAPE); }});
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(stillUp);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[0].find("NONE.TXT"), std::string::npos);
  EXPECT_NE(boxes_[1].find("NOWHERE"), std::string::npos);
  EXPECT_EQ(file_[0], '\0');
}

TEST_F(FileDialog, SaveReturnsANewNameAndCreatesNothing) {
  WhileShown({[&](HWND dlg) { Type(dlg, sj(u8"新しい.TXT")); }});
  OPENFILENAME ofn = Request(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(std::string(file_), "T:\\" + sj(u8"新しい.TXT"));
  EXPECT_FALSE(drive_.exists(u8"新しい.TXT"));
  // No box appears, because the overwrite question is asked only when the name already exists.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FileDialog, SaveOverAnExistingFileAsksAndNoKeepsTheDialogUp) {
  // answer_ is still IDNO here, so A.TXT is turned down and the dialog waits for another name. The
  // next step switches to IDYES before typing B.TXT, which gives two questions in all.
  WhileShown({[&](HWND dlg) { Type(dlg, "A.TXT"); },
              [&](HWND dlg) {
                answer_ = IDYES;
                Type(dlg, "B.TXT");
              }});
  OPENFILENAME ofn = Request(OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_STREQ(file_, "T:\\B.TXT");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[0].find("A.TXT"), std::string::npos);
  // Agreeing to overwrite only returns the name; the file's content is untouched.
  EXPECT_EQ(drive_.readFile("B.TXT"), "b");
}

TEST_F(FileDialog, TheDriveListShowsAnotherDrivesDirectory) {
  SandboxDrive other('U');
  other.writeFile("ON_U.TXT");
  Strings files;
  std::string path;
  WhileShown({[&](HWND dlg) {
                HWND drives = GetDlgItem(dlg, CDID_FILE_DRIVES);
                // A search that finds nothing returns a negative value, hence the comparison with
                // 0. U: must be listed for the single Down below to move from T to it.
                ASSERT_GE(SendMessage(drives, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("U:")),
                          0);
                FocusItem(dlg, CDID_FILE_DRIVES);
                Key(VK_DOWN);
              },
              [&](HWND dlg) {
                files = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                path = ItemText(dlg, CDID_FILE_PATH);
                Key(VK_ESCAPE);
              }});
  OPENFILENAME ofn = Request(0);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(files, (Strings{"ON_U.TXT"}));
  EXPECT_EQ(path, "U:\\");
}

TEST_F(FileDialog, ADrivesItemCarriesItsVolumeLabel) {
  drive_.makeDir("LABELLED");
  // The new drive is backed by a folder inside the sandbox of T, so it needs no sandbox of its
  // own.
  ASSERT_TRUE(HostMapDrive('V', drive_.hostPath("LABELLED"), DriveKind::Fixed, "DATA"));
  Strings drives;
  WhileShown({[&](HWND dlg) {
    HWND combo = GetDlgItem(dlg, CDID_FILE_DRIVES);
    for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
      char text[32] = "";
      SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      drives.push_back(text);
    }
    Key(VK_ESCAPE);
  }});
  OPENFILENAME ofn = Request(0);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // Unmapped before the expectations, so V does not stay behind for later tests in the same
  // process.
  HostMapDrive('V', "", DriveKind::None);
  EXPECT_NE(std::find(drives.begin(), drives.end(), "V: DATA"), drives.end());
  EXPECT_NE(std::find(drives.begin(), drives.end(), "T: SANDBOX"), drives.end());
}

TEST_F(FileDialog, TheDefaultExtensionJoinsANameWithoutOne) {
  drive_.writeFile("README");
  struct Case {
    const char* typed;
    const char* chosen;
  };
  // NOTE has no extension and no such file exists, so TXT is added. NOTE.MD keeps its own
  // extension. README also lacks one, but a file of exactly that name exists and is returned as
  // typed.
  const Case cases[] = {{"NOTE", "T:\\NOTE.TXT"}, {"NOTE.MD", "T:\\NOTE.MD"}, {"README", "T:\\README"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // From the second case on, file_ still holds the previous result and becomes the initial name;
    // Type replaces it.
    WhileShown({[&](HWND dlg) { Type(dlg, c.typed); }});
    OPENFILENAME ofn = Request(0);
    ofn.lpstrDefExt = "TXT";
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file_, c.chosen);
  }
}

TEST_F(FileDialog, TheReadOnlyBoxSetsItsFlagUnlessHidden) {
  // Starts as true so that the final check fails if the step never runs.
  bool hiddenShown = true;
  WhileShown({[&](HWND dlg) { cdtest::ClickItem(dlg, CDID_FILE_READONLY); },
              [&](HWND dlg) { Type(dlg, "A.TXT"); }});
  OPENFILENAME ofn = Request(0);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  // Flags is also an output: the request passed 0, and the ticked box adds this bit.
  EXPECT_TRUE(ofn.Flags & OFN_READONLY);
  WhileShown({[&](HWND dlg) {
    hiddenShown = IsWindowVisible(GetDlgItem(dlg, CDID_FILE_READONLY));
    Key(VK_ESCAPE);
  }});
  ofn = Request(OFN_HIDEREADONLY);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_FALSE(hiddenShown);
}

TEST_F(FileDialog, TheHookAnswersAsIfTypedAndIsCheckedTheSameWay) {
  std::string typed;
  // The answer comes from `typed` by reference, so changing that variable between calls is enough.
  // No steps are queued because the hook replies in place of the user.
  HostSetCommonDialogHook([&](const CommonDialogRequest& r) {
    EXPECT_EQ(r.kind, CommonDialogKind::OpenFileName);
    CommonDialogAnswer a;
    a.ok = true;
    a.fileName = typed;
    return a;
  });
  typed = "SUB\\D.TXT";
  OPENFILENAME ofn = Request(OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file_, "T:\\SUB\\D.TXT");
  typed = "NONE.TXT";
  file_[0] = '\0';
  ofn = Request(OFN_FILEMUSTEXIST);
  // A rejected hook answer ends the call with FALSE, whereas a rejected typed name leaves the
  // dialog open for another try.
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(file_[0], '\0');
  // Only the missing file raised a box; the first call passed without one.
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(FileDialog, BadRequestsFailWithTheirError) {
  OPENFILENAME ofn = Request(0);
  // Any value other than the structure's real size will do. No steps are queued here, as both
  // requests are refused before a dialog needs answering.
  ofn.lStructSize = 10;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  ofn = Request(0);
  ofn.lpstrFile = nullptr;
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

}  // namespace

namespace {

TEST_F(FileDialog, ALinkedFolderIsListedAsAFolderAndEnteredADanglingLinkIsAFile) {
  // The relative target is resolved from the link's own directory, so LINKED leads to T:\SUB and
  // its D.TXT.
  ASSERT_EQ(symlink("SUB", drive_.hostPath("LINKED").c_str()), 0);
  // Nothing exists at the target, so the link cannot be classed as a folder and is expected among
  // the *.TXT files under its own name.
  ASSERT_EQ(symlink("NOWHERE.TXT", drive_.hostPath("GONE.TXT").c_str()), 0);
  Strings folders, files, inside;
  std::string path;
  WhileShown({[&](HWND dlg) {
                folders = ListItems(GetDlgItem(dlg, CDID_FILE_DIRS));
                files = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                Type(dlg, "LINKED");
              },
              [&](HWND dlg) {
                inside = ListItems(GetDlgItem(dlg, CDID_FILE_FILES));
                path = ItemText(dlg, CDID_FILE_PATH);
                Key(VK_ESCAPE);
              }});
  OPENFILENAME ofn = Request(OFN_HIDEREADONLY);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_NE(std::find(folders.begin(), folders.end(), "[LINKED]"), folders.end());
  EXPECT_NE(std::find(files.begin(), files.end(), "GONE.TXT"), files.end());
  EXPECT_EQ(inside, (Strings{"D.TXT"}));
  // The path keeps the name of the link and does not switch to the folder behind it.
  EXPECT_EQ(path, "T:\\LINKED");
}

}  // namespace
