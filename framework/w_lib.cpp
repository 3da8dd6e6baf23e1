// Assertion and message boxes, the message pump, popup tracking, menu
// helpers and small window helpers.
#include "framework/w_lib.h"

#include "framework/w_app.h"
#include "framework/w_win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The identifiers the popup menus of the program carry.
constexpr UINT kFirstPopupCommand = 41188;
constexpr UINT kLastPopupCommand = 41571;

// The zero-size window that receives a tracked popup's command.
class PopupMenuSubWin : public W_Win {
 public:
  PopupMenuSubWin(W_Win* owner, POINT at) : W_Win("CommMenuSubWin", owner, 0) {
    create_.title = "Kovra:PopupMenuWin";
    create_.x = at.x;
    create_.y = at.y;
    create_.right = at.x;
    create_.bottom = at.y;
    create_.classBackground = nullptr;
  }
  BOOL OnCommand(UINT id, UINT, LRESULT*) override {
    if (id < kFirstPopupCommand || id > kLastPopupCommand) return 0;
    chosen = id;
    return 1;
  }
  BOOL OnOtherMessage(MessageRecord& record) override {
    if (record.message != WM_MENUCHAR) return FALSE;
    record.result = MenuCharAnswer(MAKE_HANDLE(HMENU, HIWORD(record.lParam)), static_cast<int>(record.wParam));
    return TRUE;
  }
  UINT chosen = 0;
};

}  // namespace

// OK returns to the caller, which therefore has to cope with the failed condition. Cancel, the
// default button, ends the process at once without running destructors or exit handlers.
void AssertionFailure(const char* expression, const char* source, unsigned line) {
  char text[512];
  std::snprintf(text, sizeof text, "at line %u in file %s: \"%s\"", line, source, expression);
  MessageBeep(0);
  int answer = MessageBox(nullptr, text, "ASSERTION FAILURE",
                          MB_TASKMODAL | MB_ICONHAND | MB_OKCANCEL | MB_DEFBUTTON2);
  if (answer == IDCANCEL) std::_Exit(kAbortExitCode);
}

// Text beyond 511 bytes is cut. The argument list is used up by the call, and ending it remains
// the caller's job.
int ShowFormattedBox(HWND owner, const char* caption, UINT type, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  return MessageBox(owner, text, caption, type);
}

int ShowMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = ShowFormattedBox(nullptr, "Message!", MB_OK, format, args);
  va_end(args);
  return answer;
}

int ShowError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = ShowFormattedBox(nullptr, "Error!", MB_OK | MB_ICONEXCLAMATION, format, args);
  va_end(args);
  return answer;
}

int ShowNote(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = ShowFormattedBox(nullptr, "Error!", MB_OK | MB_ICONINFORMATION, format, args);
  va_end(args);
  return answer;
}

// Works in two passes: first every message waiting for `window` and its children, then pending
// paint messages of any window. With a null window only the second pass runs.
void PumpMessages(W_Win* window) {
  MSG msg;
  HWND hwnd = window ? window->Handle() : nullptr;
  if (hwnd) {
    W_App* app = W_App::Current();
    // The window is checked in each round because handling a message may have destroyed it.
    while (IsWindow(hwnd) && PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE)) {
      // A modeless dialog pumped during a long operation keeps its keyboard
      // interface (Escape is its stop button), as in the message loop.
      if (app && app->OfferToModeless(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Then only paint messages: the first other one stays in the queue for
  // the message loop, so no key or command is lost during a long operation.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_PAINT) {
    // The message was only looked at above; now it is fetched for its own window and as WM_PAINT
    // only. A paint message returns until its window validates the area, so it is the dispatch
    // that brings this loop to its end.
    if (!PeekMessage(&msg, msg.hwnd, WM_PAINT, WM_PAINT, PM_REMOVE)) break;
    DispatchMessage(&msg);
  }
}

// Shows the menu at a screen position and returns the chosen command, or 0 when nothing was chosen
// or the helper window could not be made.
UINT TrackPopupAt(HMENU menu, W_Win* owner, POINT point) {
  if (!menu || !owner || !owner->Handle()) return 0;
  POINT local = point;
  // The helper window is placed in the owner's client coordinates, while TrackPopupMenu takes the
  // original screen point.
  ScreenToClient(owner->Handle(), &local);
  auto* sub = new PopupMenuSubWin(owner, local);
  UINT chosen = 0;
  if (sub->Create()) {
    int version = WindowsVersion();
    // Posted beforehand because TrackPopupMenu returns only after the menu closes; the menu's own
    // message loop picks the key up. The range covers versions 4.00 to 4.99.
    if (version >= 400 && version < 500) PostMessage(sub->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    TrackPopupMenu(menu, TPM_LEFTBUTTON, point.x, point.y, 0, sub->Handle(), nullptr);
    // The choice arrives as a posted WM_COMMAND, so it must be pumped through before `chosen` is
    // read and the window destroyed.
    PumpMessages(sub);
    chosen = sub->chosen;
    sub->Destroy();
  }
  delete sub;
  return chosen;
}

LRESULT MenuCharAnswer(HMENU menu, int c) {
  const int count = GetMenuItemCount(menu);
  auto fold = [](int k) { return k >= 'a' && k <= 'z' ? k - 32 : k; };
  for (int i = 0; i < count; ++i) {
    char text[512];
    if (GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) < 2) continue;
    if (text[0] == '\x1E' && fold(static_cast<unsigned char>(text[1])) == fold(c & 0xFF))
      return MAKELONG(i, MNC_EXECUTE);
  }
  return MAKELONG(0, MNC_IGNORE);
}

// With MF_BITMAP the text argument carries the bitmap handle. The menu does not take ownership, so
// the bitmap must outlive its use there.
BOOL AppendBitmapItem(HMENU menu, UINT id, HBITMAP bitmap) {
  return AppendMenu(menu, MF_BITMAP, id, reinterpret_cast<LPCSTR>(bitmap));
}

BOOL InsertBitmapItem(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap) {
  return InsertMenu(menu, position, flags | MF_BITMAP, id, reinterpret_cast<LPCSTR>(bitmap));
}

// Once attached, the popup is destroyed together with `menu`. Until then it belongs to this
// function, so a failed append destroys it.
HMENU AppendNewPopup(HMENU menu, LPCSTR text) {
  HMENU popup = CreatePopupMenu();
  if (!popup) return nullptr;
  if (!AppendMenu(menu, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(popup)), text)) {
    DestroyMenu(popup);
    return nullptr;
  }
  return popup;
}

HMENU InsertNewPopup(HMENU menu, UINT position, UINT flags, LPCSTR text) {
  HMENU popup = CreatePopupMenu();
  if (!popup) return nullptr;
  // With MF_POPUP the identifier argument carries the popup's handle. `flags` decides whether
  // `position` is a command or an index.
  if (!InsertMenu(menu, position, flags | MF_POPUP, static_cast<UINT>(HANDLE_VALUE(popup)), text)) {
    DestroyMenu(popup);
    return nullptr;
  }
  return popup;
}

BOOL ModifyToBitmap(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap) {
  return ModifyMenu(menu, position, flags | MF_BITMAP, id, reinterpret_cast<LPCSTR>(bitmap));
}

BOOL SetCheckBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  return SetMenuItemBitmaps(menu, position, flags, unchecked, checked);
}

