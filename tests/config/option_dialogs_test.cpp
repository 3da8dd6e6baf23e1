// The option dialogs on the program's templates: what each shows for its
// settings, the value mappings, every control changed and OK compared with
// the expected KOVRA16.INI byte for byte, Cancel leaving file and record
// alone, the width checks and the window position button.
#include "config/dialog_services.h"
#include "config/option_dialogs.h"
#include "config/option_texts.h"
#include "config/settings_file.h"
#include "framework/dialog_common.h"
#include "framework/dialog_support.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using dlg::Key;
using dlg::Step;
using dlg::WhileShown;

void Click(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  HostHeadlessMouse(x, y);
  HostHeadlessMouse(x, y, HostMouseButton::Left, true);
  HostHeadlessMouse(x, y, HostMouseButton::Left, false);
  // Moved away, so that the next click on the same spot is not a double click.
  HostHeadlessMouse(0, 0);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Returns at most 319 bytes; a longer text would be cut.
std::string Text(HWND dialog, int id) {
  char text[320] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string ReadHost(const std::string& path) {
  // Binary mode keeps each CR LF as it is, which the byte comparison needs. A file that cannot be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One step per click (each its own event, handled before the next), then OK.
std::vector<Step> ClickAll(const std::vector<int>& ids, bool thenOk = true) {
  std::vector<Step> steps;
  // The id is captured by value because the steps run later, when the loop variable no longer
  // exists.
  for (int id : ids) steps.push_back([id](HWND d) { Click(d, id); });
  if (thenOk) steps.push_back([](HWND d) { Click(d, IDOK); });
  return steps;
}

// Starts each test from the default settings for a 1024 by 768 desktop. The dialogs take this
// record by reference, so a test sets fields before the call and reads the stored results from the
// same record.
class OptionDialogs : public dlg::Fixture {
 protected:
  void SetUp() override {
    dlg::Fixture::SetUp();
    settings = CreateDefaultSettings("C:\\KOVRA", DesktopRect{0, 0, 1024, 768});
  }
  void TearDown() override {
    // The service lambdas belong to a single test; the empty set keeps them from answering in a
    // later one.
    SetDialogServices(DialogServices{});
    dlg::Fixture::TearDown();
  }
  SettingsRecord settings;
};

// ---- Value mappings ---------------------------------------------------------

TEST(OverwriteMethod, CodesAndRadioIndexesMapBothWays) {
  struct Case {
    int code, index;
  } cases[] = {{5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {4, 6}, {3, 0}, {0, 0}, {11, 0}, {-1, 0}};
  // The two directions fall back differently. A code outside 4 to 10 selects index 0, while an
  // index outside 0 to 6, such as -1 for no button, gives code 4. A stored 3 therefore opens as
  // index 0 and is saved as 5.
  for (const Case& c : cases) EXPECT_EQ(OverwriteMethodIndex(c.code), c.index) << c.code;
  struct Back {
    int index, code;
  } back[] = {{0, 5}, {1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 4}, {-1, 4}, {7, 4}};
  for (const Back& b : back) EXPECT_EQ(OverwriteMethodCode(b.index), b.code) << b.index;
}

TEST_F(OptionDialogs, MethodThreeOpensAsTimestampAndOkStoresFiveAndDelMethodTwoStoresZero) {
  // All three settings start at values that no button stands for exactly. Each opens on the first
  // choice of its group, and OK writes the code of that choice, so the record is brought to known
  // values just by confirming.
  settings.OW_Method = 3;
  settings.DelMethod = 2;
  settings.OW_Next = 2;
  bool timestamp = false, keep = false, perFile = false;
  WhileShown({[&](HWND d) {
    timestamp = Checked(d, 5011);
    keep = Checked(d, 5031);
    perFile = Checked(d, 5021);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 5052)));
    Click(d, IDOK);
  }});
  EXPECT_TRUE(RunFileTaskDialog(owner, settings));
  EXPECT_TRUE(timestamp);
  EXPECT_TRUE(keep);
  EXPECT_TRUE(perFile);
  EXPECT_EQ(settings.OW_Method, 5);
  EXPECT_EQ(settings.DelMethod, 0);
  EXPECT_EQ(settings.OW_Next, 0);
}

TEST_F(OptionDialogs, OneColumnDisablesTheItemBoxesWhichKeepTheirTicks) {
  settings.FilePrec = 1;
  settings.FileSize = 1;
  // The one cleared item among ticked ones: if disabling the boxes reset them, or two boxes were
  // swapped, the values checked after OK would differ.
  settings.FileDate = 0;
  settings.FileTime = 1;
  settings.FileAttr = 1;
  std::vector<bool> enabledAtOpen, enabledAfterSeveral;
  WhileShown({[&](HWND d) {
                // The states are collected inside the dialog and compared after it has closed,
                // once as opened with one column and once after 5011 has switched to several. 5012
                // then goes back to one column, so the boxes are disabled again when OK reads
                // their ticks.
                for (int id : option_dialog::kItemChecks) enabledAtOpen.push_back(IsWindowEnabled(GetDlgItem(d, id)));
                Click(d, 5011);
              },
              [&](HWND d) {
                for (int id : option_dialog::kItemChecks) enabledAfterSeveral.push_back(IsWindowEnabled(GetDlgItem(d, id)));
                Click(d, 5012);
              },
              [](HWND d) { Click(d, IDOK); }});
  EXPECT_TRUE(RunViewInfoDialog(owner, settings));
  EXPECT_EQ(enabledAtOpen, std::vector<bool>(4, false));
  EXPECT_EQ(enabledAfterSeveral, std::vector<bool>(4, true));
  EXPECT_EQ(settings.FilePrec, 1);
  EXPECT_EQ(settings.FileSize, 1);
  EXPECT_EQ(settings.FileDate, 0);
  EXPECT_EQ(settings.FileTime, 1);
  EXPECT_EQ(settings.FileAttr, 1);
}

TEST_F(OptionDialogs, AnEmptyEndMarkStoresZero) {
  settings.DirEndMark = '\\';
  WhileShown({[](HWND d) {
    // An empty edit has only its terminating NUL, and that is the character stored.
    SetDlgItemText(d, 5113, "");
    Click(d, IDOK);
  }});
  EXPECT_TRUE(RunViewInfoDialog(owner, settings));
  EXPECT_EQ(settings.DirEndMark, 0);
}

// Both widths are checked before either is stored: a refused second width
// leaves the first as it was, and the dialog stays open.
TEST_F(OptionDialogs, TheWidthsAreCheckedTogetherBeforeEitherIsStored) {
  struct Case {
    const char *head, *ext;
    const char* box;  // null: accepted
    int16_t storedHead, storedExt;
  } cases[] = {
      {"20", "2", option_text::kExtensionLengthRange, 8, 3},
      {"7", "3", option_text::kFileNameLengthRange, 8, 3},
      {"255", "3", option_text::kFileNameLengthRange, 8, 3},
      {"abc", "3", option_text::kFileNameLengthRange, 8, 3},
      {"20", "255", option_text::kExtensionLengthRange, 8, 3},
      {"254", "254", nullptr, 254, 254},
      {"8", "3", nullptr, 8, 3},
  };
  // Both fields take values up to 254; the name needs at least 8 and the extension at least 3. In
  // the first case 20 is a valid name width, yet it must not be stored because the extension 2 is
  // refused. Text that is no number is refused like a value out of range.
  for (const Case& c : cases) {
    // Set again for each case, since an accepted one leaves its own widths in the record (254 and
    // 254 before the last).
    settings.FileHeadLen = 8;
    settings.FileExtLen = 3;
    probe::Boxes().clear();
    bool stillOpen = false;
    WhileShown({[&](HWND d) {
                  // The edits are disabled in the template; a hand-edited file can still hold any width.
                  SetDlgItemText(d, 5111, c.head);
                  SetDlgItemText(d, 5112, c.ext);
                  Click(d, IDOK);
                },
                [&](HWND d) {
                  // After a refusal this step finds the dialog still open and must cancel it, or
                  // the call would not return. After an accepted OK the window is gone, and the
                  // check keeps the step from clicking in it.
                  stillOpen = IsWindow(d) && GetDlgItem(d, 5111);
                  if (stillOpen) Click(d, IDCANCEL);
                }});
    bool ok = RunViewInfoDialog(owner, settings);
    EXPECT_EQ(ok, c.box == nullptr) << c.head << " " << c.ext;
    EXPECT_EQ(settings.FileHeadLen, c.storedHead) << c.head << " " << c.ext;
    EXPECT_EQ(settings.FileExtLen, c.storedExt) << c.head << " " << c.ext;
    if (c.box) {
      ASSERT_EQ(probe::Boxes().size(), 1u);
      EXPECT_EQ(probe::Boxes()[0].text, c.box);
      EXPECT_TRUE(stillOpen);
    } else {
      EXPECT_TRUE(probe::Boxes().empty());
    }
  }
}

TEST_F(OptionDialogs, TheThreeDimensionalBoxClickedGivesTheNextStartNote) {
  WhileShown(ClickAll({option_dialog::kCtl3dCheck}));
  EXPECT_TRUE(RunViewInfoDialog(owner, settings));
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].text, option_text::kCtl3dNextStart);
  EXPECT_EQ(probe::Boxes()[0].caption, option_text::kMessageCaption);
}

