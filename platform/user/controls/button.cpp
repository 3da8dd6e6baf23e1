// The "BUTTON" control class: push and default push buttons, check boxes
// (two- and three-state, plain or automatic), radio buttons (plain or
// automatic), group boxes and owner-drawn buttons. Clicks come from the
// mouse, from Space, or from the dialog manager (mnemonics, arrows).
#include "user/controls/button_internal.h"
#include "user/controls/controls_internal.h"
#include "user/dialog_internal.h"
#include "user/user_internal.h"

namespace user {
namespace {

// Extra-byte layout: WORD flags at 0, LONG font at 4.
constexpr int kFlagsAt = 0;
constexpr int kFontAt = 4;
// The low two bits of the word hold the check state, so the flags start at 0x04. A checked button
// with the focus stores 0x01 | 0x08 = 0x09.
constexpr WORD kPushed = 0x04, kFocused = 0x08, kTracking = 0x10, kSpace = 0x20;

// What each kind is in the dialog's keyboard interface, and how a click
// changes its check state.
struct KindTraits {
  UINT dlgCode;
  bool checkable;  // BM_GETCHECK/BM_SETCHECK mean something
  int states;      // 2 or 3 for check boxes that change themselves, 0 else
};

// Looks at the low four style bits alone. Automatic radio buttons get 0 states because Click
// handles them before it looks at `states`.
KindTraits TraitsOf(DWORD style) {
  switch (style & 0x0F) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON: return {DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, false, 0};
    case BS_DEFPUSHBUTTON: return {DLGC_BUTTON | DLGC_DEFPUSHBUTTON, false, 0};
    case BS_CHECKBOX: return {DLGC_BUTTON, true, 0};
    case BS_AUTOCHECKBOX: return {DLGC_BUTTON, true, 2};
    case BS_3STATE: return {DLGC_BUTTON, true, 0};
    case BS_AUTO3STATE: return {DLGC_BUTTON, true, 3};
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return {DLGC_BUTTON | DLGC_RADIOBUTTON, true, 0};
    case BS_GROUPBOX: return {DLGC_STATIC, false, 0};
    default: return {DLGC_BUTTON, false, 0};  // owner-drawn and the rest
  }
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void Notify(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent || !(Style(hwnd) & WS_CHILD)) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
              MAKELONG(static_cast<WORD>(HANDLE_VALUE(hwnd)), code));
}

void SetCheck(HWND hwnd, UINT check) {
  ButtonState s = ButtonStateOf(hwnd);
  if (s.check == check) return;
  s.check = check;
  SetButtonState(hwnd, s);
  Redraw(hwnd);
}

