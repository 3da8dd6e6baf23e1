// The window base class: creation from the template, attaching and
// detaching, and the dispatch of messages to the handlers.
#include "framework/w_win.h"

#include "framework/w_app.h"
#include "framework/w_lib.h"

#include <cstdint>

// One record for the whole process: each successful Attach refills it, so it describes the font of
// the window attached last.
TEXTMETRIC frameworkTextMetrics;

namespace {

const char kSource[] = "W_WIN.CPP";

// The object whose destructor ran last, and whether it was deletable: the
// delete operator checks it once the object is gone.
const void* destroyedObject = nullptr;
int destroyedDeletable = 0;

// A width or height of the template as the 16-bit window system computes it:
// CW_USEDEFAULT for x with right 0 gives CW_USEDEFAULT again.
int TemplateExtent(int from, int to) {
  // The difference is cut to 16 bits: 10 to 110 stays 100, while a difference of 32768 wraps to
  // -32768, the value tested below.
  int16_t extent = static_cast<int16_t>(to - from);
  return extent == INT16_MIN ? CW_USEDEFAULT : extent;
}

POINT PointOf(LPARAM lParam) {
  // Each half is sign-extended, so 0xFFFF becomes -1; positions left of or above the origin stay
  // negative.
  return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

}  // namespace

W_Win::W_Win(const char* className, W_Win* parent, UINT id) {
  // Set only when the block reported by TakeLastObjectBlock is this very object. operator delete
  // refuses to free an object where it is 0.
  deletable_ = TakeLastObjectBlock() == this ? 1 : 0;
  create_.className = className;
  create_.classCursor = LoadCursor(nullptr, IDC_ARROW);
  // Windows takes a system colour number plus one in place of a brush handle; the one keeps colour
  // 0 apart from a null brush.
  create_.classBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  create_.parent = parent;
  create_.style = parent ? (WS_CHILD | WS_VISIBLE) : 0;
  create_.id = id;
}

W_Win::~W_Win() {
  // The window gets its old procedure back and leaves the registry, so no later message reaches
  // the dead object. The window itself is not destroyed here.
  Detach();
  destroyedObject = this;
  destroyedDeletable = deletable_;
}

void* W_Win::operator new(size_t size) {
  void* block = AllocObject(size);
  // Throwing is required: a plain operator new must not return null, as the constructor would then
  // run on it.
  if (!block) throw std::bad_alloc();
  return block;
}

void W_Win::operator delete(void* block) {
  // The object is already destroyed, so its own deletable_ can no longer be read; the copy left by
  // the destructor is used. A refused block is not freed.
  if (block && block == destroyedObject && !destroyedDeletable) {
    AssertionFailure("((W_Win*)ptr)->deletable", kSource, __LINE__);
    return;
  }
  FreeObject(block);
}

BOOL W_Win::Create() {
  if (!create_.className) {
    AssertionFailure("classnm", kSource, __LINE__);
    return FALSE;
  }
  W_App* app = W_App::Current();
  HINSTANCE instance = app ? app->instance : nullptr;
  WNDCLASS wc;
  // A class that already exists, such as "Button", is used as it stands, and the template's class
  // fields are ignored.
  if (!GetClassInfo(instance, create_.className, &wc)) {
    wc = WNDCLASS{};
    wc.style = create_.classStyle;
    wc.lpfnWndProc = create_.classProc;
    wc.hInstance = instance;
    wc.hIcon = create_.classIcon;
    wc.hCursor = create_.classCursor;
    wc.hbrBackground = create_.classBackground;
    wc.lpszMenuName = create_.menuName;
    wc.lpszClassName = create_.className;
    if (!RegisterClass(&wc)) return FALSE;
  }
  // Messages sent during creation go to the class's own procedure, since Attach comes afterwards.
  // A parent must already have its window because its handle is read here. For a child the menu
  // argument carries the control identifier; for a top-level window 0 selects the class menu.
  HWND hwnd = CreateWindowEx(create_.exStyle, create_.className, create_.title, create_.style, create_.x,
                             create_.y, TemplateExtent(create_.x, create_.right),
                             TemplateExtent(create_.y, create_.bottom),
                             create_.parent ? create_.parent->Handle() : nullptr,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(create_.id)), instance,
                             create_.param);
  if (!hwnd) return FALSE;
  return Attach(hwnd);
}