TEST_F(OptionDialogs, TheUserColourLabelsShowThePatternsWithoutTheirFirstTwoBytes) {
  std::strcpy(settings.SortUserS1, "*.hlp");
  std::strcpy(settings.SortUserS3, "*.___");
  // One byte, shorter than the two that the label drops. The label must then end after the colon
  // and not read past the end of the string.
  std::strcpy(settings.SortUserS4, "*");
  std::vector<std::string> labels;
  WhileShown({[&](HWND d) {
    for (int i = 0; i < 4; ++i) labels.push_back(Text(d, 5201 + i));
    Click(d, IDCANCEL);
  }});
  EXPECT_FALSE(RunColorDialog(owner, settings));
  EXPECT_EQ(labels[0], sj("ﾕｰｻﾞｰ1: hlp"));
  EXPECT_EQ(labels[2], sj("ﾕｰｻﾞｰ3: ___"));
  EXPECT_EQ(labels[3], sj("ﾕｰｻﾞｰ4: "));
}

TEST_F(OptionDialogs, TheWindowPositionIsTakenOnlyWhenConfirmedAndThenOk) {
  HWND main = owner->Handle();
  // Left 30 and top 40 with a size of 500 by 300 give a right edge of 530 and a bottom of 340, the
  // values expected below. The record holds edges, not width and height.
  MoveWindow(main, 30, 40, 500, 300, TRUE);
  struct Case {
    bool ok;
    int16_t left;
  } cases[] = {{false, settings.WindowsPosL}, {true, 30}};
  for (const Case& c : cases) {
    // Each case works on a copy, so the confirmed position of one does not reach the other and the
    // original stays available for the byte comparison.
    SettingsRecord s = settings;
    probe::Boxes().clear();
    // The list already contains the closing click, OK or Cancel, so ClickAll must not add another.
    // The button's question appears in both cases, which shows that confirming it changes only the
    // dialog's copy until OK.
    WhileShown(ClickAll({option_dialog::kWindowPositionButton, c.ok ? IDOK : IDCANCEL}, false));
    EXPECT_EQ(RunWindowDialog(owner, s, main), c.ok);
    ASSERT_EQ(probe::Boxes().size(), 1u);
    EXPECT_EQ(probe::Boxes()[0].caption, option_text::kPositionCaption);
    EXPECT_EQ(s.WindowsPosL, c.left);
    if (c.ok) {
      EXPECT_EQ(s.WindowsPosT, 40);
      EXPECT_EQ(s.WindowsPosR, 530);
      EXPECT_EQ(s.WindowsPosB, 340);
      EXPECT_EQ(s.WindowMaximize, 0);
    } else {
      EXPECT_EQ(std::memcmp(&s, &settings, sizeof s), 0);
    }
  }
}

