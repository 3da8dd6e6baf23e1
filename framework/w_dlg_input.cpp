// The input box: a modal dialog built in memory around a prompt, an edit
// bound to the caller's buffer, and OK and Cancel.
#include "framework/w_ctrl.h"
#include "framework/w_dlg.h"
#include "framework/w_lib.h"

#include <algorithm>

namespace {

// Dialog units of the layout.
constexpr int kMinWidth = 160;
constexpr int kMargin = 5;
constexpr int kLineHeight = 8;
constexpr int kEditHeight = 12;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 10;

class InputBoxDlg : public W_Dlg {
 public:
  InputBoxDlg(W_Win* owner, const char* caption, const char* prompt, char* buffer, int size)
      : W_Dlg(nullptr, owner), caption_(caption ? caption : ""), prompt_(prompt), buffer_(buffer), size_(size) {}

  BOOL Create() override {
    RECT extent{0, 0, 0, 0};
    TextExtentInCharacters(&extent, prompt_);
    int lines = std::max<int>(extent.bottom, 1);
    int width = std::max(kMinWidth, 4 * static_cast<int>(extent.right) + 10);
    int height = kLineHeight * lines + 44;
    int editTop = kLineHeight * lines + 6;
    int buttonTop = kLineHeight * lines + 24;
    int buttonsLeft = (width - 2 * kButtonWidth - kButtonGap) / 2;

    DialogTemplate t;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = static_cast<short>(width);
    t.cy = static_cast<short>(height);
    t.caption = caption_;
    t.items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, prompt_, SS_LEFT | SS_NOPREFIX, kMargin, 4,
                           width - 2 * kMargin, kLineHeight * lines));
    t.items.push_back(DialogItem(kInputBoxEditId, CTLCLASS_EDIT, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kMargin,
                           editTop, width - 2 * kMargin, kEditHeight));
    t.items.push_back(DialogItem(IDOK, CTLCLASS_BUTTON, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, buttonsLeft,
                           buttonTop, kButtonWidth, kButtonHeight));
    t.items.push_back(DialogItem(IDCANCEL, CTLCLASS_BUTTON, "&Cancel", BS_PUSHBUTTON | WS_TABSTOP,
                           buttonsLeft + kButtonWidth + kButtonGap, buttonTop, kButtonWidth, kButtonHeight));
    HGLOBAL block = BuildDialogTemplate(&t);
    if (!block) return FALSE;
    BOOL ran = RunTemplate(block);
    GlobalFree(block);
    return ran;
  }

  // Runs inside InitDialog() before WriteControls(), which then copies the buffer into the edit
  // and focuses it. The dialog deletes the adopted edit object.
  void SetupControls() override {
    auto* edit = new W_EditCtrl(this, kInputBoxEditId);
    AdoptControl(edit);
    edit->SetData(buffer_, size_);
    focusControl_ = kInputBoxEditId;
    Centre();
  }

 private:
  // Centres the dialog over the owner's client area, kept on the screen.
  void Centre() {
    RECT area = ClientRect(Owner());
    // Client coordinates start at 0,0, so they are moved to the owner's place on the screen.
    // Without an owner window ClientRect() already gave the whole screen.
    if (Owner() && Owner()->Handle()) {
      POINT origin{0, 0};
      ClientToScreen(Owner()->Handle(), &origin);
      area.left += origin.x;
      area.right += origin.x;
      area.top += origin.y;
      area.bottom += origin.y;
    }
    RECT box;
    GetWindowRect(Handle(), &box);
    int w = box.right - box.left, h = box.bottom - box.top;
    // An owner area 400 wide starting at 100 and a dialog 200 wide give 100 + (400 - 200) / 2 =
    // 200.
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // The limit to 0 comes last, so a dialog larger than the screen keeps its top-left corner
    // visible. With a screen of 640 and a width of 700, min gives at most -60 and max brings it
    // back to 0.
    x = std::max(0, std::min(x, screenW - w));
    y = std::max(0, std::min(y, screenH - h));
    MoveWindow(Handle(), x, y, w, h, FALSE);
  }

  const char* caption_;
  const char* prompt_;
  char* buffer_;
  int size_;
};

}  // namespace

BOOL InputBox(W_Win* owner, const char* caption, const char* prompt, char* buffer, int size) {
  if (!buffer || !prompt) {
    AssertionFailure("buf && pmt", "W_DLG.CPP", __LINE__);
    return FALSE;
  }
  InputBoxDlg box(owner, caption, prompt, buffer, size);
  // Create() fails only when the dialog could not run, so the result must also be OK for TRUE.
  return box.Create() && box.result == IDOK;
}
