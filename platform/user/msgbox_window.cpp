// The message box as a window: a modal top-level window with the icon, the
// text wrapped to fit and a row of push buttons, run by its own message loop.
#include "user/user_internal.h"
#include "win16/gdi.h"
#include "win16/icons.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace user {

// The answer of a box nobody could answer (defined with MessageBox).
int MessageBoxSafeAnswer(UINT type);

namespace {

const char kClassName[] = "Win16MessageBox";
const char kStateProp[] = "Win16MessageBoxState";
const int kIconSize = 32;

// The buttons' texts are the Japanese system's own.
const char kOk[] = "OK";
const char kCancel[] = "\xB7\xAC\xDD\xBE\xD9";         // ｷｬﾝｾﾙ
const char kAbort[] = "\x92\x86\x8E\x7E(&A)";          // 中止(&A)
const char kRetry[] = "\x8D\xC4\x8E\x8E\x8D\x73(&R)";  // 再試行(&R)
const char kIgnore[] = "\x96\xB3\x8E\x8B(&I)";         // 無視(&I)
const char kYes[] = "\x82\xCD\x82\xA2(&Y)";            // はい(&Y)
const char kNo[] = "\x82\xA2\x82\xA2\x82\xA6(&N)";     // いいえ(&N)

struct Button {
  int id;
  const char* text;
  RECT rect;
};

struct Box {
  UINT type = 0;
  std::string text;
  std::vector<Button> buttons;
  int focus = 0;            // the focused button, which is also the default one
  int pressed = -1;         // the button the mouse went down on
  bool pressedInside = false;
  bool trailNext = false;   // the next WM_CHAR is the second byte of a character
  RECT textRect{};
  UINT textFormat = 0;
  int answer = 0;
};

std::vector<Button> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, kOk, {}}, {IDCANCEL, kCancel, {}}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, kAbort, {}}, {IDRETRY, kRetry, {}}, {IDIGNORE, kIgnore, {}}};
    case MB_YESNOCANCEL: return {{IDYES, kYes, {}}, {IDNO, kNo, {}}, {IDCANCEL, kCancel, {}}};
    case MB_YESNO: return {{IDYES, kYes, {}}, {IDNO, kNo, {}}};
    case MB_RETRYCANCEL: return {{IDRETRY, kRetry, {}}, {IDCANCEL, kCancel, {}}};
    default: return {{IDOK, kOk, {}}};
  }
}

// The button Esc and the close command choose: Cancel where there is one,
// OK when it stands alone, else none (0).
int EscapeAnswer(const Box& box) {
  for (const Button& b : box.buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  if (box.buttons.size() == 1 && box.buttons[0].id == IDOK) return IDOK;
  return 0;
}

// The mnemonic letter after '&' in a button text, upper case; 0 for none.
int Mnemonic(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      ++p;
      continue;
    }
    if (*p == '&' && p[1] && p[1] != '&') {
      unsigned char c = static_cast<unsigned char>(p[1]);
      return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    }
  }
  return 0;
}

Box* BoxOf(HWND hwnd) { return static_cast<Box*>(GetProp(hwnd, kStateProp)); }

void Answer(HWND hwnd, Box* box, int id) {
  if (id == 0 || box->answer != 0) return;
  box->answer = id;
  // The loop sees the answer once this message returns; wake it.
  PostMessage(hwnd, WM_NULL, 0, 0);
}