TEST_F(OptionDialogs, TheViewerBrowseRewritesTheEditFromItsCopyEvenWhenCancelled) {
  // Static, because the lambda below reads it without a capture while the steps change it between
  // clicks.
  static bool answer;
  DialogServices services;
  services.browse = [](W_Win*, const char*, const char* pattern, char* out, bool forDirectory, const RECT*) {
    EXPECT_STREQ(pattern, "*.*");
    EXPECT_FALSE(forDirectory);
    if (answer) std::strcpy(out, "C:\\TOOLS\\VIEW.EXE");
    return answer;
  };
  SetDialogServices(services);
  std::strcpy(settings.ViewerFile, "OLD.EXE");
  std::string afterCancel, afterChoice;
  WhileShown({[&](HWND d) {
                // The typed text is not in the dialog's copy yet. When the browse is cancelled the
                // edit is filled from that copy again, so TYPED.EXE gives way to OLD.EXE.
                SetDlgItemText(d, 5111, "TYPED.EXE");
                answer = false;
                Click(d, option_dialog::kViewerBrowse);
              },
              [&](HWND d) {
                afterCancel = Text(d, 5111);
                answer = true;
                Click(d, option_dialog::kViewerBrowse);
              },
              [&](HWND d) {
                afterChoice = Text(d, 5111);
                Click(d, IDOK);
              }});
  EXPECT_TRUE(RunViewerDialog(owner, settings));
  EXPECT_EQ(afterCancel, "OLD.EXE");
  EXPECT_EQ(afterChoice, "C:\\TOOLS\\VIEW.EXE");
  EXPECT_STREQ(settings.ViewerFile, "C:\\TOOLS\\VIEW.EXE");
}

