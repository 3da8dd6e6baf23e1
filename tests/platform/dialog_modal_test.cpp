// Modal and modeless dialogs: the modal loop returns EndDialog's value, the
// owner is disabled meanwhile and active again afterwards, WM_INITDIALOG's
// focus rules, templates built in memory, and templates that are missing.
#include "dialog_support.h"

#include "support/modal_steps.h"
#include "win16/keys.h"

#include <cstring>

namespace {

using dlgtest::Fixture;
using dlgtest::Key;
using dlgtest::S;

// `run` runs once from inside the next modal loop, with the dialog active.
void WhileShown(modal::Step run) { modal::WhileShown({std::move(run)}, modal::WhenDone::Stop); }

class DialogModal : public Fixture {
 protected:
  // Steps are dropped before the window system is reset. They hold references to locals of the
  // test that queued them, so one left over must not run in a later test's modal loop.
  void TearDown() override {
    modal::Reset();
    Fixture::TearDown();
  }
};

TEST_F(DialogModal, TheLoopReturnsEndDialogsValueAfterTheDialogIsGone) {
  HWND seen = nullptr;
  // RecordingProc calls this handler first and stops when it answers TRUE, so command 130 is not
  // recorded. FALSE lets the usual handling go on, including the TRUE answer to WM_INITDIALOG.
  S().handler = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_COMMAND && wp == 130) {
      seen = hwnd;
      EndDialog(hwnd, 4711);
      return TRUE;
    }
    return FALSE;
  };
  // The command is posted, not sent, so it reaches the procedure through the modal loop's own
  // message handling.
  WhileShown([](HWND dlg) { PostMessage(dlg, WM_COMMAND, 130, 0); });
  EXPECT_EQ(DialogBox(nullptr, "NavDialog", main_, dlgtest::RecordingProc), 4711);
  EXPECT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen));
}

TEST_F(DialogModal, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAgainAfter) {
  HWND child = CreateWindow("DialogTestMain", "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main_, nullptr,
                            nullptr, nullptr);
  SetFocus(child);
  // Starts as the opposite of what is expected, so the test also fails if the step does not run.
  bool ownerEnabled = true;
  HWND ownerOfDialog = nullptr;
  WhileShown([&](HWND dlg) {
    ownerEnabled = IsWindowEnabled(main_);
    ownerOfDialog = GetWindow(dlg, GW_OWNER);
    Key(VK_ESCAPE);
  });
  // Setting this after queuing the step is early enough: the step runs only inside DialogBox.
  // Escape then arrives as command IDCANCEL, and RecordingProc ends the dialog with that id.
  S().endOn = IDCANCEL;
  // A control as the owner: the dialog belongs to its top-level window.
  EXPECT_EQ(DialogBox(nullptr, "NavDialog", child, dlgtest::RecordingProc), IDCANCEL);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(ownerOfDialog, main_);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(DialogModal, ADialogOverADialogGivesTheFocusBackToTheControlItCameFrom) {
  bool outerEnabledDuring = true, mainEnabledDuring = true;
  bool outerEnabledAfter = false;
  HWND outerActiveAfter = nullptr;
  int focusAfter = -1;
  WhileShown([&](HWND outer) {
    // With TRUE as lParam, wParam is the handle of the control to focus. Control 130 is not the
    // one NavDialog focuses by itself (101), so finding 130 later shows a real restore and not a
    // fresh default.
    SendMessage(outer, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(outer, 130)), TRUE);
    // Queued from within the outer step, this one is taken by the inner DialogBox below. That call
    // returns only after EndDialog(inner, 5), so the lines after it see the outer dialog as it was
    // restored.
    WhileShown([&](HWND inner) {
      outerEnabledDuring = IsWindowEnabled(outer);
      mainEnabledDuring = IsWindowEnabled(main_);
      EndDialog(inner, 5);
    });
    EXPECT_EQ(DialogBox(nullptr, "PlainDialog", outer, dlgtest::RecordingProc), 5);
    outerEnabledAfter = IsWindowEnabled(outer);
    outerActiveAfter = GetActiveWindow() == outer ? outer : nullptr;
    focusAfter = FocusId();
    EndDialog(outer, 6);
  });
  EXPECT_EQ(DialogBox(nullptr, "NavDialog", main_, dlgtest::RecordingProc), 6);
  EXPECT_FALSE(outerEnabledDuring);
  EXPECT_FALSE(mainEnabledDuring);
  EXPECT_TRUE(outerEnabledAfter);
  EXPECT_NE(outerActiveAfter, nullptr);
  EXPECT_EQ(focusAfter, 130);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), main_);
}

