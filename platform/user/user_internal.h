// The window system's own state: classes, windows and the tree, shared by
// the files of platform/user. The window system runs on one thread (the
// program's); only posting and the host input hooks come from elsewhere.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "win16/user.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace user {

// A registered window class.
struct Class {
  std::string name;           // as registered; compared ignoring ASCII case
  ATOM atom = 0;              // its number
  UINT style = 0;             // CS_*
  WNDPROC proc = nullptr;     // the class window procedure
  int wndExtra = 0;           // extra bytes each window gets
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;  // a brush, a COLOR_* + 1 value, or null
  LPCSTR menuName = nullptr;    // a MAKEINTRESOURCE number, or points into menuText
  std::string menuText;
  std::vector<BYTE> extra;    // class extra bytes
  int windows = 0;            // windows of this class alive
};

// One window.
struct Window {
  HWND handle = nullptr;
  Class* cls = nullptr;
  WNDPROC proc = nullptr;          // current procedure (GWL_WNDPROC)
  DWORD style = 0, exStyle = 0;
  std::string text;                // cp932
  HINSTANCE instance = nullptr;
  WORD id = 0;                     // child id
  HMENU menu = nullptr;            // top-level menu
  Window* parent = nullptr;        // the desktop for top-level windows
  Window* owner = nullptr;         // top-level windows only
  std::vector<Window*> children;   // z-order, top first
  RECT window{};                   // window rectangle, parent client coordinates
  RECT client{};                   // client rectangle, parent client coordinates
  RECT normal{};                   // the restored window rectangle while min/max
  bool normalValid = false;        // `normal` holds the restored rectangle
  std::vector<BYTE> extra;         // window extra bytes
  std::vector<std::pair<std::string, HANDLE>> props;
  gdi::RectSet update;             // update region, client coordinates
  bool erase = false;              // erase the background when painting starts
  bool ncDirty = false;            // a child's frame or scroll-bar area needs WM_NCPAINT
  bool destroying = false;         // DestroyWindow has started on it
  bool created = false;            // WM_NCCREATE accepted it
  bool hasSurface = false;         // a top-level window with a framebuffer
};

// The window behind a handle, or null (also for a destroyed one).
Window* Find(HWND hwnd);
// The desktop window.
Window* Desktop();
// True for a window whose parent is the desktop.
inline bool IsTopLevel(const Window* w) { return w->parent && !w->parent->parent; }
// The top-level window above `w` (itself when it is one; null for the desktop).
Window* TopLevelOf(Window* w);
// True when `w` and all its ancestors have WS_VISIBLE.
bool Visible(const Window* w);
// True when `w` is `ancestor` or lies below it.
bool IsWithin(const Window* w, const Window* ancestor);
// The screen position of `w`'s client origin and window origin.
POINT ClientScreenOrigin(const Window* w);
POINT WindowScreenOrigin(const Window* w);
// The deepest visible, enabled child of `w` under screen point `point`
// (`w` itself when no child is there).
Window* DeepestChildAt(Window* w, POINT point);
// WindowFromPoint among this process's windows only: where its own mouse
// input goes.
HWND LocalWindowFromPoint(POINT point);

// Another desktop program's window that takes dropped files
// (foreign_window.cpp): the one under `point` (null when none), named by a
// handle of its own; what the calls on that handle answer.
HWND ForeignWindowAt(POINT point);
bool IsForeignWindow(HWND hwnd);
LONG_PTR ForeignWindowLong(int index);
LRESULT SendToForeign(UINT message);
BOOL PostToForeign(UINT message, WPARAM wParam);
// Every window handle below `w` (depth first, z-order), for walking while
// procedures may destroy windows.
std::vector<HWND> Descendants(const Window* w);

// Puts `w` at the top of its siblings; a top-level window's owned windows
// stay above it.
void RaiseToTop(Window* w);
// Sends a message to a window procedure; 0 for a bad window.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a message to every top-level window.
void BroadcastTopLevel(UINT message, WPARAM wParam, LPARAM lParam);

// Recomputes `w`'s client rectangle from its window rectangle and style.
void CalcClient(const Window* w, const RECT& window, RECT* client);

// ---- Hooks between the files ---------------------------------------------