// Returns the item's previous state, or -1 without a menu, which is also what the system returns
// for an unknown item.
int EnableMenuCommand(W_Win* window, UINT id, BOOL enabled) {
  HMENU menu = window && window->Handle() ? GetMenu(window->Handle()) : nullptr;
  if (!menu) return -1;
  return EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

int CheckMenuCommand(W_Win* window, UINT id, UINT state) {
  HMENU menu = window && window->Handle() ? GetMenu(window->Handle()) : nullptr;
  if (!menu) return -1;
  return CheckMenuItem(menu, id, MF_BYCOMMAND | state);
}

// A missing window lifts the confinement.
void ConfineCursor(W_Win* window) {
  if (!window || !window->Handle()) {
    ClipCursor(nullptr);
    return;
  }
  RECT rect;
  GetClientRect(window->Handle(), &rect);
  POINT topLeft{rect.left, rect.top};
  POINT bottomRight{rect.right, rect.bottom};
  // ClipCursor works in screen coordinates, so both corners of the client area are converted
  // first.
  ClientToScreen(window->Handle(), &topLeft);
  ClientToScreen(window->Handle(), &bottomRight);
  RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  ClipCursor(&screen);
}

BOOL CreateCaretFor(W_Win* window, HBITMAP bitmap) {
  if (!window || !window->Handle()) return FALSE;
  // With a bitmap the system takes the caret's size from it and ignores the zeros; without one,
  // zero means the window border's thickness.
  return CreateCaret(window->Handle(), bitmap, 0, 0);
}

// Without a window the whole screen stands in, starting at 0,0.
RECT ClientRect(W_Win* window) {
  RECT rect{0, 0, 0, 0};
  if (window && window->Handle()) {
    GetClientRect(window->Handle(), &rect);
  } else {
    rect.right = GetSystemMetrics(SM_CXSCREEN);
    rect.bottom = GetSystemMetrics(SM_CYSCREEN);
  }
  return rect;
}

// Afterwards width and height are never negative.
void NormalizeRect(RECT* rect) {
  if (rect->left > rect->right) std::swap(rect->left, rect->right);
  if (rect->top > rect->bottom) std::swap(rect->top, rect->bottom);
}

void RegisterPlainClass(const char* name, UINT style) {
  W_App* app = W_App::Current();
  HINSTANCE instance = app ? app->instance : nullptr;
  WNDCLASS existing{};
  if (GetClassInfo(instance, name, &existing)) return;
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

// Needs `left` and `top` set, as the extent is added to them. "Name:\nAge" gives 5 columns and 2
// lines; an empty text gives 0 and 1, and a trailing newline adds a line. Lengths are in bytes, so
// a double-byte character counts as two columns.
void TextExtentInCharacters(RECT* rect, const char* text) {
  int longest = 0;
  int lines = 0;
  const char* line = text;
  for (;;) {
    const char* end = std::strchr(line, '\n');
    int length = static_cast<int>(end ? end - line : std::strlen(line));
    if (length > longest) longest = length;
    ++lines;
    if (!end) break;
    line = end + 1;
  }
  rect->right = rect->left + longest;
  rect->bottom = rect->top + lines;
}

int WindowsVersion() {
  DWORD version = GetVersion();
  // The low byte is the major version and the next one the minor: 3.10 becomes 310 and 4.0 becomes
  // 400.
  return LOBYTE(version) * 100 + HIBYTE(LOWORD(version));
}

// Kind 3 restarts Windows; any other value simply ends the session.
BOOL ExitWindowsWith(int kind) {
  return ExitWindows(kind == 3 ? EW_RESTARTWINDOWS : 0, 0);
}
