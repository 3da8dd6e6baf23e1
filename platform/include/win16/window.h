// Windows, classes, the message queue, painting, focus, timers, placement and
// enumeration: the window half of USER. Included by win16/user.h.
#pragma once

#include "win16/messages.h"
#include "win16/styles.h"
#include "win16/types.h"

#pragma GCC visibility push(default)

typedef WORD ATOM;
// A window's long values (GetWindowLong and the like) are pointer-sized, as
// LPARAM is, so a window procedure fits in GWL_WNDPROC on a 64-bit host.
typedef intptr_t LONG_PTR;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

// ---- Classes ---------------------------------------------------------------

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;

// Registers a window class; the name is compared ignoring ASCII case.
// Returns its atom, or 0 when the name is taken or the class is bad.
ATOM RegisterClass(const WNDCLASS* wc);
// Removes a class no window uses. Returns FALSE when it is unknown or in use.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// Fills `wc` with a registered class (lpszClassName is the name passed in).
// Returns FALSE when no such class exists.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);

#define GCL_MENUNAME (-8)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCW_STYLE (-26)
#define GCW_ATOM (-32)

// A class value of `hwnd`'s class (GCW_* or GCL_*, or a byte offset into the
// class extra bytes); 0 for a bad window or offset.
WORD GetClassWord(HWND hwnd, int index);
LONG_PTR GetClassLong(HWND hwnd, int index);
// Sets a class value and returns the previous one (0 on a bad index).
WORD SetClassWord(HWND hwnd, int index, WORD value);
LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value);
// Copies the class name of `hwnd` (at most size - 1 bytes plus NUL); returns
// the bytes copied, 0 for a bad window.
int GetClassName(HWND hwnd, LPSTR buffer, int size);

// ---- Creation and destruction ----------------------------------------------

#define CW_USEDEFAULT ((int)0x8000)

// What WM_NCCREATE and WM_CREATE receive through lParam.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// Creates a window: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_SIZE and
// WM_MOVE, WM_PARENTNOTIFY for a child, and for WS_VISIBLE the showing (and,
// for a top-level window, its activation). `menu` is a child's id. Returns the
// window, or null when the class is unknown, the parent bad, or WM_NCCREATE or
// WM_CREATE refused it.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// CreateWindowEx without extended styles.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys a window, its owned windows and its children (WM_DESTROY to the
// window before its children, WM_NCDESTROY after them). Returns FALSE for a
// bad window.
BOOL DestroyWindow(HWND hwnd);
// True while `hwnd` names a window (destroyed windows answer FALSE at once).
BOOL IsWindow(HWND hwnd);
// The desktop window: the screen, parent of every top-level window.
HWND GetDesktopWindow();

// ---- The window tree --------------------------------------------------------

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// A child's parent, or a top-level window's owner; null when there is none
// (another process's window: as its process answers within the send bound).
HWND GetParent(HWND hwnd);
// Moves `child` under `parent` (null: the desktop); returns the old parent.
HWND SetParent(HWND child, HWND parent);
// A window related to `hwnd` by a GW_* relation (siblings in z-order, top
// first); null when there is none. Of another process's window its process
// answers (its children, and its siblings there).
HWND GetWindow(HWND hwnd, UINT relation);
// The top child of `hwnd` (null: the top-level window at the top).
HWND GetTopWindow(HWND hwnd);
// The next or previous sibling (GW_HWNDNEXT or GW_HWNDPREV).
HWND GetNextWindow(HWND hwnd, UINT relation);
// True when `child` is a descendant of `parent`.
BOOL IsChild(HWND parent, HWND child);
// A child window's id; 0 for a top-level or bad window.
int GetDlgCtrlID(HWND hwnd);
// The child of `dialog` with id `id`, or null.
HWND GetDlgItem(HWND dialog, int id);

// ---- Long values, properties, text ---------------------------------------

