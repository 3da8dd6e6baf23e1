// The detailed information's reports on a sandbox drive (files, folders,
// drives, the lines of the additional information), and the split's and the
// search's dialogs driven on the headless display.
#include "support/dialog_fixture.h"
#include "support/modal_steps.h"
#include "support/sandbox.h"

#include "framework/w_clipboard.h"
#include "fileops/file_search.h"
#include "views/details_report.h"
#include "views/details_texts.h"
#include "views/dir_name_dialog.h"
#include "views/divide_dir_dialog.h"
#include "views/file_list_search.h"
#include "views/find_dialogs.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using dialogs::J;
using namespace details_text;

// The report's lines without their CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  // The text "A\r\n\r\nB\r\n" gives "A", "" and "B": blank lines are kept, but a final CR LF adds
  // no empty element. The tests rely on this when they take lines.back() as the report's last
  // visible line.
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Puts a small tree and some single files on the sandbox drive V: and replaces one source, the
// drive kind. A test that needs other answers copies sources, changes the copy and passes that to
// DetailsReport.
class Details : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.makeDir("TREE/SUB");
    drive.writeFile("TREE/A.BIN", std::string(1000, 'a'));
    drive.writeFile("TREE/SUB/B.BIN", std::string(5000, 'b'));
    drive.writeFile("PLAIN.TXT", "plain");
    drive.writeFile("DATA.LZH", "not an archive");
    drive.writeFile("GOOD.LZH", "pretend");
    // An attribute left over from creating the file would appear in the report, and the attribute
    // line could not be compared with kNone.
    _dos_setfileattr(drive.dos("PLAIN.TXT").c_str(), 0);
    _dos_setfileattr(drive.dos("DATA.LZH").c_str(), 0);
    // Drives are numbered from 1 for A:, so V: is 22. It answers 1, which the drive report shows
    // as kKindFixed; other drives answer 0, as Q: does in the test of absent drives.
    sources.driveKind = [](int d) { return d == 'V' - 'A' + 1 ? 1 : 0; };
  }
  // Writes the smallest file that passes for an executable. The value at 0x3C is the offset of the
  // newer header, here 0x40, and the mark ("NE" or "PE") is placed there. With an empty mark the
  // prepared header is dropped for "MZ" and 100 zero bytes, so the offset field reads 0.
  std::string Exe(const std::string& name, const std::string& mark) {
    std::string header(128, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    header[0x3C] = 0x40;
    header.replace(0x40, mark.size(), mark);
    drive.writeFile(name, mark.empty() ? std::string("MZ") + std::string(100, '\0') : header);
    return drive.dos(name);
  }
  SandboxDrive drive{'V'};
  DetailsSources sources;
};

TEST_F(Details, AFileWithoutAttributesOrAssociationsHasNone) {
  std::vector<std::string> lines = Lines(DetailsReport(drive.dos("PLAIN.TXT").c_str(), sources));
  // Guards the fixed indexes below; a shorter report stops the test here instead of reading past
  // the vector.
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], std::string(kFileName) + "PLAIN.TXT");
  EXPECT_EQ(lines[2], std::string(kFullPath) + drive.dos("PLAIN.TXT"));
  EXPECT_EQ(lines[4], std::string(kAttributes) + kNone);
  EXPECT_EQ(lines[5], std::string(kSize) + "5 byte");
  EXPECT_EQ(lines[6], "");
  // The comparison stops 34 bytes before the end of kLastWrite, so the result does not depend on
  // when the sandbox file was written.
  EXPECT_EQ(lines[7].compare(0, std::strlen(kLastWrite) - 34, std::string(kLastWrite, std::strlen(kLastWrite) - 34)), 0);
  EXPECT_EQ(lines.back(), "  " + std::string(kNone));
  EXPECT_EQ(lines[lines.size() - 2], std::string(kMore, std::strlen(kMore) - 2));
}

