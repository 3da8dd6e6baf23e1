/*
 * Builds dialog templates in memory and runs them modally, with caller-supplied steps to fill the
 * controls and read them back. The constructor and the control methods only collect data in
 * `template_`; nothing reaches the screen until Run turns it into a memory block. Run passes the
 * two steps through the dialog's creation parameter to StepsProc, which fills and centres the
 * dialog at WM_INITDIALOG and reads it back on OK. RunNoteDialog is the smallest use of this path,
 * without steps.
 */
#include "common/settings_dialog.h"

#include "win16/styles.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMargin = 6;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

// The property under which a dialog keeps its steps.
constexpr const char* kStepsProp = "LibraryDialogSteps";

// What Run hands its dialog: the steps to fill and to take back.
struct DialogSteps {
  // Both pointers refer to Run's parameters, so they are valid only while Run is waiting for the
  // dialog.
  const std::function<void(HWND)>* fill;
  const std::function<bool(HWND)>* take;
};

BOOL StepsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The window's long values hold 32 bits; a property holds a pointer.
      SetProp(dialog, kStepsProp, reinterpret_cast<HANDLE>(lParam));
      const DialogSteps& steps = *reinterpret_cast<const DialogSteps*>(lParam);
      // Calling an empty std::function throws, so each step is tested before its call.
      if (*steps.fill) (*steps.fill)(dialog);
      CentreDialog(dialog);
      return TRUE;  // the first tab stop takes the focus
    }
    case WM_COMMAND:
      if (wParam == IDOK) {
        const DialogSteps* steps = static_cast<const DialogSteps*>(GetProp(dialog, kStepsProp));
        // When `take` returns false the dialog stays open with its controls as they are, so the
        // user can correct them.
        if (steps && *steps->take && !(*steps->take)(dialog)) return TRUE;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Escape and the close box arrive here as IDCANCEL too; `take` is not called.
      if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

LibraryDialog::LibraryDialog(const char* caption, int cx, int cy) {
  // DS_SETFONT makes the dialog use the point size and face name set below.
  template_.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  template_.cx = static_cast<short>(cx);
  template_.cy = static_cast<short>(cy);
  template_.caption = caption;
  template_.pointSize = 9;
  template_.faceName = "\x82l\x82r \x83S\x83V\x83\x62\x83N";  // ＭＳ ゴシック
}

void LibraryDialog::Add(WORD id, WORD cls, const std::string& text, DWORD style, int x, int y, int cx, int cy) {
  template_.items.push_back(DialogItem(id, cls, text, style, x, y, cx, cy));
}

void LibraryDialog::Text(const std::string& text, int x, int y, int cx, int cy, WORD id) {
  Add(id, CTLCLASS_STATIC, text, SS_LEFT | SS_NOPREFIX, x, y, cx, cy);
}

void LibraryDialog::Label(const char* text, int x, int y, int cx) {
  Add(0xFFFF, CTLCLASS_STATIC, text, SS_LEFT, x, y, cx, 8);
}

void LibraryDialog::Group(const char* text, int x, int y, int cx, int cy) {
  Add(0xFFFF, CTLCLASS_BUTTON, text, BS_GROUPBOX | WS_GROUP, x, y, cx, cy);
}

void LibraryDialog::Radio(WORD id, const char* text, int x, int y, int cx, bool first) {
  // WS_GROUP on the first button alone keeps the following ones in its group, and the next control
  // with WS_GROUP ends it.
  Add(id, CTLCLASS_BUTTON, text, BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0), x, y, cx, 10);
}

void LibraryDialog::Check(WORD id, const char* text, int x, int y, int cx) {
  Add(id, CTLCLASS_BUTTON, text, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, x, y, cx, 10);
}

void LibraryDialog::Edit(WORD id, int x, int y, int cx) {
  Add(id, CTLCLASS_EDIT, "", WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, x, y, cx, 12);
}

void LibraryDialog::OkCancel() {
  // In a dialog of 200 by 62 units this gives y = 42, Cancel at x = 146 and OK at x = 92.
  int y = template_.cy - kMargin - kButtonHeight;
  int cancelX = template_.cx - kMargin - kButtonWidth;
  int okX = cancelX - kButtonGap - kButtonWidth;
  Add(IDOK, CTLCLASS_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, okX, y, kButtonWidth, kButtonHeight);
  Add(IDCANCEL, CTLCLASS_BUTTON, "\x83L\x83\x83\x83\x93\x83Z\x83\x8b", BS_PUSHBUTTON | WS_TABSTOP,  // キャンセル
      cancelX, y, kButtonWidth, kButtonHeight);
}

int LibraryDialog::Run(HWND owner, const std::function<void(HWND)>& fill,
                       const std::function<bool(HWND)>& take) const {
  HGLOBAL block = BuildDialogTemplate(&template_);
  if (!block) return -1;
  if (!owner) owner = GetActiveWindow();
  DialogSteps steps{&fill, &take};
  // The call returns only after EndDialog or a failure, so `steps` may live on the stack and the
  // block is freed afterwards.
  int result = DialogBoxIndirectParam(nullptr, block, owner, StepsProc, reinterpret_cast<LPARAM>(&steps));
  GlobalFree(block);
  return result;
}

void CentreDialog(HWND dialog) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT screen = area;
  if (HWND owner = GetWindow(dialog, GW_OWNER)) GetWindowRect(owner, &area);
  RECT box;
  GetWindowRect(dialog, &box);
  int w = box.right - box.left, h = box.bottom - box.top;
  int x = area.left + (area.right - area.left - w) / 2;
  int y = area.top + (area.bottom - area.top - h) / 2;
  // The outer max wins when the dialog is larger than the screen, keeping its left edge and
  // caption visible. With a 640 pixel screen, an owner from 500 to 640 and w = 200, x is first
  // 470, then 440.
  x = std::max<int>(screen.left, std::min<int>(x, screen.right - w));
  y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - h));
  MoveWindow(dialog, x, y, w, h, FALSE);
}

std::string VersionLine(const char* libraryName, WORD version) {
  char text[64];
  std::snprintf(text, sizeof text, "%s  Ver %u.%02u", libraryName, version / 100u, version % 100u);
  return text;
}

void PutOptionText(LPSTR buffer, const std::string& text) {
  if (!buffer) return;
  Cp932CopyCut(buffer, text.c_str(), kOptionTextMax);
}

BOOL RunNoteDialog(HWND owner, LPSTR buffer, const char* caption, const char* libraryName, WORD version,
                   const char* note) {
  LibraryDialog d(caption, 200, 62);
  d.Text(VersionLine(libraryName, version), 6, 6, 188, 8, 120);
  d.Text(note, 6, 20, 188, 18, 121);
  d.OkCancel();
  if (d.Run(owner) != IDOK) return FALSE;
  // The buffer is written only after OK, so Cancel or a failed dialog leaves it unchanged.
  PutOptionText(buffer, "");
  return TRUE;
}
