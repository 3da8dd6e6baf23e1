// Reaching a dialog's controls: texts, numbers, check states, messages by
// control id; dialog units; the helpers the dialog files share.
#include "user/dialog_internal.h"
#include "user/user_internal.h"
#include "win16/button.h"
#include "win16/text.h"

#include <cstdio>
#include <cstdlib>

namespace user {

// Turns a dialog and control id into a window through GetDlgItem, then works by ordinary messages
// and window text, so a missing control means zero, FALSE or no action. The integer functions sit
// on the text functions and keep to 16-bit values. Rectangles scale by the base units in the
// dialog's state, or by the system font's when the window has none. The helpers in `user` serve
// the keyboard and focus code with dialog codes, class names and mnemonics.
UINT DialogCode(HWND hwnd, const MSG* msg) {
  if (!Find(hwnd)) return 0;
  return static_cast<UINT>(Send(hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

std::string UpperClassName(HWND hwnd) {
  char name[64];
  int n = GetClassName(hwnd, name, sizeof name);
  std::string out(name, n > 0 ? static_cast<size_t>(n) : 0);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

int MnemonicOf(const char* text) {
  for (const char* p = text; p && *p; ++p) {
    // Both bytes of a double-byte character are passed over together; the p[1] test keeps a lone
    // lead byte at the end from carrying p beyond the terminator.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      ++p;
      continue;
    }
    if (*p != '&') continue;
    // "&&" is a literal ampersand.
    if (p[1] == '&') {
      ++p;
      continue;
    }
    // The first single '&' decides: "A && B&c" gives 'C', while one at the end or before a
    // double-byte character gives 0.
    unsigned char c = static_cast<unsigned char>(p[1]);
    if (c == 0 || IsDBCSLeadByte(c)) return 0;
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  }
  return 0;
}

}  // namespace user

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control ? GetWindowText(control, buffer, size) : 0;
}

// The value is cut to 16 bits first: 65535 is written as "-1" when signed and as "65535"
// otherwise.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<short>(value)));
  } else {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
  }
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned) {
  // Cleared up front so that every early return reports failure; only `ok` tells a real 0 from
  // unusable text.
  if (ok) *ok = FALSE;
  char text[64];
  if (!GetDlgItem(dialog, id)) return 0;
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' && isSigned) {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  long value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p - '0');
    // Checked at each digit, so a long run of digits stops before `value` can overflow.
    if (value > 65535) return 0;
    ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  if (negative) value = -value;
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
  if (ok) *ok = TRUE;
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

// A `check` outside first..last clears the whole range; ids without a control are skipped.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!user::Find(dialog)) return FALSE;
  for (int id = first; id <= last; ++id) {
    if (HWND control = GetDlgItem(dialog, id)) {
      SendMessage(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  return TRUE;
}

void MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return;
  int bx, by;
  if (user::Dialog* d = user::DialogOf(dialog)) {
    bx = d->baseX;
    by = d->baseY;
  } else {
    LONG units = GetDialogBaseUnits();
    bx = LOWORD(units);
    by = HIWORD(units);
  }
  // Rounds to nearest, halves away from zero: 5 units at base 7 give (35 + 2) / 4 = 9, and -5
  // gives -9.
  auto scale = [](int v, int base, int per) { return (v * base + (v >= 0 ? per / 2 : -per / 2)) / per; };
  rect->left = scale(rect->left, bx, 4);
  rect->right = scale(rect->right, bx, 4);
  rect->top = scale(rect->top, by, 8);
  rect->bottom = scale(rect->bottom, by, 8);
}

LONG GetDialogBaseUnits() {
  SIZE base = user::BaseUnitsOf(nullptr);
  return MAKELONG(base.cx, base.cy);
}
