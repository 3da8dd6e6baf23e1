// The window and instance pickers: which lines they list, what stays
// selected, what OK, Cancel and the new-instance button give.
#include "support/dialog_fixture.h"

#include "base/command_codes.h"
#include "base/main_window_class.h"
#include "views/window_pickers.h"

#include "win16/keys.h"

#include <algorithm>
#include <cstring>

namespace {

using dialogs::J;
using dialogs::WhileShown;

// What the picker's list shows while it runs.
struct ListSeen {
  std::vector<std::string> lines;
  std::vector<HWND> data;
  // LB_GETCURSEL gives -1 when nothing is selected, so -2 shows that the list was never read.
  int selected = -2;
};

// Has to run while the dialog is open, as the list box is gone afterwards; the tests therefore
// call it inside WhileShown and check the copy later.
ListSeen ReadList(HWND dialog) {
  ListSeen seen;
  HWND list = GetDlgItem(dialog, kPickerListId);
  int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT is not told the size of the buffer, so the buffer must be larger than any line
    // the tests put in.
    char text[600] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    seen.lines.push_back(text);
    // Each line carries its window handle as item data, which ties the visible text to the window
    // that the picker returns.
    seen.data.push_back(MAKE_HANDLE(HWND, SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  }
  seen.selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
  return seen;
}

WindowRecord Record(HWND hwnd, const char* cls, const std::string& text) {
  WindowRecord r{};
  r.hwnd = hwnd;
  // The record starts zeroed and the copy stops one byte short, so text that is too long is cut
  // but still terminated.
  std::strncpy(r.className, cls, sizeof r.className - 1);
  std::strncpy(r.text, text.c_str(), sizeof r.text - 1);
  return r;
}

class Pickers : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    OpenMainWindow();
    // Made-up handles, enough for a picker that only hands them back. The record between them
    // carries the real handle of the main window, by which this instance is recognised.
    editor = MAKE_HANDLE(HWND, 0x2001);
    viewer = MAKE_HANDLE(HWND, 0x2002);
    windows = {Record(editor, "Notepad", J(u8"メモ帳 - 表.TXT")), Record(main->Handle(), "KovraMainWin", "Kovra - C:\\"),
               Record(viewer, "Viewer", "VIEW")};
  }
  HWND editor = nullptr, viewer = nullptr;
  WindowList windows;
};

TEST_F(Pickers, TheDropTargetListLeavesOutThisInstanceAndStartsOnTheFirstLine) {
  ListSeen seen;
  WhileShown([&](HWND dlg) {
    seen = ReadList(dlg);
    // Return confirms the line selected at the start, so the result is the first window listed.
    dialogs::Key(VK_RETURN);
  });
  EXPECT_EQ(DialogFileOpen(main, windows), editor);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{J(u8"メモ帳 - 表.TXT"), "VIEW"}));
  EXPECT_EQ(seen.data, (std::vector<HWND>{editor, viewer}));
  EXPECT_EQ(seen.selected, 0);
}