// Placement: the rectangle of a minimized window at the bottom of the screen.
RECT IconRect(Window* w);
// Placement: DefWindowProc's WM_WINDOWPOSCHANGING — a sizeable top-level
// window is asked for its limits (WM_GETMINMAXINFO) and a new restored size
// is kept within its tracking limits.
void DefaultPosChanging(HWND hwnd, WINDOWPOS* pos);
// Placement: DefWindowProc's WM_WINDOWPOSCHANGED — WM_MOVE unless
// SWP_NOMOVE, then WM_SIZE unless SWP_NOSIZE, from the client rectangle.
void DefaultPosChanged(HWND hwnd, const WINDOWPOS* pos);
// Focus: a window is going away (or being hidden or disabled); move focus,
// activation and capture off it.
void ForgetFocus(Window* w, bool destroying);
// Timers: drop every timer of a window.
void KillWindowTimers(HWND hwnd);
// Paint: the pixels of `w`'s framebuffer and where `w`'s client (or whole
// window) origin lies in it. False when `w` has no visible framebuffer.
bool SurfaceOf(Window* w, bool wholeWindow, gdi::Surface* surface, POINT* origin);
// Paint: the part of the framebuffer `w` may draw on, in framebuffer pixels.
gdi::RectSet VisibleRegion(Window* w, bool wholeWindow);
// Paint: the framebuffer of top-level window `top` was resized (or, with
// `gone`, dropped); contexts still open on it follow.
void SurfaceChanged(Window* top, bool gone);
// Paint: shows a changed rectangle (client coordinates) of `w`.
void PresentClient(Window* w, const RECT& rect);
// Paint: accumulates `region` (client coordinates) into `w`'s update region
// and, without WS_CLIPCHILDREN, its children's.
void Invalidate(Window* w, const gdi::RectSet& region, bool erase);
// Paint: marks a child's non-client area (border, scroll bars) for painting.
void InvalidateFrame(Window* w);
// Paint: the first window waiting to be painted within `filter` (null: any).
Window* NextToPaint(Window* filter);
// Paint: the window a context from BeginPaint, GetDC or GetWindowDC draws on
// (null for any other context).
HWND WindowOfDc(HDC hdc);
// Paint: calls `observer` each time BeginPaint starts on a window (null for
// none); automation keeps each window's painted text from it.
void SetPaintObserver(void (*observer)(HWND hwnd));
// Queue: forget every message for `hwnd` (it is being destroyed).
void DropMessages(HWND hwnd);
// Queue: wipes all queued state.
void ResetQueue();
// Input: wipes key and mouse state.
void ResetInput();
// Input: turns the host's waiting input events into queued messages.
void PumpInput();
// Input: a key or mouse message is being retrieved; updates the key state
// seen by GetKeyState.
void NoteRetrieved(const MSG& msg);
// Input: the WM_CHAR or WM_SYSCHAR a key-down message makes, 0 for none.
int CharForKey(const MSG& msg);
// Queue: puts a message at the front of the queue (TranslateMessage).
void PostFront(const MSG& msg);
// Timers: the next timer message waiting for `filter` (null: any); with
// `remove` the timer starts counting again. False when none is due.
bool NextTimer(Window* filter, bool remove, MSG* msg);
// Timers: milliseconds until the next timer is due (-1: none).
int MsUntilNextTimer();
// Mounts: the descriptor of the host's mount table that a wait watches for
// changes (POLLPRI), -1 when the drive map does not follow the mounts.
int MountTableDescriptor();
// Mounts: the table changed; the drive map follows and every top-level
// window of the process is told with WM_DEVICECHANGE.
void FollowMountTable();
// Timers, focus, caret, cursor: wipe their state.
void ResetTimers();
void ResetFocus();
void ResetCaret();
void ResetCursor();
void ResetClasses();
void ResetSysColors();
// Caret: its window is being destroyed.
void CaretWindowGone(HWND hwnd);
// Caret: hide around painting of `w`, show again after.
void CaretPaintBegin(Window* w);
void CaretPaintEnd(Window* w);
// The desktop and the handle space: wipe all windows (HostResetWindowSystem).
void DestroyAllWindows();

// The end of the session by signal (session_signals.cpp): SIGTERM and SIGHUP,
// while they keep their default action, are taken over at the first window or
// message retrieval; the wait polls the descriptor, and the retrieval then runs the
// end: the query, the end and a close posted to every top-level window.
void WatchEndOfSession();
int EndOfSessionDescriptor();
void EndSessionIfSignalled();

// Class lookup by name (ASCII case ignored).
Class* FindClass(LPCSTR name);
// Registers the system's control classes (BUTTON, EDIT, STATIC, LISTBOX,
// COMBOBOX, SCROLLBAR) once, before the first window is made.
void EnsureSystemClasses();
// Forgets that they were registered (the classes themselves go with ResetClasses).
void ResetSystemClasses();

// Converts between gdi rectangles and RECTs.
inline gdi::Rect ToGdi(const RECT& r) { return gdi::Rect{r.left, r.top, r.right, r.bottom}; }
inline RECT ToRect(const gdi::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
// Signed 16-bit halves of a point packed into lParam.
inline LPARAM PackPoint(int x, int y) { return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace user
