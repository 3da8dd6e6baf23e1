// The read-only text viewer, and a dialog whose template is missing.
#include "support/dialog_fixture.h"

#include "fileops/edit_box.h"

namespace {

using dialogs::ItemText;
using dialogs::J;
using dialogs::WhileShown;

class SmallDialogs : public dialogs::Fixture {};

TEST_F(SmallDialogs, TheViewerShowsTheTextReadOnlyAndClosesOnOkOrCancel) {
  OpenMainWindow();
  // In Shift_JIS the second byte of 表 is 0x5C, the backslash, so this character shows up code that
  // walks such text byte by byte.
  std::string text = J(u8"名前: 表.TXT\r\nサイズ: 1,024\r\n");
  for (int button : {IDOK, IDCANCEL}) {
    std::string shown;
    LONG style = 0;
    bool ran = false, focused = false;
    LRESULT selection = -1;
    // Everything is copied into locals here, while the dialog still exists; the checks run after
    // DialogEditBox has returned and its controls can no longer be read. The click comes after the
    // readings and is what ends the box.
    WhileShown([&](HWND dlg) {
      shown = ItemText(dlg, kEditBoxTextId);
      style = GetWindowLong(GetDlgItem(dlg, kEditBoxTextId), GWL_STYLE);
      focused = GetFocus() == GetDlgItem(dlg, kEditBoxTextId);
      selection = SendDlgItemMessage(dlg, kEditBoxTextId, EM_GETSEL, 0, 0);
      dialogs::QueueClick(GetDlgItem(dlg, button));
      ran = true;
    });
    DialogEditBox(main, text.c_str());
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selection, 0);  // caret at the start, nothing selected
  }
}

TEST_F(SmallDialogs, AMissingTemplateShowsTheErrorAndTheProgramGoesOn) {
  boxAnswer = IDOK;  // the assertion box: OK carries on
  W_Dlg dialog("DialogNoSuchThing", nullptr);
  EXPECT_FALSE(dialog.Create());
  // An ASSERT, because the next lines index the first box. Further boxes are allowed.
  ASSERT_GE(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].text, "Couldn't load dialog: DialogNoSuchThing.");
  EXPECT_EQ(dialogs::Boxes()[0].caption, "Error!");
}

}  // namespace