TEST_F(Details, TheAdditionalLinesComeFromTheLibraryTheAssociationsAndWindows) {
  struct Case {
    const char* name;
    int lzh;           // what the LZH check answers, -1 no library
    bool associated;   // a viewer and an editor
    bool windows;      // FindExecutable names a program
    std::vector<std::string> lines;  // after "追加情報："
  };
  // Lines has cut the line ends off, so the last two bytes of these texts are cut off too before
  // they are compared.
  const std::string lzh = std::string(kLzh, std::strlen(kLzh) - 2);
  const std::string damaged = std::string(kLzhDamaged, std::strlen(kLzhDamaged) - 2);
  const std::string none = std::string(kNoMore, std::strlen(kNoMore) - 2);
  // The answers 0 and -1 lead to the same two lines, while 1 gives the kLzh line without kNoMore.
  // GOOD.LZH passes although it holds just the word "pretend", because the verdict comes from the
  // replaced lzhCheck.
  const Case cases[] = {
      {"DATA.LZH", 0, false, false, {damaged, none}},
      {"DATA.LZH", -1, false, false, {damaged, none}},
      {"GOOD.LZH", 1, false, false, {lzh}},
      {"PLAIN.TXT", 0, true, false,
       {std::string(kViewer) + "C:\\V.EXE", std::string(kEditor) + "C:\\E.EXE"}},
      {"PLAIN.TXT", 0, false, true, {std::string(kWindowsAssociation) + "C:\\WIN\\NOTEPAD.EXE"}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps its functions out of the next one. They capture c by
    // reference, which is sound because s ends with the same iteration.
    DetailsSources s = sources;
    s.lzhCheck = [&](const char*, int) { return c.lzh; };
    s.association = [&](const char*, bool edit, char* out) {
      if (!c.associated) return false;
      std::strcpy(out, edit ? "C:\\E.EXE" : "C:\\V.EXE");
      return true;
    };
    // The path is written even when the answer is false. The cases without a Windows association
    // therefore also check that the report goes by the return value and not by what is in the
    // buffer.
    s.windowsAssociation = [&](const char*, char* out) {
      std::strcpy(out, "C:\\WIN\\NOTEPAD.EXE");
      return c.windows;
    };
    std::vector<std::string> lines = Lines(DetailsReport(drive.dos(c.name).c_str(), s));
    auto more = std::find(lines.begin(), lines.end(), std::string(kMore, std::strlen(kMore) - 2));
    // Must stop the test when the heading is missing, since more + 1 would then step past the end.
    // Comparing the whole remainder makes an unexpected extra line fail as well.
    ASSERT_NE(more, lines.end()) << c.name;
    EXPECT_EQ(std::vector<std::string>(more + 1, lines.end()), c.lines) << c.name << " lzh " << c.lzh;
  }
}

TEST_F(Details, ExecutablesAreNamedByTheirHeaders) {
  struct Case {
    const char* name;
    const char* mark;
    int kind;
    const char* line;
  };
  const Case cases[] = {
      {"DOS.EXE", "", 1, kDosExe},
      {"WIN.EXE", "NE", 2, kWin16Exe},
      {"NT.EXE", "PE", 3, kWin32Exe},
  };
  for (const Case& c : cases) {
    std::string path = Exe(c.name, c.mark);
    EXPECT_EQ(ExecutableKind(path.c_str()), c.kind) << c.name;
    std::string report = DetailsReport(path.c_str(), sources);
    EXPECT_NE(report.find(c.line), std::string::npos) << c.name;
  }
  // The name ends in .EXE but the content does not start with "MZ": the kind is 0, and the report
  // still has a line for it, kUnknownExe.
  drive.writeFile("TEXT.EXE", "plain text");
  EXPECT_EQ(ExecutableKind(drive.dos("TEXT.EXE").c_str()), 0);
  EXPECT_NE(DetailsReport(drive.dos("TEXT.EXE").c_str(), sources).find(kUnknownExe), std::string::npos);
}

TEST_F(Details, AFolderCountsEverythingBelowItAndItsClusters) {
  std::vector<std::string> lines = Lines(DetailsReport(drive.dos("TREE").c_str(), sources));
  EXPECT_EQ(lines[0], std::string(kDirectoryName) + "TREE");
  EXPECT_EQ(lines[4], std::string(kAttributes) + kDirectory);
  // A.BIN, SUB and SUB\B.BIN: the folder is an item and adds no bytes.
  char count[64];
  // The count is passed as unsigned long to match the conversion in kFileCount; the expected line
  // is built from the same format as the report's text.
  std::snprintf(count, sizeof count, kFileCount, 3ul);
  EXPECT_EQ(lines[5], count);
  EXPECT_EQ(lines[6], std::string(kTotalSize) + "6,000 byte ");
  diskfree_t disk{};
  ASSERT_EQ(_dos_getdiskfree('V' - 'A' + 1, &disk), 0u);
  // Widened to 64 bits before the multiplication, so the product is not computed in the narrower
  // type of the disk figures.
  uint64_t cluster = uint64_t{disk.bytes_per_sector} * disk.sectors_per_cluster;
  // Each file is rounded up to whole clusters before the sum. With clusters of 4096 bytes, 1000
  // becomes 4096 and 5000 becomes 8192, together 12288; rounding the total of 6000 once would give
  // 8192. The cluster size is read from the drive because it depends on the machine.
  uint64_t used = (1000 + cluster - 1) / cluster * cluster + (5000 + cluster - 1) / cluster * cluster;
  char figure[64];
  std::snprintf(figure, sizeof figure, "%llu", static_cast<unsigned long long>(used));
  std::string grouped;
  // A comma goes before a digit when a multiple of three digits remains. For "12288" that is at i
  // = 2, giving "12,288"; the test of i keeps a figure such as "288" from starting with a comma.
  for (size_t i = 0, n = std::strlen(figure); i < n; ++i) {
    if (i && (n - i) % 3 == 0) grouped += ',';
    grouped += figure[i];
  }
  EXPECT_EQ(lines[7], std::string(kClusterSize) + grouped + " byte ");
  EXPECT_EQ(lines[8].compare(0, std::strlen(kDriveCapacity), kDriveCapacity), 0);
  EXPECT_EQ(lines.back(), "  " + std::string(kNone));
}

TEST_F(Details, DrivesAndMissingNames) {
  std::vector<std::string> lines = Lines(DetailsReport("V:\\", sources));
  EXPECT_EQ(lines[0], std::string(kDrive) + "V:\\");
  EXPECT_EQ(lines[2], std::string(kDriveKind) + kKindFixed);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4].compare(0, 20, std::string(kBytesPerSector).substr(0, 20)), 0);
  // The percentage of the space in use ends with its percent sign.
  EXPECT_EQ(lines.back().substr(lines.back().size() - 2), " %");
  EXPECT_EQ(lines.back().compare(0, 10, std::string(kUsage).substr(0, 10)), 0);

  // A drive that reports no capacity has no line of the share in use, and
  // no sector lines when it reports no sector size.
  DetailsSources empty = sources;
  // The query succeeds but its figures are all zero, which is a different case from a failed
  // query. The report must leave out the lines it cannot work out and still show the capacity as 0
  // bytes.
  empty.diskFree = [](int, diskfree_t* out) {
    *out = diskfree_t{};
    return true;
  };
  std::string blank = DetailsReport("V:\\", empty);
  EXPECT_EQ(blank.find(std::string(kUsage).substr(0, 10)), std::string::npos) << blank;
  EXPECT_EQ(blank.find("Byte/Sector"), std::string::npos) << blank;
  EXPECT_NE(blank.find("             0 Byte"), std::string::npos) << blank;

  EXPECT_EQ(DetailsReport("Q:\\", sources), std::string(kDriveAbsent) + kDriveAbsentName + "Q:\\\r\n");
  std::string missing = drive.dos("NOWHERE.TXT");
  EXPECT_EQ(DetailsReport(missing.c_str(), sources), std::string(kNotFound) + kNotFoundName + missing + "\r\n");
  // "V:" is not a drive's report: it is looked up as a name.
  EXPECT_EQ(DetailsReport("V:", sources).compare(0, std::strlen(kNotFound), kNotFound), 0);
}