void W_Win::Destroy() {
  // hwnd_ is not cleared here: W_WNDPROC calls Detach after WM_NCDESTROY. The object survives its
  // window.
  if (hwnd_) DestroyWindow(hwnd_);
}

BOOL W_Win::Attach(HWND newhwnd) {
  // An object holds one window at a time and must be detached before it takes another.
  if (hwnd_ != nullptr) {
    AssertionFailure("hwnd==NULL", kSource, __LINE__);
    return FALSE;
  }
  if (!::IsWindow(newhwnd)) {
    AssertionFailure("::IsWindow(newhwnd)", kSource, __LINE__);
    return FALSE;
  }
  hwnd_ = newhwnd;
  // Registration comes before the procedure is replaced, because W_WNDPROC looks the object up for
  // every message. A handle already listed is refused, and the object is left detached.
  if (!RegistryAdd(this, newhwnd)) {
    AssertionFailure("setprop", kSource, __LINE__);
    hwnd_ = nullptr;
    return FALSE;
  }
  // Saved before it is overwritten: Dispatch passes unhandled messages to it and Detach puts it
  // back.
  previousProc_ = reinterpret_cast<WNDPROC>(GetWindowLong(newhwnd, GWL_WNDPROC));
  SetWindowLong(newhwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&W_WNDPROC));
  if (HDC dc = GetDC(newhwnd)) {
    GetTextMetrics(dc, &frameworkTextMetrics);
    ReleaseDC(newhwnd, dc);
  }
  return TRUE;
}

void W_Win::Detach() {
  // Makes a second call harmless, as when the destructor runs after the window has already gone.
  if (!hwnd_) return;
  // Restored before the registry entry goes; otherwise a message in between would find W_WNDPROC
  // without an object and raise an assertion.
  if (IsWindow(hwnd_)) SetWindowLong(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
  if (FindWin(hwnd_) != this) AssertionFailure("GetWin(hwnd)==this", "W_WIN.H", __LINE__);
  RegistryRemove(hwnd_);
  hwnd_ = nullptr;
}

LRESULT W_Win::Dispatch(MessageRecord& r) {
  switch (r.message) {
    // These two queries return their answer directly and skip the previous procedure, since a zero
    // here is a refusal. OnQueryEndSession is asked only once CanClose has agreed.
    case WM_QUERYENDSESSION: return CanClose() && OnQueryEndSession() ? 1 : 0;
    case WM_QUERYOPEN: return OnQueryOpen();
    default: break;
  }
  // Copied first because a handler may destroy the window, and Detach then clears hwnd_, or even
  // delete the object. After the handler returns, only these locals and the record are used.
  HWND hwnd = hwnd_;
  WNDPROC previous = previousProc_;
  if (DispatchCommon(r)) return r.result;
  return CallWindowProc(previous ? previous : DefWindowProc, hwnd, r.message, r.wParam, r.lParam);
}

BOOL W_Win::DispatchCommon(MessageRecord& r) {
  switch (r.message) {
    case WM_DESTROY: return OnDestroy();
    case WM_MOVE: return OnMove(PointOf(r.lParam).x, PointOf(r.lParam).y);
    case WM_SIZE: {
      RECT client{0, 0, 0, 0};
      if (hwnd_) GetClientRect(hwnd_, &client);
      // The size comes from the message: 640 by 480 gives 0, 0, 640, 480. The words are taken
      // unsigned, unlike positions.
      RECT rect{client.left, client.top, client.left + LOWORD(r.lParam), client.top + HIWORD(r.lParam)};
      return OnSize(rect, static_cast<UINT>(r.wParam));
    }
    case WM_ACTIVATE: return OnActivate(static_cast<UINT>(r.wParam), HIWORD(r.lParam));
    // FindWin rather than GetWin: the other window may have no object, and the handler then gets
    // null without an assertion.
    case WM_SETFOCUS: return OnSetFocus(FindWin(reinterpret_cast<HWND>(r.wParam)));
    case WM_KILLFOCUS: return OnKillFocus(FindWin(reinterpret_cast<HWND>(r.wParam)));
    case WM_ENABLE: return OnEnable(static_cast<BOOL>(r.wParam));
    case WM_PAINT: return OnPaint();
    case WM_CLOSE: return OnClose();
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(r.lParam));
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR: return OnKey(r);
    case WM_SYSKEYDOWN:
    // A system key that OnSysKey declines gets a second chance in OnOtherMessage.
    case WM_SYSKEYUP: return OnSysKey(r) ? TRUE : OnOtherMessage(r);
    case WM_COMMAND:
      // The answer is 1 unless the handler changes it through the pointer, and it counts only if
      // the handler returns non-zero.
      r.result = 1;
      return OnCommand(static_cast<UINT>(r.wParam), HIWORD(r.lParam), &r.result);
    case WM_SYSCOMMAND:
      r.result = 1;
      // System commands share OnCommand, with 0 as the notification code.
      return OnCommand(static_cast<UINT>(r.wParam), 0, &r.result);
    case WM_TIMER: return OnTimer(static_cast<UINT>(r.wParam));
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND bar = reinterpret_cast<HWND>(static_cast<uintptr_t>(HIWORD(r.lParam)));
      // A scroll bar control is named by its own identifier; the window's built-in bars have no
      // handle and get -2 for horizontal and -1 for vertical.
      int id = bar ? GetDlgCtrlID(bar) : (r.message == WM_HSCROLL ? -2 : -1);
      return OnScroll(static_cast<UINT>(r.wParam), id, static_cast<int16_t>(LOWORD(r.lParam)));
    }
    case WM_INITMENU: return OnInitMenu(reinterpret_cast<HMENU>(r.wParam));
    case WM_MENUSELECT: return OnMenuSelect(static_cast<UINT>(r.wParam), LOWORD(r.lParam));
    default: break;
  }
  if (r.message >= WM_MOUSEMOVE && r.message <= WM_MBUTTONDBLCLK) {
    return OnMouse(r.message, PointOf(r.lParam), static_cast<UINT>(r.wParam));
  }
  // Messages without a handler of their own, such as WM_DRAWITEM, end up here.
  return OnOtherMessage(r);
}