TEST_F(DialogModal, ASystemModalDialogDisablesEveryOtherTopLevelWindow) {
  // This window has no tie to the dialog or its owner; disabling the owner alone would leave it
  // enabled.
  HWND other = CreateWindow("DialogTestMain", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100, nullptr,
                            nullptr, nullptr, nullptr);
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_SYSMODAL;
  t.cx = 100;
  t.cy = 40;
  HGLOBAL block = BuildDialogTemplate(&t);
  ASSERT_NE(block, nullptr);
  bool mainEnabled = true, otherEnabled = true;
  WhileShown([&](HWND dlg) {
    mainEnabled = IsWindowEnabled(main_);
    otherEnabled = IsWindowEnabled(other);
    EndDialog(dlg, 7);
  });
  EXPECT_EQ(DialogBoxIndirect(nullptr, block, main_, dlgtest::RecordingProc), 7);
  EXPECT_FALSE(mainEnabled);
  EXPECT_FALSE(otherEnabled);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_TRUE(IsWindowEnabled(other));
  GlobalFree(block);
}

TEST_F(DialogModal, ADialogWithoutControlsKeepsTheFocusAndHearsEscape) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION;
  t.cx = 60;
  t.cy = 30;
  HGLOBAL block = BuildDialogTemplate(&t);
  ASSERT_NE(block, nullptr);
  // Copied out of the step so that the check after the loop can tell whether the step ran; the
  // expectation inside it would be skipped silently.
  HWND focus = nullptr;
  WhileShown([&](HWND dlg) {
    focus = GetFocus();
    EXPECT_EQ(focus, dlg);
    Key(VK_ESCAPE);
  });
  S().endOn = IDCANCEL;
  EXPECT_EQ(DialogBoxIndirect(nullptr, block, main_, dlgtest::RecordingProc), IDCANCEL);
  EXPECT_NE(focus, nullptr);
  GlobalFree(block);
}

TEST_F(DialogModal, AMissingOrBrokenTemplateReturnsMinusOne) {
  EXPECT_EQ(DialogBox(nullptr, "NoSuchDialog", main_, dlgtest::RecordingProc), -1);
  EXPECT_EQ(CreateDialog(nullptr, "NoSuchDialog", main_, dlgtest::RecordingProc), nullptr);
  // A control class nobody registered: nothing is left behind.
  EXPECT_EQ(DialogBox(nullptr, "BrokenDialog", main_, dlgtest::RecordingProc), -1);
  // A dialog left behind would be owned by main_ and stand above it in the z-order, so main_ being
  // first shows that none remains.
  EXPECT_EQ(GetWindow(main_, GW_HWNDFIRST), main_);
  EXPECT_TRUE(IsWindowEnabled(main_));
  // Three bytes cannot hold even the 32-bit style that starts a template, so reading has to fail
  // on the size, whatever the bytes contain.
  HGLOBAL junk = GlobalAlloc(GMEM_MOVEABLE, 3);
  EXPECT_EQ(DialogBoxIndirect(nullptr, junk, main_, dlgtest::RecordingProc), -1);
  GlobalFree(junk);
  EXPECT_EQ(DialogBoxIndirect(nullptr, nullptr, main_, dlgtest::RecordingProc), -1);
}

// A dialog procedure whose WM_INITDIALOG answer and focus the test sets.
struct InitRule {
  BOOL answer;
  int focusedByProc;  // 0: the procedure sets none
  // The last two fields are written by InitRuleProc: the wParam and lParam it received with
  // WM_INITDIALOG.
  WPARAM firstStop = 0;
  LPARAM param = 0;
};
InitRule initRule;

BOOL InitRuleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_INITDIALOG) return FALSE;
  initRule.firstStop = wp;
  initRule.param = lp;
  // The focus is set before the answer is returned, so the answer decides whether it stays: with
  // 130 set here, TRUE moves the focus on to 101 and FALSE leaves it on 130.
  if (initRule.focusedByProc) SetFocus(GetDlgItem(hwnd, initRule.focusedByProc));
  return initRule.answer;
}