// Runs the dialogs over an open main window, with a sandbox drive W: whose WORK\OUT folder serves
// as the split's target.
class FileToolDialogs : public dialogs::Fixture {
 protected:
  void SetUp() override {
    // GoogleTest calls just this override, so the base fixture has to be set up explicitly, and
    // before the main window is opened.
    dialogs::Fixture::SetUp();
    drive.makeDir("WORK/OUT");
    OpenMainWindow();
  }
  SandboxDrive drive{'W'};
};

TEST_F(FileToolDialogs, TheSplitDialogGivesThePieceSizeAndRefusesABadTypedOne) {
  struct Case {
    int button;
    const char* typed;
    int64_t size;
  };
  // A typed size counts in units of 1024 bytes: "64" gives 65536. The four fixed buttons give
  // their sizes with the edit field left empty.
  const Case cases[] = {
      {5011, "", 1413120}, {5012, "", 1228800}, {5013, "", 716800}, {5014, "", 634880}, {5015, "64", 65536},
  };
  for (const Case& c : cases) {
    char path[DOS_PATH_SIZE] = "W:\\WORK";
    int64_t size = 0;
    bool batch = false;
    // The steps are handed over before the dialog is opened, because the modal call does not
    // return until the dialog has closed.
    modal::WhileShown({[&](HWND dlg) {
      SetDlgItemText(dlg, kDirPathComboId, "OUT");
      CheckRadioButton(dlg, 5011, 5015, c.button);
      SetDlgItemText(dlg, kDivideSizeEditId, c.typed);
      CheckDlgButton(dlg, kDivideBatchId, c.button == 5015);
      dialogs::QueueClick(GetDlgItem(dlg, IDOK));
    }});
    ASSERT_TRUE(DialogGetDivideDir(main, 23, "W:\\WORK", path, &size, &batch, "BIG.DAT")) << c.button;
    // The name "OUT" is taken relative to the directory passed in, W:\WORK, and comes back as a
    // full path in the caller's buffer.
    EXPECT_STREQ(path, "W:\\WORK\\OUT");
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(batch, c.button == 5015);
  }
  // A typed size that is 0 or not a number is refused and the dialog stays.
  char path[DOS_PATH_SIZE] = "W:\\WORK";
  int64_t size = 0;
  bool batch = false;
  modal::WhileShown({
      [](HWND dlg) {
        CheckRadioButton(dlg, 5011, 5015, 5015);
        SetDlgItemText(dlg, kDivideSizeEditId, "0");
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
      [](HWND dlg) {
        // The second character is the letter O, not a zero. A conversion that stopped at the first
        // bad character would accept this as 1.
        SetDlgItemText(dlg, kDivideSizeEditId, "1O");
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
      [](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, IDCANCEL)); },
  });
  EXPECT_FALSE(DialogGetDivideDir(main, 23, "W:\\WORK", path, &size, &batch, "BIG.DAT"));
  ASSERT_EQ(dialogs::Boxes().size(), 2u);
  EXPECT_EQ(dialogs::Boxes()[0].text, J(u8"分割サイズが不適切です"));
  // Spaces around the number are ignored. 99999 is accepted and 100000 is not; the refusal is
  // reported as 0, the same value that a typed "0" gives.
  EXPECT_EQ(DivideTypedSize(" 99999 "), 99999 * 1024);
  EXPECT_EQ(DivideTypedSize("100000"), 0);
}