TEST_F(OptionDialogs, TheNumberJumpBrowseStartsFromTheTypedTextAndReplacesItOnlyOnOk) {
  static std::vector<std::string> asked;
  static bool answer;
  // Statics outlive the test body, so a repeated run in the same process would otherwise count the
  // earlier requests too.
  asked.clear();
  DialogServices services;
  services.askDirectory = [](W_Win*, int drive, const char* base, char* path, const char* title, const char* label,
                             const char* text, bool allowBrowse) {
    // The path is an in and out buffer: it arrives with the text of the edit and takes the chosen
    // directory. It is recorded first, before the answer overwrites it. A null base is recorded as
    // an empty string.
    asked.push_back(std::string(path) + "|" + std::to_string(drive) + "|" + (base ? "base" : "") + "|" + title +
                    "|" + label + "|" + text + "|" + (allowBrowse ? "1" : "0"));
    if (answer) std::strcpy(path, "D:\\CHOSEN");
    return answer;
  };
  SetDialogServices(services);
  std::string first, second;
  WhileShown({[&](HWND d) {
                SetDlgItemText(d, 5113, "E:\\TYPED");
                answer = false;
                // 5183 is the button beside edit 5113, and 5189 the one beside 5119. Using two
                // different rows shows that each button reads and writes its own edit.
                Click(d, 5183);
              },
              [&](HWND d) {
                first = Text(d, 5113);
                answer = true;
                Click(d, 5189);
              },
              [&](HWND d) {
                second = Text(d, 5119);
                Click(d, IDOK);
              }});
  EXPECT_TRUE(RunNumJumpDialog(owner, settings, "D:\\KOVRA"));
  ASSERT_EQ(asked.size(), 2u);
  // The 4 is drive D of the directory given to the dialog, counted from A as 1, and not drive E of
  // the typed path, which would be 5.
  EXPECT_EQ(asked[0], "E:\\TYPED|4||" + sj("ﾃﾞｨﾚｸﾄﾘ選択|ﾃﾞｨﾚｸﾄﾘ選択(&D)|ｼﾞｬﾝﾌﾟﾃﾞｨﾚｸﾄﾘ指定") + "|1");
  EXPECT_EQ(first, "E:\\TYPED");
  EXPECT_EQ(second, "D:\\CHOSEN");
  EXPECT_STREQ(settings.NumDir3, "E:\\TYPED");
  EXPECT_STREQ(settings.NumDir9, "D:\\CHOSEN");
}

