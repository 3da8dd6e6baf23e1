// The questions of copy, move and delete on the program's templates, and the
// dialog-backed operation interface: its progress dialog, its stop button and
// its questions.
#include "support/dialog_fixture.h"
#include "support/sandbox.h"

#include "fileops/copy_status.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/fileop_texts.h"
#include "fileops/operation_dialogs.h"
#include "fileops/progress_dialogs.h"
#include "win16/keys.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace {

using dialogs::ItemText;
using dialogs::WhileShown;
using namespace fileop_text;

// Fixture with a main window as owner and a drive T: holding two files. Their sizes matter: the
// 1234 bytes of A.TXT are read back from the overwrite question, and B.TXT gives it a target that
// exists.
class OperationDialogs : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    OpenMainWindow();
    sandbox.writeFile("A.TXT", std::string(1234, 'a'));
    sandbox.writeFile("B.TXT", "b");
  }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  // Chooses radio button `id` within its group, as a click would.
  static void Choose(HWND dialog, int first, int last, int id) { CheckRadioButton(dialog, first, last, id); }
  // Sends the command straight to the dialog, without focus or mouse, and returns when it has been
  // handled. Controls must therefore be read before IDOK or IDCANCEL is pressed.
  static void Press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  SandboxDrive sandbox{'T'};
};

TEST_F(OperationDialogs, TheOverwriteQuestionShowsBothFilesAndGivesTheChoiceBack) {
  // Both values go in and come out: on entry they choose the buttons checked at first, after OK
  // they hold the user's choice. A follow-up of 0 means ask for each file, 1 means apply to all.
  int16_t method = OW_IF_NEWER, followUp = 0;
  std::string source, sourceLine, targetLine, numbered, caption;
  bool preselected = false, numberEnabled = false, followUpShown = false;
  WhileShown([&](HWND d) {
    char c[64] = {};
    GetWindowText(d, c, sizeof c);
    caption = c;
    source = ItemText(d, kOverwriteSourceId);
    sourceLine = ItemText(d, kOverwriteSourceStampId);
    targetLine = ItemText(d, kOverwriteTargetStampId);
    numbered = ItemText(d, kOverwriteNumberedId);
    preselected = Checked(d, OverwriteButtonOf(OW_IF_NEWER)) && Checked(d, kFollowUpEachId);
    numberEnabled = IsWindowEnabled(GetDlgItem(d, OverwriteButtonOf(OW_NUMBER_NEW)));
    followUpShown = IsWindowVisible(GetDlgItem(d, kOverwriteFollowUpGroupId));
    // The two bounds must enclose all the method buttons, because CheckRadioButton clears the
    // others only within that range. A narrower one would leave the preselected button checked as
    // well.
    Choose(d, 5011, 5017, OverwriteButtonOf(OW_NUMBER_OLD));
    Choose(d, kFollowUpEachId, kFollowUpAllId, kFollowUpAllId);
    Press(d, IDOK);
  });
  EXPECT_TRUE(DialogCheckOverWrite(main, "T:\\A.TXT", "T:\\missing", "A.000", true, &method, &followUp));
  EXPECT_EQ(caption, dialogs::J(u8"ﾌｧｲﾙ上書き"));
  EXPECT_EQ(source, "T:\\A.TXT");
  // Only the end of the line is fixed: the size right-aligned in 11 columns and " byte" make 16
  // characters. The stamp before it changes with each run, so just the slash after the four-digit
  // year is checked.
  EXPECT_EQ(sourceLine.substr(sourceLine.size() - 16), "       1234 byte");
  EXPECT_EQ(sourceLine[4], '/');
  // The target does not exist, which gives the text for an unknown stamp and not a failure of the
  // question.
  EXPECT_EQ(targetLine, kUnknownStamp);
  EXPECT_EQ(numbered, "A.000");
  EXPECT_TRUE(preselected);
  EXPECT_TRUE(numberEnabled);
  EXPECT_TRUE(followUpShown);
  EXPECT_EQ(method, OW_NUMBER_OLD);
  EXPECT_EQ(followUp, 1);
}