TEST_F(FileToolDialogs, TheSearchDialogRemembersThePatternAndCutsALongOne) {
  char pattern[262] = "";
  char directory[DOS_PATH_SIZE] = "W:\\WORK";
  bool folders = false;
  modal::WhileShown({[](HWND dlg) {
    EXPECT_EQ(GetFocus(), GetWindow(GetDlgItem(dlg, kFindPatternComboId), GW_CHILD));
    SetDlgItemText(dlg, kFindPatternComboId, "*.TXT;*.DOC");
    CheckDlgButton(dlg, kFindDirectoriesId, 1);
    dialogs::QueueClick(GetDlgItem(dlg, IDOK));
  }});
  ASSERT_TRUE(DialogGetFindFile(main, 23, pattern, directory, &folders));
  EXPECT_STREQ(pattern, "*.TXT;*.DOC");
  EXPECT_STREQ(directory, "W:\\WORK");
  EXPECT_TRUE(folders);
  EXPECT_STREQ(LastSearchPattern(), "*.TXT;*.DOC");

  // The next search lists the last pattern; a typed one of 263 bytes of
  // double-byte characters keeps at most 261 bytes, never half a character.
  std::string longPattern;
  // 131 characters of two bytes and the "*" make the 263 bytes.
  for (int i = 0; i < 131; ++i) longPattern += J(u8"表");
  longPattern += "*";
  std::string listed;
  pattern[0] = '\0';
  modal::WhileShown({[&](HWND dlg) {
    HWND combo = GetDlgItem(dlg, kFindPatternComboId);
    char item[300] = {};
    SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    listed = item;
    SetFocus(combo);
    // Typed byte by byte, as an input method delivers it, lead byte first.
    HWND edit = GetFocus();
    // Posted messages are handled in order, so the characters arrive before the click that is
    // queued after them. The unsigned type keeps bytes above 0x7F from being sign-extended in the
    // message parameter.
    for (unsigned char c : longPattern) PostMessage(edit, WM_CHAR, c, 0);
    dialogs::QueueClick(GetDlgItem(dlg, IDOK));
  }});
  ASSERT_TRUE(DialogGetFindFile(main, 23, pattern, directory, &folders));
  EXPECT_EQ(listed, "*.TXT;*.DOC");
  // The variable still held true from the first search, so the dialog has written it, and the
  // folder choice is not carried over as the pattern is.
  EXPECT_FALSE(folders);
  // The character that no longer fits is refused whole; the "*" after it fits.
  std::string kept;
  // 130 characters take 260 bytes. Another would need 262, one more than the limit of 261, but the
  // single-byte "*" fills the last place. With the terminator this exactly fills pattern[262].
  for (int i = 0; i < 130; ++i) kept += J(u8"表");
  EXPECT_EQ(std::string(pattern), kept + "*");
}