// ---- Every control of every dialog ------------------------------------------

// What changes every control of every dialog: the clicks, the texts typed,
// the colours chosen.
struct DialogRun {
  const char* name;
  std::vector<int> clicks;
  std::vector<std::pair<int, std::string>> texts;
  bool (*run)(W_Win*, SettingsRecord&, HWND);
};

std::vector<DialogRun> EveryControl() {
  // These 24 buttons each open one colour dialog. RunAll prepares the same number of answers and
  // checks the count, so a button added here needs both numbers changed.
  std::vector<int> colors;
  for (int id : {5301, 5302, 5303, 5304, 5305, 5306, 5311, 5312, 5313, 5314, 5315, 5316, 5317, 5318, 5321, 5322,
                 5331, 5332, 5333, 5334, 5335, 5336, 5337, 5338})
    colors.push_back(id);
  return {
      {"DialogSetFileTask",
       {5151, 5016, 5022, 5155, 5156, 5157, 5053, 5032, 5042, 5152, 5153, 5158, 5159, 5160},
       {},
       [](W_Win* o, SettingsRecord& s, HWND) { return RunFileTaskDialog(o, s); }},
      {"DialogSetPathTask",
       {5015, 5022, 5032},
       {},
       [](W_Win* o, SettingsRecord& s, HWND) { return RunPathTaskDialog(o, s); }},
      {"DialogSetWindow",
       {5151, 5152, 5153, 5154, 5155, 5156, 5157, 5158, 5181},
       {},
       [](W_Win* o, SettingsRecord& s, HWND main) { return RunWindowDialog(o, s, main); }},
      {"DialogSetViewInfo",
       {5151, 5152, 5154, 5155, 5156, 5157, 5158, 5012, 5023, 5159, 5160, 5161, 5162, 5163},
       {{5111, "12"}, {5112, "5"}, {5113, "/"}},
       [](W_Win* o, SettingsRecord& s, HWND) { return RunViewInfoDialog(o, s); }},
      {"DialogSetViewer",
       {5011, 5022, 5031, 5042, 5052, 5062},
       {{5111, "C:\\V\\VIEW.EXE"}, {5112, "-v"}, {5113, "C:\\E\\EDIT.EXE"}, {5114, "-e %s"}},
       [](W_Win* o, SettingsRecord& s, HWND) { return RunViewerDialog(o, s); }},
      {"DialogSetColor", colors, {}, [](W_Win* o, SettingsRecord& s, HWND) { return RunColorDialog(o, s); }},
      {"DialogSetNumJump",
       {},
       {{5111, "C:\\ONE"}, {5112, "C:\\TWO"}, {5113, "C:\\THREE"}, {5114, "C:\\FOUR"}, {5115, "C:\\FIVE"},
        {5116, "C:\\SIX"}, {5117, "C:\\SEVEN"}, {5118, "C:\\EIGHT"}, {5119, "C:\\NINE"}},
       [](W_Win* o, SettingsRecord& s, HWND) { return RunNumJumpDialog(o, s, "C:\\KOVRA"); }},
  };
}