TEST_F(OperationDialogs, WithoutANumberedNameNumberingIsOffAndCancelChangesNothing) {
  // Numbering is asked for, but there is no numbered name to offer. The dialog then checks "never"
  // instead, and as Cancel writes nothing back, this fallback must not reach `method`.
  int16_t method = OW_NUMBER_NEW, followUp = 1;
  // Each flag starts as the opposite of what is expected, so a lambda that never ran would fail
  // the checks.
  bool neverChecked = false, numberEnabled = true, oldEnabled = true, followUpShown = true;
  std::string label;
  WhileShown([&](HWND d) {
    neverChecked = Checked(d, OverwriteButtonOf(OW_NEVER));
    numberEnabled = IsWindowEnabled(GetDlgItem(d, OverwriteButtonOf(OW_NUMBER_NEW)));
    oldEnabled = IsWindowEnabled(GetDlgItem(d, OverwriteButtonOf(OW_NUMBER_OLD)));
    label = ItemText(d, kOverwriteNumberedLabelId);
    followUpShown = IsWindowVisible(GetDlgItem(d, kFollowUpAllId));
    Press(d, IDCANCEL);
  });
  EXPECT_FALSE(DialogCheckOverWrite(main, "T:\\A.TXT", "T:\\B.TXT", "", false, &method, &followUp));
  EXPECT_TRUE(neverChecked);
  EXPECT_FALSE(numberEnabled);
  EXPECT_FALSE(oldEnabled);
  EXPECT_EQ(label, "");
  EXPECT_FALSE(followUpShown);
  EXPECT_EQ(method, OW_NUMBER_NEW);
  EXPECT_EQ(followUp, 1);
}

TEST_F(OperationDialogs, EnterInTheDeleteConfirmationFollowsTheDefaultKey) {
  struct Case {
    int16_t defaultKey;
    int result;
  };
  // Only the default key 2 makes Enter delete; 0 and 1 both make it cancel, so pressing Enter
  // without reading keeps the file.
  for (Case c : {Case{2, kConfirmDeleteResult}, Case{0, IDCANCEL}, Case{1, IDCANCEL}}) {
    SCOPED_TRACE(c.defaultKey);
    std::string text;
    bool recycleShown = true;
    // The count runs on through the whole loop, so each round compares with its own start and
    // expects exactly one more beep.
    unsigned beeps = HostBeepCount();
    WhileShown([&](HWND d) {
      text = ItemText(d, kConfirmTextId);
      recycleShown = IsWindowVisible(GetDlgItem(d, kConfirmRecycleId));
      dialogs::Key(VK_RETURN);
    });
    EXPECT_EQ(DialogConfirmDetele(main, "X.TXT", c.defaultKey), c.result);
    EXPECT_EQ(text, "X.TXT");
    EXPECT_FALSE(recycleShown);
    EXPECT_EQ(HostBeepCount(), beeps + 1);
  }
}

TEST_F(OperationDialogs, TheDeleteQuestionNamesTheKindAndGivesBothChoices) {
  // The flag alone decides the wording: the same path is passed both times and is not examined to
  // see whether it is a directory.
  for (bool directory : {true, false}) {
    int16_t answer = 0, followUp = 0;
    std::string title, label, path;
    WhileShown([&](HWND d) {
      title = ItemText(d, kCheckDeleteTitleId);
      label = ItemText(d, kCheckDeleteLabelId);
      path = ItemText(d, kCheckDeletePathId);
      Choose(d, kCheckDeleteKeepId, kCheckDeleteDeleteId, kCheckDeleteDeleteId);
      Choose(d, kFollowUpEachId, kFollowUpAllId, kFollowUpAllId);
      Press(d, IDOK);
    });
    EXPECT_TRUE(DialogCheckDelete(main, &answer, &followUp, "T:\\D", directory));
    EXPECT_EQ(title, directory ? kDeleteDirTitle : kDeleteFileTitle);
    EXPECT_EQ(label, directory ? kDeleteDirLabel : kDeleteFileLabel);
    EXPECT_EQ(path, "T:\\D");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(followUp, 1);
  }
}