TEST_F(FileToolDialogs, TheHitListChoosesAHitAndPutsAllOnTheClipboard) {
  TransferList hits;
  for (const char* path : {"W:\\A\\B\\X.TXT", "W:\\X.TXT", "W:\\WORK\\Y.DOC"}) hits.Append(path, 0x20, 1);
  char chosen[DOS_PATH_SIZE] = {};
  modal::WhileShown({
      [](HWND dlg) {
        EXPECT_EQ(SendDlgItemMessage(dlg, kFindListId, LB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendDlgItemMessage(dlg, kFindListId, LB_GETCURSEL, 0, 0), 0);
        dialogs::QueueClick(GetDlgItem(dlg, kFindClipboardId));
      },
      [](HWND dlg) {
        SendDlgItemMessage(dlg, kFindListId, LB_SETCURSEL, 1, 0);
        dialogs::QueueClick(GetDlgItem(dlg, IDOK));
      },
  });
  ASSERT_TRUE(DialogFileFindList(main, hits, chosen));
  EXPECT_STREQ(chosen, "W:\\X.TXT");
  ASSERT_EQ(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].text, J(u8"検索結果：クリップボードへコピー\n\n　　　　　ＯＫ"));
  EXPECT_EQ(dialogs::Boxes()[0].caption, "Message");
  ASSERT_TRUE(OpenClipboard(main->Handle()));
  char text[256] = {};
  // One byte is held back so that the zeroed buffer stays terminated whatever the length of the
  // text.
  GetClipboardBytes(CF_TEXT, text, sizeof text - 1);
  CloseClipboard();
  EXPECT_STREQ(text, "W:\\A\\B\\X.TXT\r\nW:\\X.TXT\r\nW:\\WORK\\Y.DOC\r\n");

  modal::WhileShown({[](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, IDCANCEL)); }});
  EXPECT_FALSE(DialogFileFindList(main, hits, chosen));
}

