// The dialog's keyboard interface: IsDialogMessage with Tab and Shift+Tab
// over the tab stops, arrows inside a group, Enter and Esc, and mnemonics;
// GetNextDlgTabItem and GetNextDlgGroupItem.
#include "user/dialog_internal.h"
#include "user/user_internal.h"
#include "win16/button.h"
#include "win16/keys.h"
#include "win16/text.h"

#include <vector>

namespace user {
namespace {

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  if (Window* d = Find(dialog)) {
    for (Window* c : d->children) out.push_back(c->handle);
  }
  return out;
}

// A control takes part while it has WS_VISIBLE and lacks WS_DISABLED; the
// dialog itself may still be hidden (WM_INITDIALOG comes before it shows).
bool Usable(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool IsRadio(HWND hwnd) { return (DialogCode(hwnd) & DLGC_RADIOBUTTON) != 0; }

bool IsPushButton(HWND hwnd) { return (DialogCode(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The first control of the group `hwnd` belongs to.
size_t GroupStart(const std::vector<HWND>& all, size_t at) {
  while (at > 0 && !(StyleOf(all[at]) & WS_GROUP)) --at;
  return at;
}

// One past the last control of the group starting at `start`.
size_t GroupEnd(const std::vector<HWND>& all, size_t start) {
  size_t end = start + 1;
  while (end < all.size() && !(StyleOf(all[end]) & WS_GROUP)) ++end;
  return end;
}

size_t IndexOf(const std::vector<HWND>& all, HWND hwnd) {
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == hwnd) return i;
  }
  return all.size();
}

bool SameGroup(HWND dialog, HWND a, HWND b) {
  std::vector<HWND> all = Controls(dialog);
  size_t ia = IndexOf(all, a), ib = IndexOf(all, b);
  if (ia == all.size() || ib == all.size()) return false;
  return GroupStart(all, ia) == GroupStart(all, ib);
}

// The checked radio button of `radio`'s group, or `radio` when none is.
HWND CheckedInGroup(HWND dialog, HWND radio) {
  std::vector<HWND> all = Controls(dialog);
  size_t at = IndexOf(all, radio);
  if (at == all.size()) return radio;
  size_t start = GroupStart(all, at), end = GroupEnd(all, start);
  for (size_t i = start; i < end; ++i) {
    if (Usable(all[i]) && IsRadio(all[i]) && Send(all[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return all[i];
  }
  return radio;
}

// Tab: the next stop, passing over the rest of a radio group; a radio group
// is entered at its checked button.
void TabFrom(HWND dialog, HWND from, bool previous) {
  HWND next = GetNextDlgTabItem(dialog, from, previous);
  size_t guard = Controls(dialog).size();
  while (next && from && next != from && IsRadio(from) && IsRadio(next) && SameGroup(dialog, from, next) &&
         guard-- > 0) {
    next = GetNextDlgTabItem(dialog, next, previous);
  }
  if (next && IsRadio(next)) next = CheckedInGroup(dialog, next);
  if (next) DialogSetFocus(dialog, next);
}

// Arrows: the next control of the group, passing over labels; a radio
// button reached this way is chosen.
void ArrowFrom(HWND dialog, HWND from, bool previous) {
  HWND next = from;
  size_t guard = Controls(dialog).size();
  do {
    next = GetNextDlgGroupItem(dialog, next, previous);
  } while (next && next != from && (DialogCode(next) & DLGC_STATIC) && guard-- > 0);
  if (!next || next == from) return;
  DialogSetFocus(dialog, next);
  if (IsRadio(next) && IsWindow(next)) ClickButton(next);
}

void Command(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  Send(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(static_cast<WORD>(HANDLE_VALUE(control)), BN_CLICKED));
}

// Enter: the focused push button, else the default button, else IDOK.
void Enter(HWND dialog, HWND child) {
  int id = IDOK;
  if (child && IsPushButton(child) && IsWindowEnabled(child)) {
    id = GetDlgCtrlID(child);
  } else {
    LRESULT def = Send(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
  }
  HWND control = GetDlgItem(dialog, id);
  if (control && !IsWindowEnabled(control)) {
    MessageBeep(0);
    return;
  }
  Command(dialog, id);
}

bool KeyDown(HWND dialog, const MSG& msg) {
  HWND child = DialogChildOf(dialog, msg.hwnd);
  UINT code = DialogCode(msg.hwnd, &msg);
  if (code & DLGC_WANTALLKEYS) return false;
  switch (msg.wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      TabFrom(dialog, child, GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      if (child) ArrowFrom(dialog, child, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
      return true;
    case VK_RETURN: Enter(dialog, child); return true;
    case VK_ESCAPE: Command(dialog, IDCANCEL); return true;
    default: return false;
  }
}

// The control whose mnemonic is `c`, searched from after `from`, wrapping.
HWND MnemonicControl(HWND dialog, HWND from, int c) {
  std::vector<HWND> all = Controls(dialog);
  size_t n = all.size();
  size_t start = IndexOf(all, from);
  start = start == n ? 0 : start + 1;
  for (size_t k = 0; k < n; ++k) {
    HWND h = all[(start + k) % n];
    if (!Usable(h)) continue;
    UINT code = DialogCode(h);
    if (!(code & (DLGC_BUTTON | DLGC_STATIC))) continue;
    // A label drawn without prefixes shows its "&" as it is.
    if ((code & DLGC_STATIC) && UpperClassName(h) == "STATIC" && (StyleOf(h) & SS_NOPREFIX)) continue;
    char text[256];
    GetWindowText(h, text, sizeof text);
    if (MnemonicOf(text) == c) return h;
  }
  return nullptr;
}

// A mnemonic: a button is clicked (a check box or radio button focused
// first); a label or group box focuses the control after it.
bool Mnemonic(HWND dialog, HWND child, int ch) {
  int c = ch & 0xFF;
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if (c <= ' ') return false;
  HWND target = MnemonicControl(dialog, child, c);
  if (!target) return false;
  UINT code = DialogCode(target);
  if (code & DLGC_STATIC) {
    std::vector<HWND> all = Controls(dialog);
    for (size_t i = IndexOf(all, target) + 1; i < all.size(); ++i) {
      if (Usable(all[i]) && !(DialogCode(all[i]) & DLGC_STATIC)) {
        HWND next = IsRadio(all[i]) ? CheckedInGroup(dialog, all[i]) : all[i];
        DialogSetFocus(dialog, next);
        return true;
      }
    }
    return true;
  }
  if (!IsPushButton(target)) DialogSetFocus(dialog, target);
  if (IsWindow(target)) ClickButton(target);
  return true;
}

}  // namespace

HWND DialogChildOf(HWND dialog, HWND hwnd) {
  Window* d = Find(dialog);
  for (Window* w = Find(hwnd); w && d; w = w->parent) {
    if (w->parent == d) return w->handle;
  }
  return nullptr;
}

}  // namespace user

using user::Window;

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  Window* d = user::Find(dialog);
  Window* target = msg ? user::Find(msg->hwnd) : nullptr;
  if (!d || !target || !user::IsWithin(target, d)) return FALSE;
  user::Dialog* state = user::DialogOf(dialog);
  HWND child = user::DialogChildOf(dialog, msg->hwnd);
  bool handled = false;
  switch (msg->message) {
    case WM_KEYDOWN: handled = user::KeyDown(dialog, *msg); break;
    case WM_SYSKEYDOWN:
      // With nothing focused the keys reach the dialog as system keys; those
      // without Alt still work the dialog.
      if (msg->hwnd == dialog && !(msg->lParam & (1L << 29)) && !GetFocus()) {
        handled = user::KeyDown(dialog, *msg);
      }
      break;
    case WM_CHAR: {
      // A double-byte character comes as two WM_CHARs; its second byte may
      // look like a letter and must not act as a mnemonic.
      bool trail = state && state->trailNext;
      if (state) state->trailNext = !trail && IsDBCSLeadByte(static_cast<BYTE>(msg->wParam));
      if (trail || (state && state->trailNext)) break;
      UINT code = user::DialogCode(msg->hwnd, msg);
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) handled = user::Mnemonic(dialog, child, static_cast<int>(msg->wParam));
      break;
    }
    case WM_SYSCHAR: handled = user::Mnemonic(dialog, child, static_cast<int>(msg->wParam)); break;
    default: break;
  }
  if (handled) return TRUE;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = user::Controls(dialog);
  size_t n = all.size();
  if (n == 0) return control;
  size_t at = control ? user::IndexOf(all, user::DialogChildOf(dialog, control)) : n;
  for (size_t k = 1; k <= n; ++k) {
    size_t i;
    if (at == n) {
      i = previous ? n - k : k - 1;
    } else {
      i = previous ? (at + n - k) % n : (at + k) % n;
    }
    HWND h = all[i];
    if ((user::StyleOf(h) & WS_TABSTOP) && user::Usable(h)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = user::Controls(dialog);
  size_t at = user::IndexOf(all, user::DialogChildOf(dialog, control));
  if (at == all.size()) return control;
  size_t start = user::GroupStart(all, at), end = user::GroupEnd(all, start);
  size_t n = end - start;
  for (size_t k = 1; k < n; ++k) {
    size_t i = previous ? start + (at - start + n - k) % n : start + (at - start + k) % n;
    if (user::Usable(all[i])) return all[i];
  }
  return control;
}