int ButtonAt(const Box& box, int x, int y) {
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const RECT& r = box.buttons[i].rect;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

void MoveFocus(HWND hwnd, Box* box, int step) {
  int n = static_cast<int>(box->buttons.size());
  box->focus = ((box->focus + step) % n + n) % n;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- Drawing ---------------------------------------------------------------

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
}

// The box's icon: the system icon of its MB_ICON* value, drawn in the
// 32x32 cell at (x, y); any other value shows none.
void DrawBoxIcon(HDC dc, int x, int y, UINT icon) {
  LPCSTR name = nullptr;
  switch (icon) {
    case MB_ICONHAND: name = IDI_HAND; break;
    case MB_ICONQUESTION: name = IDI_QUESTION; break;
    case MB_ICONEXCLAMATION: name = IDI_EXCLAMATION; break;
    case MB_ICONASTERISK: name = IDI_ASTERISK; break;
    default: return;
  }
  if (HICON picture = LoadIcon(nullptr, name)) DrawIcon(dc, x, y, picture);
}

// A 3D push button: black rounded frame (thicker for the default button),
// light and shadow edges, raised or pushed in, and a dotted focus mark.
void DrawButton(HDC dc, const Button& b, bool isDefault, bool pushed) {
  RECT r = b.rect;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  Fill(dc, r, GetSysColor(COLOR_BTNFACE));
  HPEN framePen = CreatePen(PS_SOLID, 1, frame);
  HGDIOBJ oldPen = SelectObject(dc, framePen);
  // The corners stay in the face colour: the classic rounded look.
  Line(dc, r.left + 1, r.top, r.right - 1, r.top);
  Line(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
  Line(dc, r.left, r.top + 1, r.left, r.bottom - 1);
  Line(dc, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
  int inset = 1;
  if (isDefault) {
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    HBRUSH edge = CreateSolidBrush(frame);
    FrameRect(dc, &inner, edge);
    DeleteObject(edge);
    inset = 2;
  }
  SelectObject(dc, oldPen);
  DeleteObject(framePen);
  RECT face{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (pushed) {
    Fill(dc, RECT{face.left, face.top, face.right, face.top + 1}, shadow);
    Fill(dc, RECT{face.left, face.top, face.left + 1, face.bottom}, shadow);
  } else {
    Fill(dc, RECT{face.left, face.top, face.right - 1, face.top + 1}, light);
    Fill(dc, RECT{face.left, face.top, face.left + 1, face.bottom - 1}, light);
    Fill(dc, RECT{face.left + 1, face.bottom - 2, face.right, face.bottom}, shadow);
    Fill(dc, RECT{face.right - 2, face.top + 1, face.right, face.bottom}, shadow);
  }
  RECT label = r;
  if (pushed) {
    label.left += 2;
    label.top += 2;
  }
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawText(dc, b.text, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (isDefault) {
    // The focus mark: every other pixel of a rectangle just around the label.
    RECT calc{0, 0, 0, 0};
    DrawText(dc, b.text, -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    int cx = (label.left + label.right) / 2, cy = (label.top + label.bottom) / 2;
    int halfW = (calc.right - calc.left) / 2 + 3, halfH = (calc.bottom - calc.top) / 2 + 1;
    RECT mark{std::max<int>(cx - halfW, face.left + 2), std::max<int>(cy - halfH, face.top + 2),
              std::min<int>(cx + halfW, face.right - 3), std::min<int>(cy + halfH, face.bottom - 3)};
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int x = mark.left; x <= mark.right; x += 2) {
      SetPixel(dc, x, mark.top, ink);
      SetPixel(dc, x, mark.bottom, ink);
    }
    for (int y = mark.top; y <= mark.bottom; y += 2) {
      SetPixel(dc, mark.left, y, ink);
      SetPixel(dc, mark.right, y, ink);
    }
  }
}

void Paint(HWND hwnd, Box* box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  int margin = tm.tmHeight * 3 / 4;
  DrawBoxIcon(dc, margin, margin, box->type & MB_ICONMASK);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT text = box->textRect;
  DrawText(dc, box->text.c_str(), -1, &text, box->textFormat);
  for (size_t i = 0; i < box->buttons.size(); ++i) {
    bool pushed = box->pressed == static_cast<int>(i) && box->pressedInside;
    DrawButton(dc, box->buttons[i], static_cast<int>(i) == box->focus, pushed);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// ---- The window procedure ----------------------------------------------------

bool HandleKey(HWND hwnd, Box* box, WPARAM vk) {
  switch (vk) {
    case VK_RETURN:
    case VK_SPACE: Answer(hwnd, box, box->buttons[box->focus].id); return true;
    case VK_ESCAPE: Answer(hwnd, box, EscapeAnswer(*box)); return true;
    case VK_TAB: MoveFocus(hwnd, box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); return true;
    case VK_LEFT:
    case VK_UP: MoveFocus(hwnd, box, -1); return true;
    case VK_RIGHT:
    case VK_DOWN: MoveFocus(hwnd, box, 1); return true;
    default: return false;
  }
}

// A typed letter clicks the button whose mnemonic it is, with or without Alt.
bool HandleMnemonic(HWND hwnd, Box* box, WPARAM ch) {
  int c = static_cast<int>(ch & 0xFF);
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if (c <= ' ') return false;
  for (const Button& b : box->buttons) {
    if (Mnemonic(b.text) == c) {
      Answer(hwnd, box, b.id);
      return true;
    }
  }
  return false;
}

LRESULT BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetProp(hwnd, kStateProp, static_cast<HANDLE>(cs->lpCreateParams));
  }
  Box* box = BoxOf(hwnd);
  if (!box) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: RemoveProp(hwnd, kStateProp); break;
    case WM_PAINT: Paint(hwnd, box); return 0;
    case WM_KEYDOWN:
      if (HandleKey(hwnd, box, wParam)) return 0;
      break;
    case WM_CHAR:
      // A double-byte character comes as two WM_CHARs; its second byte may
      // look like a letter and must not click a button.
      if (box->trailNext) {
        box->trailNext = false;
      } else if (IsDBCSLeadByte(static_cast<BYTE>(wParam))) {
        box->trailNext = true;
      } else {
        HandleMnemonic(hwnd, box, wParam);
      }
      return 0;
    case WM_SYSCHAR:
      if (HandleMnemonic(hwnd, box, wParam)) return 0;
      break;
    case WM_CLOSE: Answer(hwnd, box, EscapeAnswer(*box)); return 0;
    case WM_COMMAND:
      // A button's id chooses it, as a dialog's button reports itself;
      // automation answers a box this way. TRUE when the box has the button.
      for (const Button& b : box->buttons) {
        if (b.id == static_cast<int>(LOWORD(wParam))) {
          Answer(hwnd, box, b.id);
          return TRUE;
        }
      }
      return FALSE;
    case WM_LBUTTONDOWN: {
      int i = ButtonAt(*box, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (i < 0) return 0;
      box->pressed = i;
      box->pressedInside = true;
      box->focus = i;
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (box->pressed >= 0) {
        bool inside = ButtonAt(*box, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))) ==
                      box->pressed;
        if (inside != box->pressedInside) {
          box->pressedInside = inside;
          InvalidateRect(hwnd, &box->buttons[box->pressed].rect, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (box->pressed < 0) return 0;
      int i = ButtonAt(*box, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      int was = box->pressed;
      box->pressed = -1;
      box->pressedInside = false;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      // Letting go outside the button takes the press back.
      if (i == was) Answer(hwnd, box, box->buttons[i].id);
      return 0;
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool EnsureClass() {
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, kClassName, &wc)) return true;
  wc.lpfnWndProc = BoxProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kClassName;
  return RegisterClass(&wc) != 0;
}

// ---- Layout ---------------------------------------------------------------------

// Places the text and the buttons; returns the client size the box needs.
SIZE Layout(Box* box, const char* caption) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int margin = tm.tmHeight * 3 / 4;
  const int charW = std::max<int>(tm.tmAveCharWidth, 1);
  UINT icon = box->type & MB_ICONMASK;
  bool hasIcon = icon == MB_ICONHAND || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION ||
                 icon == MB_ICONASTERISK;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);

  int textLeft = margin + (hasIcon ? kIconSize + margin : 0);
  int maxTextW = std::max(screenW * 5 / 8 - textLeft - margin, charW * 10);
  UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
  RECT calc{0, 0, maxTextW, 0};
  if (!box->text.empty()) DrawText(dc, box->text.c_str(), -1, &calc, format | DT_CALCRECT);
  int textW = calc.right - calc.left;
  int textH = std::max<int>(calc.bottom - calc.top, tm.tmHeight);

  int buttonH = tm.tmHeight * 3 / 2 + 2;
  int buttonW = charW * 10;
  for (const Button& b : box->buttons) {
    RECT r{0, 0, 0, 0};
    DrawText(dc, b.text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
    buttonW = std::max<int>(buttonW, r.right - r.left + charW * 3);
  }
  int gap = charW * 2;
  int count = static_cast<int>(box->buttons.size());
  int rowW = count * buttonW + (count - 1) * gap;
  int captionW = caption ? LOWORD(GetTextExtent(dc, caption, static_cast<int>(std::strlen(caption)))) : 0;

  int clientW = std::max({textLeft + textW + margin, rowW + 2 * margin, captionW + 3 * margin});
  clientW = std::min(clientW, screenW);
  int contentH = std::max(textH, hasIcon ? kIconSize : 0);
  int textTop = margin + (hasIcon && textH < kIconSize ? (kIconSize - textH) / 2 : 0);
  if (hasIcon) {
    box->textRect = RECT{textLeft, textTop, textLeft + textW, textTop + textH};
    box->textFormat = format;
  } else {
    // Without an icon the text stands centred over the buttons.
    box->textRect = RECT{margin, textTop, clientW - margin, textTop + textH};
    box->textFormat = format | DT_CENTER;
  }
  int buttonsTop = margin + contentH + margin;
  int clientH = buttonsTop + buttonH + margin;
  int roomH = screenH - GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYDLGFRAME);
  if (clientH > roomH) {
    // A text taller than the screen is cut; the buttons stay in view.
    clientH = roomH;
    buttonsTop = clientH - margin - buttonH;
    box->textRect.bottom = std::min<int>(box->textRect.bottom, buttonsTop - margin);
  }
  int x = (clientW - rowW) / 2;
  for (Button& b : box->buttons) {
    b.rect = RECT{x, buttonsTop, x + buttonW, buttonsTop + buttonH};
    x += buttonW + gap;
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  return SIZE{clientW, clientH};
}

// The windows the box disables: the owner's top-level window, or with
// MB_TASKMODAL every top-level window; only those that were enabled.
std::vector<HWND> WindowsToDisable(HWND owner, UINT type) {
  std::vector<HWND> out;
  if (type & MB_TASKMODAL) {
    EnumWindows(
        [](HWND hwnd, LPARAM list) {
          if (IsWindowEnabled(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
  }
  Window* w = Find(owner);
  Window* top = w ? TopLevelOf(w) : nullptr;
  if (top && IsWindowEnabled(top->handle)) out.push_back(top->handle);
  return out;
}

}  // namespace

// Shows the box as a modal window and runs its loop until a button is
// chosen. Returns the button, or the safe answer when the box could not be
// made, was destroyed from outside or the loop met WM_QUIT (posted again).
int MessageBoxWindow(HWND owner, const char* text, const char* caption, UINT type) {
  if (!EnsureClass()) return MessageBoxSafeAnswer(type);
  Window* ownerWindow = Find(owner);
  Window* ownerTop = ownerWindow ? TopLevelOf(ownerWindow) : nullptr;
  if (!ownerTop) owner = nullptr;
  HWND focusBefore = GetFocus();

  Box box;
  box.type = type;
  box.text = text;
  box.buttons = ButtonsFor(type);
  size_t def = (type & MB_DEFMASK) >> 8;
  box.focus = def < box.buttons.size() ? static_cast<int>(def) : 0;
  SIZE client = Layout(&box, caption);

  HWND hwnd = CreateWindowEx(WS_EX_DLGMODALFRAME, kClassName, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                             client.cx, client.cy, ownerTop ? ownerTop->handle : nullptr, nullptr, nullptr, &box);
  if (!hwnd) return MessageBoxSafeAnswer(type);
  // The frame and caption come on top of the client size the layout needs.
  RECT outer, inner;
  GetWindowRect(hwnd, &outer);
  GetClientRect(hwnd, &inner);
  int width = client.cx + (outer.right - outer.left) - inner.right;
  int height = client.cy + (outer.bottom - outer.top) - inner.bottom;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  MoveWindow(hwnd, std::max(0, (screenW - width) / 2), std::max(0, (screenH - height) / 2), width, height, FALSE);

  std::vector<HWND> disabled = WindowsToDisable(owner, type);
  for (HWND d : disabled) EnableWindow(d, FALSE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetFocus(hwnd);
  // Painted before any input is acted on: nobody answers a box unseen.
  UpdateWindow(hwnd);

  bool quit = false;
  WPARAM quitCode = 0;
  while (box.answer == 0 && IsWindow(hwnd)) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  int answer = box.answer != 0 ? box.answer : MessageBoxSafeAnswer(type);

  // The owners come back before the box goes, so activation returns to them.
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  }
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  if (owner && IsWindow(owner)) {
    HWND top = TopLevelOf(Find(owner))->handle;
    SetActiveWindow(top);
    Window* before = Find(focusBefore);
    bool keep = before && IsWithin(before, Find(top)) && IsWindowVisible(focusBefore) &&
                IsWindowEnabled(focusBefore);
    SetFocus(keep ? focusBefore : owner);
  } else if (focusBefore && IsWindow(focusBefore) && IsWindowVisible(focusBefore)) {
    SetFocus(focusBefore);
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return answer;
}

}  // namespace user