std::vector<Step> ChangeEverything(const DialogRun& run, bool ok) {
  std::vector<Step> steps;
  // Each step holds its own copy of what it needs, as it runs only once the dialog is open. The
  // texts go in together in one step before the first click, and the closing click comes last.
  steps.push_back([run](HWND d) {
    for (const auto& t : run.texts) SetDlgItemText(d, t.first, t.second.c_str());
  });
  for (int id : run.clicks) steps.push_back([id](HWND d) { Click(d, id); });
  steps.push_back([ok](HWND d) { Click(d, ok ? IDOK : IDCANCEL); });
  return steps;
}

class EveryOptionDialog : public OptionDialogs {
 protected:
  // Runs every dialog with every control changed, ending each with OK or
  // Cancel, and saves the record to KOVRA16.INI after each.
  void RunAll(bool ok) {
    // A fixed place and size make the window position stored by the window dialog the same in each
    // run, which the expected file depends on.
    MoveWindow(owner->Handle(), 10, 20, 600, 400, TRUE);
    // The file object is bound to the record itself, so each Save writes whatever the dialogs have
    // stored by then. The first Save gives the Cancel run a file to compare; in that run nothing
    // is saved after a dialog.
    SettingsFile* file = SettingsFile::Create(drive.dos("KOVRA16.INI").c_str(), kMainSettingsTable, &settings);
    ASSERT_TRUE(file->Save());
    int colour = 0;
    dlg::CommonDialogs common;
    std::vector<CommonDialogAnswer> answers;
    for (int i = 0; i < 24; ++i) {
      CommonDialogAnswer a;
      a.ok = true;
      // Each answer is a different colour, from 0x010203 to 0x183048, and no byte overflows into
      // the next. Two colours stored in each other's fields would therefore change the file.
      a.color = static_cast<COLORREF>(0x010203 * (i + 1));
      answers.push_back(a);
    }
    common.Answer(answers);
    for (const DialogRun& run : EveryControl()) {
      WhileShown(ChangeEverything(run, ok));
      EXPECT_EQ(run.run(owner, settings, owner->Handle()), ok) << run.name;
      if (ok) {
        ASSERT_TRUE(file->Save());
      }
    }
    colour = static_cast<int>(common.asked.size());
    // Holds for the Cancel run as well: each colour button must have opened its dialog, or an
    // unchanged record would prove nothing.
    EXPECT_EQ(colour, 24);
    delete file;
  }
  SandboxDrive drive{'S'};
};

TEST_F(EveryOptionDialog, EveryControlChangedAndOkGivesTheExpectedFileByteForByte) {
  RunAll(true);
  // Read before the update below writes to the same path. A run that renews the fixture thus still
  // compares with the old contents and can fail; the next run compares with the new ones.
  std::string expected = ReadHost(std::string(KOVRA_SOURCE_DIR) + "/tests/config/fixtures/options_changed.ini");
  std::string actual = drive.readFile("KOVRA16.INI");
  // KOVRA_UPDATE_FIXTURES=1 writes the file this run made as the expected one.
  if (std::getenv("KOVRA_UPDATE_FIXTURES"))
    std::ofstream(std::string(KOVRA_SOURCE_DIR) + "/tests/config/fixtures/options_changed.ini", std::ios::binary)
        << actual;
  EXPECT_EQ(actual, expected);
}

TEST_F(EveryOptionDialog, CancelAfterChangingEveryControlLeavesFileAndRecordByteIdentical) {
  SettingsRecord before = settings;
  std::string fileBefore;
  {
    // Saves the untouched record once to get the bytes to compare with. RunAll later creates its
    // own file object on the same path and writes the same record, so a difference at the end can
    // come only from a cancelled dialog that changed something.
    SettingsFile* file = SettingsFile::Create(drive.dos("KOVRA16.INI").c_str(), kMainSettingsTable, &settings);
    ASSERT_TRUE(file->Save());
    delete file;
    fileBefore = drive.readFile("KOVRA16.INI");
  }
  RunAll(false);
  EXPECT_EQ(std::memcmp(&before, &settings, sizeof before), 0);
  EXPECT_EQ(drive.readFile("KOVRA16.INI"), fileBefore);
}

}  // namespace