TEST_F(DialogModal, InitDialogTrueFocusesTheFirstTabStopFalseKeepsTheProceduresChoice) {
  struct Case {
    const char* name;
    BOOL answer;
    int focusedByProc;
    int expected;
  };
  const Case cases[] = {
      {"TRUE", TRUE, 0, 101},
      {"TRUE overrides the procedure", TRUE, 130, 101},
      {"FALSE keeps the procedure's focus", FALSE, 130, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole rule is replaced for each case, which puts firstStop and param back to 0; values
    // from the case before cannot satisfy the checks below.
    initRule = InitRule{c.answer, c.focusedByProc};
    int focus = -1;
    WhileShown([&](HWND dlg) {
      focus = FocusId();
      EndDialog(dlg, 1);
    });
    EXPECT_EQ(DialogBoxParam(nullptr, "NavDialog", main_, InitRuleProc, 99), 1);
    EXPECT_EQ(focus, c.expected);
    EXPECT_EQ(initRule.param, 99);
    EXPECT_NE(initRule.firstStop, 0u) << "wParam names the first tab stop";
  }
}

TEST_F(DialogModal, AnInputBoxBuiltInMemoryRunsWithEnterAsItsDefaultButton) {
  DialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 160;
  t.cy = 52;
  t.caption = "\x93\xfc\x97\xcd";  // 入力
  t.pointSize = 9;
  t.faceName = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
  // `cls` is the class ordinal. The edit passes 0 and sets a class name afterwards, because
  // TestEdit has no ordinal. Positions and sizes are in dialog units, not pixels.
  auto item = [](WORD id, WORD cls, const char* text, DWORD style, short x, short y, short cx, short cy) {
    DialogItemTemplate i;
    i.id = id;
    i.className.ordinal = cls;
    i.text.text = text;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    return i;
  };
  t.items.push_back(item(0xFFFF, CTLCLASS_STATIC, "\x96\xbc\x91\x4f(&N)", SS_LEFT, 5, 5, 150, 8));  // 名前(&N)
  // The id is above 32767: read as a signed 16-bit number it would be -24376. The checks on the
  // template read back and on the focused control both expect 41160, so they catch a sign
  // extension.
  DialogItemTemplate edit = item(41160, 0, "", WS_TABSTOP | WS_BORDER, 5, 16, 150, 12);
  edit.className.text = "TestEdit";
  t.items.push_back(edit);
  t.items.push_back(item(IDOK, CTLCLASS_BUTTON, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 34, 40, 14));
  t.items.push_back(item(IDCANCEL, CTLCLASS_BUTTON, "&Cancel", BS_PUSHBUTTON | WS_TABSTOP, 90, 34, 40, 14));
  HGLOBAL block = BuildDialogTemplate(&t);
  ASSERT_NE(block, nullptr);

  // The compiled bytes read back as the same template.
  DialogTemplate back;
  ASSERT_TRUE(ReadDialogTemplate(GlobalLock(block), GlobalSize(block), &back));
  GlobalUnlock(block);
  EXPECT_EQ(back.caption, t.caption);
  EXPECT_EQ(back.faceName, t.faceName);
  // The style set above does not include DS_SETFONT; the builder adds it for a template that has a
  // font.
  EXPECT_TRUE(back.style & DS_SETFONT);
  ASSERT_EQ(back.items.size(), 4u);
  EXPECT_EQ(back.items[1].className.text, "TestEdit");
  EXPECT_EQ(back.items[1].id, 41160);

  int focus = -1;
  RECT client{};
  WhileShown([&](HWND dlg) {
    focus = FocusId();
    GetClientRect(dlg, &client);
    // Enter is typed while the edit has the focus. TestEdit does not ask for all keys, so the
    // dialog manager takes Enter and chooses the default button, OK.
    Key(VK_RETURN);
  });
  S().endOn = IDOK;
  EXPECT_EQ(DialogBoxIndirect(nullptr, block, main_, dlgtest::RecordingProc), IDOK);
  EXPECT_EQ(focus, 41160);
  // 9 points at the screen's 96 dots per inch: base units 6 x 12.
  EXPECT_EQ(client.right, 160 * 6 / 4);
  EXPECT_EQ(client.bottom, 52 * 12 / 8);
  GlobalFree(block);
}

TEST_F(DialogModal, AModelessDialogRunsInAHandWrittenLoop) {
  HWND dlg = CreateDialogParam(nullptr, "PlainDialog", main_, dlgtest::RecordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(IsWindowVisible(dlg)) << "the template has WS_VISIBLE";
  EXPECT_TRUE(IsWindowEnabled(main_)) << "a modeless dialog leaves its owner alone";
  bool ownerGotPosted = false;
  auto loop = [&] {
    MSG msg;
    // PeekMessage ends the loop once the queue is empty, where GetMessage would wait for more.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == main_ && msg.message == WM_USER) ownerGotPosted = true;
      // A message the dialog has handled must not be dispatched as well, or the control would get
      // it a second time.
      if (!IsDialogMessage(dlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  };
  Key(VK_TAB);
  // The Tab is handled before Enter is typed, so the focus is already on Cancel by then. endOn is
  // still -1, so the command is only recorded and the dialog stays open.
  loop();
  Key(VK_RETURN);
  PostMessage(main_, WM_USER, 0, 0);
  loop();
  EXPECT_TRUE(ownerGotPosted);
  // Tab went from OK to Cancel, and Enter chose the focused button.
  EXPECT_EQ(S().commands, (std::vector<int>{IDCANCEL}));
  // A message for another window is not the dialog's.
  MSG other{main_, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessage(dlg, &other));
  DestroyWindow(dlg);
  EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(DialogModal, AHiddenModelessDialogTakesNoActivationUntilItShows) {
  ASSERT_EQ(GetActiveWindow(), main_);
  HWND dlg = CreateDialog(nullptr, "NavDialog", main_, dlgtest::RecordingProc);
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_EQ(GetActiveWindow(), main_);
  // The focus stays with the main window too. Control 101 gets it only when the dialog is shown
  // and becomes active.
  EXPECT_EQ(GetFocus(), main_);
  ShowWindow(dlg, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), dlg);
  EXPECT_EQ(FocusId(), 101);
  DestroyWindow(dlg);
  EXPECT_EQ(GetActiveWindow(), main_);
}

TEST_F(DialogModal, CreateDialogIndirectReadsRawTemplateBytes) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  t.cx = 80;
  t.cy = 40;
  t.caption = "raw";
  DialogItemTemplate b;
  b.id = 77;
  b.className.ordinal = CTLCLASS_BUTTON;
  b.text.text = "&Go";
  // WS_CHILD is left out on purpose of the check on FocusId below, which returns an id only for a
  // window with that style: the dialog manager has to add it.
  b.style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  b.cx = 30;
  b.cy = 12;
  t.items.push_back(b);
  HGLOBAL block = BuildDialogTemplate(&t);
  ASSERT_NE(block, nullptr);
  HWND dlg = CreateDialogIndirect(nullptr, GlobalLock(block), main_, dlgtest::RecordingProc);
  GlobalUnlock(block);
  // The block is freed before the dialog is looked at, so the caption and the control must not
  // depend on the template's memory after creation.
  GlobalFree(block);
  ASSERT_NE(dlg, nullptr);
  char caption[16];
  GetWindowText(dlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "raw");
  ASSERT_NE(GetDlgItem(dlg, 77), nullptr);
  EXPECT_EQ(FocusId(), 77);
  // The system font's base units map the template's units.
  LONG units = GetDialogBaseUnits();
  RECT r{0, 0, 30, 12};
  MapDialogRect(dlg, &r);
  // Adding half the divisor rounds to the nearest pixel: with a base width of 7, 30 units give
  // (210 + 2) / 4 = 53, where plain division would give 52.
  EXPECT_EQ(r.right, (30 * LOWORD(units) + 2) / 4);
  EXPECT_EQ(r.bottom, (12 * HIWORD(units) + 4) / 8);
  RECT control;
  GetClientRect(GetDlgItem(dlg, 77), &control);
  EXPECT_EQ(control.right, r.right);
  EXPECT_EQ(control.bottom, r.bottom);
}

TEST_F(DialogModal, CloseIsCancelAndAQuitMessageEndsTheLoopAndIsPostedAgain) {
  // WM_CLOSE reaches the procedure as command IDCANCEL, which endOn turns into the end of the
  // dialog.
  WhileShown([](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); });
  S().endOn = IDCANCEL;
  EXPECT_EQ(DialogBox(nullptr, "NavDialog", main_, dlgtest::RecordingProc), IDCANCEL);

  // No command can end the second dialog now, so its loop ends through the quit message alone.
  S().endOn = -1;
  WhileShown([](HWND) { PostQuitMessage(3); });
  DialogBox(nullptr, "NavDialog", main_, dlgtest::RecordingProc);
  MSG msg;
  // The modal loop took WM_QUIT out of the queue to end itself. It has to be there again, with
  // exit code 3 in wParam, so that the program's outer loop ends too.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