TEST_F(OperationDialogs, TheProgressDialogShowsFiguresAndItsStopButtonIsTheStopRequest) {
  DialogOperationUi ui(main);
  ui.OpenProgress(ProgressKind::Transfer, kCopyVerb, 3);
  // The cast is valid only because OpenProgress was called with ProgressKind::Transfer. The Delete
  // kind used further down must be reached through the base type.
  auto* dialog = static_cast<DialogCopyStatus*>(ui.Progress());
  ASSERT_NE(dialog, nullptr);
  ui.CountItem();
  ui.ShowNames("T:\\A.TXT", "U:\\A.TXT");
  // 6 GiB does not fit in 32 bits, so a size narrowed on the way would show. Expected are 6 * 1024
  // * 1024 = 6291456 kB.
  ui.ShowFileProgress(6ull << 30, 0);
  ui.ShowFileProgress(6ull << 30, 6ull << 30);
  EXPECT_EQ(ItemText(dialog->Handle(), kCopyFileTotalId), "6291456 kB");
  EXPECT_EQ(ItemText(dialog->Handle(), kCopySourceNameId), "T:\\A.TXT");
  EXPECT_EQ(dialog->itemCounter, 1);
  EXPECT_FALSE(ui.StopRequested());
  // The stop button ("中止") only raises the request; the dialog stays.
  PostMessage(dialog->Handle(), WM_COMMAND, IDCANCEL, 0);
  usleep(25000);
  EXPECT_TRUE(ui.StopRequested());
  EXPECT_TRUE(IsWindow(dialog->Handle()));
  // A request stays set until it is cleared, which is what lets an operation go on after the user
  // has thought better of stopping.
  ui.ClearStopRequest();
  EXPECT_FALSE(ui.StopRequested());
  ui.CloseProgress();
  // `dialog` came from Progress(), which is null from here on, so the old pointer must not be used
  // any more.
  EXPECT_EQ(ui.Progress(), nullptr);
  // A delete shows its path.
  ui.OpenProgress(ProgressKind::Delete, kDeleteCaption, 1);
  ASSERT_NE(ui.Progress(), nullptr);
  ui.ShowNames("T:\\B.TXT", nullptr);
  EXPECT_EQ(ItemText(ui.Progress()->Handle(), kStatusLine1Id), "T:\\B.TXT");
  ui.CloseProgress();
}

TEST_F(OperationDialogs, AFilesFiguresShowItsStartAndEndAndBetweenThemAtTheDialogsPaceNotPerStep) {
  DialogOperationUi ui(main);
  ui.OpenProgress(ProgressKind::Transfer, kCopyVerb, 1);
  auto* dialog = static_cast<DialogCopyStatus*>(ui.Progress());
  ASSERT_NE(dialog, nullptr);
  const uint64_t total = 1ull << 30;
  ui.ShowFileProgress(total, 0);
  EXPECT_EQ(ItemText(dialog->Handle(), kCopyFileDoneId), "0 kB");
  // Thousands of steps as a fast disk gives them: the figures change a few
  // times in the time they take, at most once per forty milliseconds.
  const DWORD start = GetTickCount();
  std::string shown = ItemText(dialog->Handle(), kCopyFileDoneId);
  int changes = 0;
  // About 4000 steps of 256 kB. Each one would alter the kB figure if it were drawn, so every
  // change counted is a real update of the text.
  for (uint64_t done = 1 << 20; done < total; done += 1 << 18) {
    ui.ShowFileProgress(total, done);
    std::string now = ItemText(dialog->Handle(), kCopyFileDoneId);
    if (now != shown) ++changes;
    shown = now;
  }
  const DWORD elapsed = GetTickCount() - start;
  // The limit follows the measured time, which keeps the test independent of the machine's speed:
  // 100 ms allow 100 / 40 + 1 = 3 changes, anything under 40 ms allows one.
  EXPECT_LE(changes, static_cast<int>(elapsed / 40) + 1) << elapsed << " ms";
  // The end always shows.
  ui.ShowFileProgress(total, total);
  EXPECT_EQ(ItemText(dialog->Handle(), kCopyFileDoneId), "1048576 kB");
  ui.CloseProgress();
}

TEST_F(OperationDialogs, BoxesGoToTheOwnerWithTheirCaptionAndStyle) {
  DialogOperationUi ui(main);
  boxAnswer = IDYES;
  EXPECT_TRUE(ui.AskYesNo(kDeleteSourcesQuestion, kMoveConfirmCaption, MB_ICONINFORMATION));
  ASSERT_EQ(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].caption, kMoveConfirmCaption);
  // AskYesNo adds MB_YESNO itself; the caller passes the icon alone.
  EXPECT_EQ(dialogs::Boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
  dialogs::Boxes().clear();
}

}  // namespace