TEST(SearchHits, TheHitsFolderIsShownWithTheCursorOnIt) {
  struct Case {
    const char* hit;
    const char* folder;
    const char* name;
  };
  // In Shift-JIS the second byte of 表 is 0x5C, the code of the backslash. A plain search for the
  // last backslash would split inside the character, so this hit checks that the path is cut by
  // characters.
  const std::string deep = J(u8"C:\\資料\\表.TXT");
  // A hit directly under the root keeps the backslash in its folder, "C:\", while a deeper folder
  // has none at its end. The null entries stand for the Japanese texts, which are converted at run
  // time in the comparisons below.
  const Case cases[] = {
      {"C:\\A\\B\\X.TXT", "C:\\A\\B", "X.TXT"},
      {"C:\\X.TXT", "C:\\", "X.TXT"},
      {"C:\\DOCS", "C:\\", "DOCS"},
      {deep.c_str(), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    char folder[DOS_PATH_SIZE], name[DOS_NAME_SIZE];
    ASSERT_TRUE(HitFolder(c.hit, folder, name)) << c.hit;
    EXPECT_EQ(std::string(folder), c.folder ? c.folder : J(u8"C:\\資料")) << c.hit;
    EXPECT_EQ(std::string(name), c.name ? c.name : J(u8"表.TXT")) << c.hit;
  }
  char folder[DOS_PATH_SIZE], name[DOS_NAME_SIZE];
  // Without a directory part there is no folder to show, and the function answers false.
  EXPECT_FALSE(HitFolder("X.TXT", folder, name));
}

TEST_F(FileToolDialogs, TheSearchProgressStopButtonAsksAndEndsTheWalk) {
  for (int i = 0; i < 50; ++i) drive.writeFile("WORK/F" + std::to_string(i) + ".TXT", "x");
  SearchRequest request;
  request.directory = "W:\\WORK";
  request.patterns = "*.TXT";
  TransferList hits;
  // Starts as true so that the false expected below can come only from SearchTree.
  bool whole = true;
  {
    // The block limits the life of the progress window: it must still exist after the walk has
    // ended, and be gone once ui is destroyed, which the last FindWindow checks.
    DialogSearchUi ui(main);
    HWND progress = FindWindow(nullptr, J(u8"検索").c_str());
    ASSERT_NE(progress, nullptr);
    // The stop button, pressed before the walk: the first look at it asks.
    PostMessage(progress, WM_COMMAND, IDCANCEL, 0);
    // Set before the walk starts, because the question is asked and answered inside SearchTree.
    boxAnswer = IDYES;
    whole = SearchTree(ui, request, hits);
    EXPECT_TRUE(IsWindow(progress));
  }
  EXPECT_FALSE(whole);
  // The exact count is left open; fewer than the 50 files written shows that the walk ended early.
  EXPECT_LT(hits.Count(), 50u);
  ASSERT_EQ(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].text, J(u8"検索を中止します"));
  EXPECT_EQ(dialogs::Boxes()[0].caption, J(u8"検索"));
  EXPECT_EQ(FindWindow(nullptr, J(u8"検索").c_str()), nullptr);
}

}  // namespace