#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// A window value (GWL_*/GWW_*, or a byte offset into the window's extra
// bytes: four bytes for a long, two for a word). Returns 0 for a bad window
// or an offset outside the extra bytes. Of another process's window only the
// style, the extended style, the id and the parent, as its process answers
// within the send bound (0 when it did not).
LONG_PTR GetWindowLong(HWND hwnd, int index);
WORD GetWindowWord(HWND hwnd, int index);
// Sets a window value; returns the previous one (0 on a bad index).
// GWL_WNDPROC subclasses the window; GWL_STYLE changes only the style bits.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
// Calls window procedure `proc` with a message; returns its answer.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A property name given as an atom number.
#define MAKEINTATOM(i) ((LPCSTR)(uintptr_t)(WORD)(i))
// Attaches `data` to `hwnd` under `name` (ASCII case ignored); FALSE for a bad
// window.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
// The data under `name`, or null.
HANDLE GetProp(HWND hwnd, LPCSTR name);
// Removes the property and returns its data, or null when there was none.
HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// Sets the window text (cp932) through WM_SETTEXT; FALSE for a bad window.
BOOL SetWindowText(HWND hwnd, LPCSTR text);
// Copies the window text through WM_GETTEXT: at most size - 1 bytes (never
// half a double-byte character) plus NUL. Returns the bytes copied.
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
// The length of the window text in bytes.
int GetWindowTextLength(HWND hwnd);

// ---- State ------------------------------------------------------------------

// True when the window and all its parents have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
// True when the window is not disabled.
BOOL IsWindowEnabled(HWND hwnd);
// Enables or disables input to a window (WM_ENABLE on a change). Returns
// TRUE when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// True for a minimized (iconic) window.
BOOL IsIconic(HWND hwnd);
// True for a maximized (zoomed) window.
BOOL IsZoomed(HWND hwnd);

// ---- Messages and the queue -----------------------------------------------

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// Sends a message straight to the window procedure and returns its answer
// (0 for a bad window). HWND_BROADCAST sends to every top-level window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
#define HWND_BROADCAST ((HWND)(uintptr_t)0xFFFF)
// Puts a message at the end of the queue for `hwnd` (null: the thread).
// Posting to one window or the thread is safe from any thread; broadcasting
// only from the window thread. Returns FALSE for a bad window.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Makes GetMessage return 0 with `exitCode` in wParam once no posted or
// input message waits.
void PostQuitMessage(int exitCode);
// Waits for and removes the next message for `hwnd` (and its children; null:
// every window and the thread) in the range first..last (0, 0: every
// message). Returns 0 for WM_QUIT, else nonzero.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Like GetMessage without waiting: TRUE when a message was found (removed
// with PM_REMOVE), FALSE when none waits.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
// Sleeps until a message is waiting. Returns TRUE.
BOOL WaitMessage();
// Makes WM_CHAR/WM_SYSCHAR from a key-down message and queues it next.
// Returns TRUE for key messages.
BOOL TranslateMessage(const MSG* msg);
// Hands a retrieved message to its window procedure (WM_TIMER with a timer
// procedure goes to the procedure). Returns the procedure's answer.
LRESULT DispatchMessage(const MSG* msg);
// The time (GetTickCount) and cursor position of the last message retrieved.
LONG GetMessageTime();
DWORD GetMessagePos();
// True while handling a message sent by another process; within one
// process sending is a call, so this is FALSE.
BOOL InSendMessage();
// The default processing of every message.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Painting ---------------------------------------------------------------

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// Adds a client rectangle (null: the whole client area) to the update
// region, and to the children's unless the window has WS_CLIPCHILDREN.
// With `erase` the background is erased when painting starts.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Adds a region to the update region, like InvalidateRect.
void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Removes a client rectangle (null: everything) from the update region.
void ValidateRect(HWND hwnd, const RECT* rect);
// Removes a region from the update region.
void ValidateRgn(HWND hwnd, HRGN rgn);
// The smallest rectangle around the update region (erasing first when asked
// and due). Returns TRUE when the region is not empty.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window (or a child) has something to paint.
void UpdateWindow(HWND hwnd);
// Starts painting: validates the update region, erases when due, and gives
// a context clipped to the update region. Returns the context.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
// Ends painting started by BeginPaint and shows the result.
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A context on the client area (null: the screen). Release it with ReleaseDC.
HDC GetDC(HWND hwnd);
// A context on the whole window, frame included.
HDC GetWindowDC(HWND hwnd);
// Releases a context from GetDC or GetWindowDC; returns 1, or 0 when unknown.
int ReleaseDC(HWND hwnd, HDC hdc);
// Moves the client contents (or `scroll` of them, kept within `clip`) by
// (dx, dy) and invalidates the uncovered strip.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// ---- Focus, activation, capture -------------------------------------------

