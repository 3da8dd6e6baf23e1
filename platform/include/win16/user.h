// USER services: message boxes, show commands, system colours, and (through
// the headers it includes) windows, messages and the queue.
#pragma once

#include "win16/accelerators.h"
#include "win16/clipboard.h"
#include "win16/icons.h"
#include "win16/keys.h"
#include "win16/menu.h"
#include "win16/messages.h"
#include "win16/resources.h"
#include "win16/styles.h"
#include "win16/types.h"
#include "win16/window.h"

#pragma GCC visibility push(default)

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Shows a message box and returns the button chosen (IDOK ... IDNO). A null
// caption shows the system's default title "Error".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// ---- System colours --------------------------------------------------------

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_ENDCOLORS COLOR_BTNHIGHLIGHT

// The colour of display element `index` (COLOR_*); 0 for an unknown index.
DWORD GetSysColor(int index);

// Sets `count` display elements to new colours and sends WM_SYSCOLORCHANGE
// to every top-level window. Returns FALSE when an index is out of range
// (nothing is changed then).
BOOL SetSysColors(int count, const int* indices, const COLORREF* colors);

// ---- Keyboard -------------------------------------------------------------

// The state of a virtual key as of the last key message retrieved: negative
// (bit 15) while down, bit 0 toggled (Caps Lock and the like).
int GetKeyState(int vk);
// The state of a virtual key right now, before queued messages are handled.
int GetAsyncKeyState(int vk);

// ---- Cursors, icons, the caret ------------------------------------------

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// A standard cursor (module null and an IDC_* name), else the CURSOR
// resource `name` of `module` (null: the program's). Returns the cursor
// (the same handle each time), or null when there is none.
HCURSOR LoadCursor(HINSTANCE module, LPCSTR name);
// A system icon (module null and an IDI_* name), else the ICON resource
// `name` of `module` (null: the program's), else the system icon of that
// number. Returns the icon (the same handle each time), or null.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
// Makes `cursor` the mouse cursor (null: none); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
// The current mouse cursor.
HCURSOR GetCursor();
// Adds one to (TRUE) or takes one from (FALSE) the cursor's show count; the
// cursor shows while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);
// The cursor position in screen coordinates.
void GetCursorPos(POINT* point);
// Moves the cursor to a screen point (kept inside the ClipCursor rectangle).
void SetCursorPos(int x, int y);
// Confines the cursor to a screen rectangle (null: the whole screen).
void ClipCursor(const RECT* rect);
// The rectangle the cursor is confined to (the screen when not confined).
void GetClipCursor(RECT* rect);

// Gives `hwnd` a caret of `width` x `height` pixels (0: the system's size;
// a bitmap is drawn as a solid block here), hidden until ShowCaret.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
// Removes the caret.
BOOL DestroyCaret();
// Moves the caret (client coordinates of its window).
BOOL SetCaretPos(int x, int y);
// The caret position.
void GetCaretPos(POINT* point);
// Shows or hides the caret (hides nest); FALSE when `hwnd` does not own it.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// The caret blink time in ms, and setting it.
UINT GetCaretBlinkTime();
void SetCaretBlinkTime(UINT ms);

// ---- System metrics, sounds -------------------------------------------------

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
#define SM_CMETRICS 43

// A system metric (SM_*): sizes in pixels, flags as 0 or 1; 0 when unknown.
int GetSystemMetrics(int index);
// The double-click time in ms.
UINT GetDoubleClickTime();

// Plays the sound for a message-box type (-1: the plain beep); headless it
// only counts. Returns nothing, as on Windows 3.1.
void MessageBeep(UINT type);

#pragma GCC visibility pop
