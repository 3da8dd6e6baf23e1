// The archive dialogs on the program's templates, driven on the headless
// display from inside their modal loops: the packed overwrite question, the
// kind of self-extracting file, the edit warning and the self-extracting
// file question.
#include "archive/archive_dialogs.h"

#include "support/dialog_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using dialogs::ItemText;
using dialogs::J;
using dialogs::WhileShown;

// Runs dialog functions that block until their dialog closes, so each test hands WhileShown a
// callback first and then makes the call. The callback runs inside the modal loop, reads the
// controls, and queues clicks and keys that are handled after it returns; the function's return
// value is the outcome to check. SetUp opens the main window because the dialogs take it as their
// owner.
class ArchiveDialogs : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    OpenMainWindow();
  }
};

void Click(HWND dialog, int id) { dialogs::QueueClick(GetDlgItem(dialog, id)); }

// Enter after what was queued: the default button, OK.
void LoopOnceAndOk(HWND) { dialogs::Key(VK_RETURN); }

}  // namespace

TEST_F(ArchiveDialogs, ThePackedOverwriteQuestionShowsTheNamesAndGivesTheMode) {
  struct Case {
    int preselected;
    int click;  // 0: only OK
    // Buttons and modes do not run in the same order: 5011 gives mode 5, 5012 gives 6 and 5013
    // gives 4. The rows with 0 confirm the preselection untouched; the others override it.
    int expected;
  } cases[] = {{5, 0, 5}, {6, 0, 6}, {4, 0, 4}, {5, 5012, 6}, {5, 5013, 4}, {6, 5011, 5}};
  for (const Case& c : cases) {
    std::string shown, caption;
    bool checked = false;
    WhileShown([&](HWND dlg) {
      shown = ItemText(dlg, 5201);
      char text[64] = {};
      GetWindowText(dlg, text, sizeof text);
      caption = text;
      // Read before any click is queued, so it shows the preselection and not the user's choice.
      checked = IsDlgButtonChecked(dlg, c.preselected == 6 ? 5012 : c.preselected == 4 ? 5013 : 5011) != 0;
      if (c.click) Click(dlg, c.click);
      LoopOnceAndOk(dlg);
    });
    EXPECT_EQ(DialogCheckOverWritePackedRun(main, "\"README.TXT\" ...", c.preselected), c.expected) << c.click;
    EXPECT_EQ(shown, "\"README.TXT\" ...");
    EXPECT_EQ(caption, J(u8"ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）"));
    EXPECT_TRUE(checked);
  }
  WhileShown([](HWND) { dialogs::Key(VK_ESCAPE); });
  // Escape gives 0 even though 5 was preselected, so callers can tell cancelling from every mode
  // above.
  EXPECT_EQ(DialogCheckOverWritePackedRun(main, "\"A\" ", 5), 0);
}

TEST_F(ArchiveDialogs, TheSelfExtractingKindIsWindowsUnlessChosen) {
  WhileShown([](HWND dlg) { LoopOnceAndOk(dlg); });
  // Enter alone gives 2. The tests below show that 5011 gives 1 and 5013 gives 3, with 0 left for
  // Escape.
  EXPECT_EQ(DialogPackToExeTypeRun(main, "C:\\TOOL.LZH"), 2);
  WhileShown([](HWND dlg) {
    Click(dlg, 5011);
    LoopOnceAndOk(dlg);
  });
  EXPECT_EQ(DialogPackToExeTypeRun(main, "C:\\TOOL.LZH"), 1);
  WhileShown([](HWND dlg) {
    Click(dlg, 5013);
    LoopOnceAndOk(dlg);
  });
  EXPECT_EQ(DialogPackToExeTypeRun(main, "C:\\TOOL.LZH"), 3);
  WhileShown([](HWND) { dialogs::Key(VK_ESCAPE); });
  EXPECT_EQ(DialogPackToExeTypeRun(main, "C:\\TOOL.LZH"), 0);
}

TEST_F(ArchiveDialogs, TheEditWarningCanBeTurnedOff) {
  int16_t msgEditPacked = 1;
  std::string shown;
  WhileShown([&](HWND dlg) {
    shown = ItemText(dlg, 5201);
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(DialogConfirmEditPacked(main, "C:\\A.LZH", &msgEditPacked, main->Handle()));
  EXPECT_EQ(shown, "C:\\A.LZH");
  WhileShown([](HWND dlg) {
    Click(dlg, 5151);
    LoopOnceAndOk(dlg);
  });
  EXPECT_TRUE(DialogConfirmEditPacked(main, "C:\\A.LZH", &msgEditPacked, main->Handle()));
  // Ticking 5151 clears the caller's flag through the pointer. The last call finds it at 0 and
  // agrees at once, which is why no callback is prepared for it.
  EXPECT_EQ(msgEditPacked, 0);
  // Lets the queue run once, so that the command sent to the main window has been recorded before
  // the search.
  dialogs::LoopOnce(nullptr);
  EXPECT_NE(std::find(main->commands.begin(), main->commands.end(), 45329u), main->commands.end());
  // Off: no dialog at all.
  EXPECT_TRUE(DialogConfirmEditPacked(main, "C:\\A.LZH", &msgEditPacked, main->Handle()));
}

TEST_F(ArchiveDialogs, TheSelfExtractingFileQuestionGivesTheCommand) {
  struct Case {
    int button;
    UINT command;
  } cases[] = {{5181, 46597}, {5182, 46192}, {5183, 46133}, {IDCANCEL, 0}};
  for (const Case& c : cases) {
    // Each of these buttons closes the dialog by itself, so no Enter follows the click; cancelling
    // gives command 0.
    WhileShown([&](HWND dlg) { Click(dlg, c.button); });
    EXPECT_EQ(DialogConfirmViewPacked(main, "TOOL.EXE"), c.command) << c.button;
  }
}