// In these defaults 0 means not handled, so Dispatch passes the message on to the previous
// procedure.
BOOL W_Win::OnDestroy() { return 0; }
// A window that keeps a list of owner-drawn items must override this; on others the call is an
// assertion.
void W_Win::AddOwnerDrawItem(W_OwnerDrawItem*) { AssertionFailure("FALSE", kSource, __LINE__); }
BOOL W_Win::OnActivate(UINT, BOOL) { return 0; }
BOOL W_Win::OnClose() { return 0; }
BOOL W_Win::OnCommand(UINT, UINT, LRESULT*) { return 0; }
BOOL W_Win::OnEnable(BOOL) { return 0; }
BOOL W_Win::OnGetMinMaxInfo(MINMAXINFO*) { return 0; }
BOOL W_Win::OnSetFocus(W_Win*) { return 0; }
BOOL W_Win::OnKey(MessageRecord&) { return 0; }
BOOL W_Win::OnSysKey(MessageRecord&) { return 0; }
BOOL W_Win::OnKillFocus(W_Win*) { return 0; }
BOOL W_Win::OnInitMenu(HMENU) { return 0; }
BOOL W_Win::OnMenuSelect(UINT, UINT) { return 0; }
BOOL W_Win::OnMouse(UINT, POINT, UINT) { return 0; }
BOOL W_Win::OnMove(int, int) { return 0; }
BOOL W_Win::OnPaint() { return 0; }
// For this and the two queries below, non-zero is consent, so a plain window never blocks closing,
// ending the session or being restored.
BOOL W_Win::CanClose() { return 1; }
BOOL W_Win::OnQueryEndSession() { return 1; }
BOOL W_Win::OnQueryOpen() { return 1; }
BOOL W_Win::OnScroll(UINT, int, int) { return 0; }
BOOL W_Win::OnSize(const RECT&, UINT) { return 0; }
BOOL W_Win::OnTimer(UINT) { return 0; }
BOOL W_Win::OnOtherMessage(MessageRecord&) { return 0; }

int W_Win::ShowMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The box is owned by this window; before Attach the handle is null and the box has no owner.
  int answer = ShowFormattedBox(hwnd_, "Message!", MB_OK, format, args);
  va_end(args);
  return answer;
}

int W_Win::ShowError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = ShowFormattedBox(hwnd_, "Error!", MB_OK | MB_ICONEXCLAMATION, format, args);
  va_end(args);
  return answer;
}

int W_Win::ShowInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = ShowFormattedBox(hwnd_, "Information!", MB_OK | MB_ICONINFORMATION, format, args);
  va_end(args);
  return answer;
}
