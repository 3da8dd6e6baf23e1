// DefDlgProc: the dialog window's procedure. The program's dialog procedure
// sees each message first; what it leaves gets the dialog's defaults: the
// grey background and control colours, the default push button, the focus
// kept across deactivation, Close as Cancel.
#include "user/dialog_internal.h"
#include "user/user_internal.h"
#include "win16/button.h"

#include <vector>

namespace user {
namespace {

// A solid brush of a system colour, made again when the colour changes.
struct ColourBrush {
  int index;
  COLORREF colour = 0;
  HBRUSH brush = nullptr;
  HBRUSH Get() {
    COLORREF now = GetSysColor(index);
    if (!brush || now != colour) {
      // The old brush may still be selected somewhere; it is left alone.
      brush = CreateSolidBrush(now);
      colour = now;
    }
    return brush;
  }
};

ColourBrush faceBrush{COLOR_BTNFACE};
ColourBrush windowBrush{COLOR_WINDOW};

// Messages whose answer is the dialog procedure's return value itself.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON: return true;
    default: return false;
  }
}

HBRUSH DefaultColor(HDC dc, int kind) {
  if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return windowBrush.Get();
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return faceBrush.Get();
}

// Puts the focus back where it was inside the dialog, or on its first stop.
void RestoreFocus(HWND hwnd, Dialog* d) {
  HWND focus = GetFocus();
  Window* f = Find(focus);
  if (f && f != Find(hwnd) && IsWithin(f, Find(hwnd))) return;
  HWND target = d->savedFocus;
  if (!target || !IsWindow(target) || !IsChild(hwnd, target) || !IsWindowEnabled(target) ||
      !IsWindowVisible(target)) {
    target = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  }
  if (target) {
    DialogSetFocus(hwnd, target);
  } else if (GetFocus() != hwnd) {
    // A dialog without a control to focus keeps the focus itself, so its
    // keys still reach it.
    SetFocus(hwnd);
  }
}

LRESULT Defaults(HWND hwnd, Dialog* d, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return FALSE;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      if (!dc) return 0;
      HBRUSH brush = ControlColor(hwnd, hwnd, dc, CTLCOLOR_DLG);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, brush);
      return 1;
    }
    case WM_CTLCOLOR: return reinterpret_cast<LRESULT>(DefaultColor(reinterpret_cast<HDC>(wParam), HIWORD(lParam)));
    case WM_ACTIVATE:
      if (!d) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) d->savedFocus = focus;
      } else if (!IsIconic(hwnd)) {
        RestoreFocus(hwnd, d);
      }
      return 0;
    case WM_SETFOCUS:
      if (d) RestoreFocus(hwnd, d);
      return 0;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELONG(static_cast<WORD>(HANDLE_VALUE(cancel)), BN_CLICKED));
      return 0;
    }
    case DM_GETDEFID:
      if (d && d->defId) return MAKELONG(d->defId, DC_HASDEFID);
      return 0;
    case DM_SETDEFID:
      if (!d) return FALSE;
      d->defId = static_cast<WORD>(wParam);
      SyncDefaultLook(hwnd, GetFocus());
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target;
      if (LOWORD(lParam)) {
        target = reinterpret_cast<HWND>(wParam);
      } else {
        target = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
      }
      if (target && IsChild(hwnd, target)) DialogSetFocus(hwnd, target);
      return 0;
    }
    case WM_SETFONT:
      if (d && !d->ownFont) d->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT: return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_GETDLGCODE: return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

HBRUSH ControlColor(HWND parent, HWND control, HDC dc, int kind) {
  LRESULT brush = parent ? Send(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                MAKELONG(static_cast<WORD>(HANDLE_VALUE(control)), static_cast<WORD>(kind)))
                         : 0;
  // A parent that is no dialog leaves the colours to the control.
  if (!brush) return DefaultColor(dc, kind);
  return reinterpret_cast<HBRUSH>(brush);
}

void DialogSetFocus(HWND dialog, HWND control) {
  if (!control || !IsWindow(control)) return;
  SetFocus(control);
  // Tabbing into an edit-like control of the dialog selects all of its text.
  if (IsWindow(control) && GetFocus() == control && IsChild(dialog, control) &&
      (DialogCode(control) & DLGC_HASSETSEL)) {
    Send(control, 0x0401 /* EM_SETSEL */, 0, MAKELONG(0, 0xFFFF));
  }
}

void SyncDefaultLook(HWND dialog, HWND focus) {
  Dialog* d = DialogOf(dialog);
  if (!d) return;
  HWND focusChild = focus && IsChild(dialog, focus) ? DialogChildOf(dialog, focus) : nullptr;
  bool focusOnPush = focusChild && (DialogCode(focusChild) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  Window* dw = Find(dialog);
  std::vector<HWND> children;
  for (Window* c : dw->children) children.push_back(c->handle);
  for (HWND c : children) {
    UINT code = DialogCode(c);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool want = focusOnPush ? c == focusChild : d->defId != 0 && GetDlgCtrlID(c) == d->defId;
    bool has = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (want == has) continue;
    DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
    Send(c, BM_SETSTYLE, (style & 0xFFF0) | (want ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
  }
}

void DialogButtonFocus(HWND button, bool gained, HWND other) {
  HWND dialog = GetParent(button);
  if (!DialogOf(dialog)) return;
  SyncDefaultLook(dialog, gained ? button : other);
}

}  // namespace user

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  user::Dialog* d = user::DialogOf(hwnd);
  if (message == WM_NCDESTROY) {
    // The state goes with the window whatever the procedure answers.
    if (d && d->proc) d->proc(hwnd, message, wParam, lParam);
    user::ForgetDialog(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  if (d && d->proc) {
    SetWindowLong(hwnd, DWL_MSGRESULT, 0);
    BOOL handled = d->proc(hwnd, message, wParam, lParam);
    if (!IsWindow(hwnd)) return handled;
    if (handled) return user::AnswersDirectly(message) ? handled : GetWindowLong(hwnd, DWL_MSGRESULT);
    d = user::DialogOf(hwnd);
  }
  return user::Defaults(hwnd, d, message, wParam, lParam);
}