// Gives the keyboard focus to `hwnd` (null: nobody), activating its top-level
// window first. WM_KILLFOCUS and WM_SETFOCUS name the other window. Returns
// the previous focus window.
HWND SetFocus(HWND hwnd);
// The window with the keyboard focus, or null.
HWND GetFocus();
// Activates a top-level window (WM_NCACTIVATE and WM_ACTIVATE to both sides).
// Returns the previously active window.
HWND SetActiveWindow(HWND hwnd);
// The active top-level window, or null.
HWND GetActiveWindow();
// Sends every mouse message to `hwnd` in its client coordinates; returns the
// previous capture window.
HWND SetCapture(HWND hwnd);
// Ends the mouse capture.
void ReleaseCapture();
// The capture window, or null.
HWND GetCapture();

// ---- Timers -----------------------------------------------------------------

// Starts (or restarts) timer `id` of `hwnd`, due every `elapse` ms; without a
// window the id is chosen. WM_TIMER is low priority and never piles up.
// Returns the id, 0 on failure.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
// Stops a timer; FALSE when there was none.
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Placement --------------------------------------------------------------

#define HWND_TOP ((HWND)(uintptr_t)0)
#define HWND_BOTTOM ((HWND)(uintptr_t)1)
#define HWND_TOPMOST ((HWND)(intptr_t)-1)
#define HWND_NOTOPMOST ((HWND)(intptr_t)-2)

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

// A change of a window's place: WM_WINDOWPOSCHANGING carries the one about to
// be made (the window may alter x, y, cx, cy and flags), WM_WINDOWPOSCHANGED
// the one made (SWP_NOMOVE and SWP_NOSIZE set when the client area did not
// move or change size; its default sends WM_MOVE and WM_SIZE otherwise).
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

// What WM_GETMINMAXINFO asks a window to adjust before it is maximized:
// the maximized size and position (window rectangle, frame included).
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// Shows, hides, minimizes, maximizes or restores a window (SW_*). Returns
// TRUE when it was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Moves and sizes a window: WM_WINDOWPOSCHANGING, then WM_WINDOWPOSCHANGED (and
// through its default WM_MOVE and WM_SIZE) before it returns. FALSE for a bad window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Changes position, size, z-order and visibility by the SWP_* flags, between
// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED (ShowWindow changes a
// window's place the same way, after WM_SHOWWINDOW).
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
// Puts a window at the top of its siblings (activating a top-level one).
BOOL BringWindowToTop(HWND hwnd);
// Restores a minimized window after WM_QUERYOPEN agrees. Returns TRUE when
// it is no longer minimized.
BOOL OpenIcon(HWND hwnd);
// Minimizes a window (not a close). Returns FALSE for a bad window.
BOOL CloseWindow(HWND hwnd);
// The window rectangle, frame included, in screen coordinates.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// The client rectangle: (0, 0) to the client size. Of another process's
// window its process answers (FALSE when it did not within the send bound).
BOOL GetClientRect(HWND hwnd, RECT* rect);
// Converts a point between client and screen coordinates (of another
// process's window as its process answers; unchanged when it did not).
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);
// The visible, enabled window under a screen point, or null: on the whole
// desktop, the topmost top-level window of any process there and then its
// deepest child. On a display shared with other programs, a window of
// another program that takes dropped files (XDND on X) comes first when it
// is on top there; it is named by a handle of its own that takes files
// (WS_EX_ACCEPTFILES), answers WM_NCHITTEST with HTCLIENT and takes a
// posted WM_DROPFILES as a drop of the block's files.
HWND WindowFromPoint(POINT point);
// The child of `parent` containing a client point (hidden and disabled ones
// included), `parent` itself when no child does, null outside it.
HWND ChildWindowFromPoint(HWND parent, POINT point);

// ---- Ending the session ----------------------------------------------------

#define EW_RESTARTWINDOWS 0x42
#define EW_REBOOTSYSTEM 0x43

// Asks every top-level window with WM_QUERYENDSESSION whether the session may
// end, then tells each the outcome with WM_ENDSESSION. Returns TRUE when all
// agreed. The host's own session is never ended (nor the machine restarted):
// on TRUE the caller closes its windows itself.
BOOL ExitWindows(DWORD returnCode, UINT reserved);

// ---- Enumeration and lookup -----------------------------------------------

// Calls `proc` for every top-level window, top to bottom, hidden ones
// included, until it answers FALSE. Returns TRUE.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
// Calls `proc` for every descendant of `parent`, depth first.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// The first top-level window with that class name and title (null matches
// any). Returns it, or null.
HWND FindWindow(LPCSTR className, LPCSTR windowName);

#pragma GCC visibility pop
