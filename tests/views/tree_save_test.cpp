// The question where a removable disk's tree file goes.
#include "support/dialog_fixture.h"

#include "views/tree_save.h"

#include "support/sandbox.h"

namespace {

using dialogs::ItemText;
using dialogs::J;
using dialogs::WhileShown;

class TreeSaveDialog : public dialogs::Fixture {};

TEST_F(TreeSaveDialog, TheTreeQuestionNamesTheDriveAndItsLabel) {
  SandboxDrive drive('A');
  // Maps A: again onto the same host folder, this time as a removable drive with a label for the
  // dialog to show.
  ASSERT_TRUE(HostMapDrive('A', drive.host(), DriveKind::Removable, "DATA"));
  OpenMainWindow();
  struct Case {
    int button;
    int answer;
  };
  const Case cases[] = {{5181, kTreeSaveDiskRoot}, {5182, kTreeSaveProgramDir}, {IDCANCEL, kTreeSaveCancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    std::string line;
    // The callback is set up first because DialogTreeSave returns only after the dialog is
    // answered; the line must be read while the dialog is open.
    WhileShown([&](HWND dlg) {
      line = ItemText(dlg, 5201);
      dialogs::QueueClick(GetDlgItem(dlg, c.button));
    });
    EXPECT_EQ(DialogTreeSave(main, 1), c.answer);
    EXPECT_EQ(line, "A:  - DATA");
  }
}

TEST_F(TreeSaveDialog, ADriveWithoutALabelShowsTheLetterAlone) {
  char out[280];
  // An empty label leaves the separator in place, trailing blank included.
  EXPECT_STREQ(FormatTreeSaveDrive(out, 1, ""), "A:  - ");
  EXPECT_STREQ(FormatTreeSaveDrive(out, 2, J(u8"ﾃﾞｰﾀ").c_str()), J(u8"B:  - ﾃﾞｰﾀ").c_str());
}

}  // namespace