TEST_F(Pickers, WithoutAMainWindowEveryRecordIsListed) {
  // With no main window there is no handle to leave out, so all three records appear in their
  // given order.
  app->MainWin = nullptr;
  ListSeen seen;
  WhileShown([&](HWND dlg) {
    seen = ReadList(dlg);
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_EQ(DialogFileOpen(nullptr, windows), nullptr);
  EXPECT_EQ(seen.data, (std::vector<HWND>{editor, main->Handle(), viewer}));
  // Put back for the fixture's teardown; the checks above are EXPECTs, so this line is reached
  // even when they fail.
  app->MainWin = main;
}

TEST_F(Pickers, OkGivesTheSelectedLinesWindowAndCancelNone) {
  WhileShown([&](HWND dlg) {
    SendDlgItemMessage(dlg, kPickerListId, LB_SETCURSEL, 1, 0);
    dialogs::Key(VK_RETURN);
  });
  EXPECT_EQ(DialogFileOpen(main, windows), viewer);
  WhileShown([&](HWND) { dialogs::Key(VK_ESCAPE); });
  EXPECT_EQ(DialogFileOpen(main, windows), nullptr);
}

TEST_F(Pickers, ANotificationWithNothingSelectedSelectsTheFirstLineAgainButLosingTheFocusDoesNot) {
  struct Case {
    UINT code;
    int selectedAfter;
  };
  // Losing the focus is the exception: the list stays without a selection, and LB_GETCURSEL gives
  // -1.
  const Case cases[] = {{LBN_SELCHANGE, 0}, {LBN_DBLCLK, 0}, {LBN_SETFOCUS, 0}, {LBN_KILLFOCUS, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    int after = -2;
    WhileShown([&](HWND dlg) {
      HWND list = GetDlgItem(dlg, kPickerListId);
      SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      // Setting the selection from code sends no notification, so the test sends one itself, in
      // the 16-bit layout: the control's id in wParam, the list's handle in the low word of lParam
      // and the code in the high word.
      SendMessage(dlg, WM_COMMAND, kPickerListId, MAKELONG(HANDLE_VALUE(list), c.code));
      after = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
      dialogs::Key(VK_ESCAPE);
    });
    DialogFileOpen(main, windows);
    EXPECT_EQ(after, c.selectedAfter);
  }
}

TEST_F(Pickers, WithNoOtherInstanceTheOnlyLineIsThisOnesTitleWithoutTheProgramName) {
  ListSeen seen;
  WhileShown([&](HWND dlg) {
    seen = ReadList(dlg);
    dialogs::Key(VK_RETURN);
  });
  HWND chosen = nullptr;
  EXPECT_TRUE(DialogGetInstance(main, &chosen));
  EXPECT_EQ(chosen, main->Handle());
  // The title "Kovra - C:\" loses its first 8 bytes.
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"C:\\"}));
  EXPECT_EQ(seen.selected, 0);
}

TEST_F(Pickers, OtherInstancesComeFirstAndThisOneLast) {
  dialogs::MainWindow other, shortTitle;
  ASSERT_TRUE(other.Create());
  SetWindowText(other.Handle(), J(u8"Kovra - D:\\作業").c_str());
  ASSERT_TRUE(shortTitle.Create());
  // This title is shorter than the part that is cut off, so its line must come out empty.
  SetWindowText(shortTitle.Handle(), "Kovra");
  ListSeen seen;
  WhileShown([&](HWND dlg) {
    seen = ReadList(dlg);
    // Selects the last line, where this instance is expected, so that OK has to return the main
    // window's own handle.
    SendDlgItemMessage(dlg, kPickerListId, LB_SETCURSEL, static_cast<WPARAM>(seen.lines.size() - 1), 0);
    dialogs::Key(VK_RETURN);
  });
  HWND chosen = nullptr;
  EXPECT_TRUE(DialogGetInstance(main, &chosen));
  EXPECT_EQ(chosen, main->Handle());
  ASSERT_EQ(seen.lines.size(), 3u);
  EXPECT_EQ(seen.lines.back(), "C:\\");
  EXPECT_EQ(seen.data.back(), main->Handle());
  std::vector<std::string> others(seen.lines.begin(), seen.lines.end() - 1);
  // The order among the other instances is not fixed, so they are sorted before comparing; the
  // empty line then comes first.
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{"", J(u8"D:\\作業")}));
  other.SetSuppressQuit(1);
  shortTitle.SetSuppressQuit(1);
  DestroyWindow(other.Handle());
  DestroyWindow(shortTitle.Handle());
}

TEST_F(Pickers, TheNewInstanceButtonPostsTheCommandToTheOwnerAndCancels) {
  WhileShown([&](HWND dlg) { dialogs::QueueClick(GetDlgItem(dlg, kPickerNewInstanceId)); });
  HWND chosen = nullptr;
  // The button ends the dialog like Cancel: the result is false and the handle stays untouched.
  EXPECT_FALSE(DialogGetInstance(main, &chosen));
  EXPECT_EQ(chosen, nullptr);
  // The command is posted rather than sent, so it reaches the owner only when the message loop
  // runs once more.
  dialogs::LoopOnce(nullptr);
  EXPECT_EQ(main->commands, (std::vector<UINT>{CMD_NEW_INSTANCE}));
}

// "Kovra - " is exactly 8 bytes. A title with nothing after it, one shorter than that such as
// "Kovra" with 5, and a null pointer all give an empty string, so no read goes past the end.
TEST(InstanceLines, TheFirstEightBytesGo) {
  EXPECT_STREQ(InstanceLine("Kovra - C:\\DOS"), "C:\\DOS");
  EXPECT_STREQ(InstanceLine("Kovra - "), "");
  EXPECT_STREQ(InstanceLine("Kovra"), "");
  EXPECT_STREQ(InstanceLine(nullptr), "");
}

}  // namespace