// An automatic radio button clears the other radio buttons of its group:
// the siblings from the last WS_GROUP before it up to the next one.
void ClearGroup(HWND hwnd) {
  // With sibling radio buttons A (WS_GROUP), B, C and D (WS_GROUP) and a click on C, the walk back
  // stops at A; the loop below then clears A and B, skips C and ends at D. The start must not end
  // the loop itself, as it may carry WS_GROUP. With no WS_GROUP on the way back, the walk ends at
  // the first sibling.
  HWND start = hwnd;
  while (!(Style(start) & WS_GROUP)) {
    HWND prev = GetWindow(start, GW_HWNDPREV);
    if (!prev) break;
    start = prev;
  }
  for (HWND h = start; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != start && (Style(h) & WS_GROUP)) break;
    if (h != hwnd && (DialogCode(h) & DLGC_RADIOBUTTON)) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Mouse, Space and ClickButton all end here. The check state changes before the parent gets
// BN_CLICKED, so a handler that sends BM_GETCHECK reads the new value. Group boxes return with no
// notice.
void Click(HWND hwnd) {
  DWORD style = Style(hwnd);
  KindTraits t = TraitsOf(style);
  if ((style & 0x0F) == BS_GROUPBOX) return;
  if ((style & 0x0F) == BS_AUTORADIOBUTTON) {
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    // The message may run a subclass that destroys the window, so the handle is tested again
    // before further use.
    if (!IsWindow(hwnd)) return;
    ClearGroup(hwnd);
  } else if (t.states > 0) {
    UINT now = static_cast<UINT>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    // Three states run 0, 1, 2, 0, since (2 + 1) % 3 is 0; with two states a checked box gives (1
    // + 1) % 2 = 0.
    SendMessage(hwnd, BM_SETCHECK, (now + 1) % static_cast<UINT>(t.states), 0);
  }
  if (IsWindow(hwnd)) Notify(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT r;
  GetClientRect(hwnd, &r);
  // Under capture the mouse can be left of or above the button; the cast to short turns 0xFFFF
  // into -1, which fails the test against r.left.
  int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Reads and rewrites the whole stored state, so a caller with its own changed copy must store that
// copy before calling.
void SetPushed(HWND hwnd, bool pushed) {
  ButtonState s = ButtonStateOf(hwnd);
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  SetButtonState(hwnd, s);
  Redraw(hwnd);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD style = Style(hwnd);
  bool group = (style & 0x0F) == BS_GROUPBOX;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintButton(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // painting covers every pixel
    case WM_GETDLGCODE: return TraitsOf(style).dlgCode;
    case WM_NCHITTEST:
      // A group box is only a frame: the mouse goes through it.
      if (group) return HTTRANSPARENT;
      break;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_SETFONT: {
      ButtonState s = ButtonStateOf(hwnd);
      s.font = reinterpret_cast<HFONT>(wParam);
      SetButtonState(hwnd, s);
      if (lParam) Redraw(hwnd);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ButtonStateOf(hwnd).font);
    case WM_SETFOCUS: {
      ButtonState s = ButtonStateOf(hwnd);
      s.focused = true;
      SetButtonState(hwnd, s);
      Redraw(hwnd);
      DialogButtonFocus(hwnd, true, reinterpret_cast<HWND>(wParam));
      return 0;
    }
    case WM_KILLFOCUS: {
      ButtonState s = ButtonStateOf(hwnd);
      bool wasTracking = s.tracking;
      // Losing the focus cancels a press without a click: with `tracking` and `spaceDown` cleared,
      // a later mouse or key release finds nothing to finish.
      s.focused = s.pushed = s.tracking = s.spaceDown = false;
      SetButtonState(hwnd, s);
      // Another window may have taken the capture by now, and it must not lose it here.
      if (wasTracking && GetCapture() == hwnd) ReleaseCapture();
      Redraw(hwnd);
      DialogButtonFocus(hwnd, false, reinterpret_cast<HWND>(wParam));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (group) return 0;
      SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      SetCapture(hwnd);
      // Read after SetFocus, because WM_SETFOCUS stores `focused`; a copy taken earlier would wipe
      // that bit when written back.
      ButtonState s = ButtonStateOf(hwnd);
      s.tracking = true;
      SetButtonState(hwnd, s);
      SetPushed(hwnd, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (ButtonStateOf(hwnd).tracking) SetPushed(hwnd, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      ButtonState s = ButtonStateOf(hwnd);
      if (!s.tracking) return 0;
      // Stored before ReleaseCapture and Click, so code that runs during those calls finds no
      // press in progress.
      s.tracking = false;
      SetButtonState(hwnd, s);
      ReleaseCapture();
      SetPushed(hwnd, false);
      // Letting go away from the button takes the press back.
      if (Inside(hwnd, lParam)) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !group) {
        ButtonState s = ButtonStateOf(hwnd);
        // A held key repeats WM_KEYDOWN; the flag lets just the first one act.
        if (!s.spaceDown) {
          s.spaceDown = true;
          SetButtonState(hwnd, s);
          SetPushed(hwnd, true);
        }
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && !group) {
        ButtonState s = ButtonStateOf(hwnd);
        if (s.spaceDown) {
          s.spaceDown = false;
          SetButtonState(hwnd, s);
          // The button comes up before Click, because the parent's handler may destroy the window.
          SetPushed(hwnd, false);
          Click(hwnd);
        }
        return 0;
      }
      break;
    case BM_GETCHECK: return TraitsOf(style).checkable ? ButtonStateOf(hwnd).check : 0;
    case BM_SETCHECK: {
      KindTraits t = TraitsOf(style);
      if (!t.checkable) return 0;
      UINT kind = style & 0x0F;
      bool threeState = kind == BS_3STATE || kind == BS_AUTO3STATE;
      // wParam is brought into the range the kind can show: 5 becomes BST_INDETERMINATE on a
      // three-state box and BST_CHECKED on the other checkable kinds.
      UINT check = threeState ? (wParam > 2 ? BST_INDETERMINATE : static_cast<UINT>(wParam))
                              : (wParam ? BST_CHECKED : BST_UNCHECKED);
      SetCheck(hwnd, check);
      return 0;
    }
    case BM_GETSTATE: {
      ButtonState s = ButtonStateOf(hwnd);
      return (TraitsOf(style).checkable ? s.check : 0) | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    }
    case BM_SETSTATE: SetPushed(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE:
      // The low word takes the new BS_ bits and the high word keeps the WS_ bits: 0x50010000 with
      // wParam 1 becomes 0x50010001.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & 0xFFFF0000u) | LOWORD(wParam)));
      if (lParam) Redraw(hwnd);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// PaintButton uses the result as an index into kPainters. Styles with no case here, BS_USERBUTTON
// among them, count as Push.
ButtonKind KindOf(DWORD style) {
  switch (style & 0x0F) {
    case BS_DEFPUSHBUTTON: return ButtonKind::DefPush;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return ButtonKind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ButtonKind::Radio;
    case BS_GROUPBOX: return ButtonKind::Group;
    case BS_OWNERDRAW: return ButtonKind::OwnerDraw;
    default: return ButtonKind::Push;
  }
}

ButtonState ButtonStateOf(HWND hwnd) {
  ButtonState s;
  WORD flags = GetWindowWord(hwnd, kFlagsAt);
  s.check = flags & 0x03;
  s.pushed = (flags & kPushed) != 0;
  s.focused = (flags & kFocused) != 0;
  s.tracking = (flags & kTracking) != 0;
  s.spaceDown = (flags & kSpace) != 0;
  // Going through DWORD stops sign extension where pointers are 64 bits wide: 0x80001234 would
  // otherwise widen to 0xFFFFFFFF80001234.
  s.font = MAKE_HANDLE(HFONT, static_cast<uintptr_t>(static_cast<DWORD>(GetWindowLong(hwnd, kFontAt))));
  return s;
}

// Overwrites all the flags and the font together, so start from a fresh ButtonStateOf copy; an old
// one brings back old flags.
void SetButtonState(HWND hwnd, const ButtonState& s) {
  WORD flags = static_cast<WORD>((s.check & 0x03) | (s.pushed ? kPushed : 0) | (s.focused ? kFocused : 0) |
                                 (s.tracking ? kTracking : 0) | (s.spaceDown ? kSpace : 0));
  SetWindowWord(hwnd, kFlagsAt, flags);
  SetWindowLong(hwnd, kFontAt, static_cast<LONG_PTR>(HANDLE_VALUE(s.font)));
}

void ClickButton(HWND button) {
  // Click reads the extra bytes as button state, which holds for this class alone.
  if (UpperClassName(button) != "BUTTON") return;
  Click(button);
}

bool RegisterButtonClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = ButtonProc;
  // Extra bytes start out as zero, which reads back as unchecked, not pushed, no focus and the
  // system font.
  wc.cbWndExtra = kButtonExtra;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "BUTTON";
  return RegisterClass(&wc) != 0;
}

}  // namespace user
