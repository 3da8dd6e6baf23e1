// Scroll bars inside the window system: the layout, look and mouse tracking
// shared by the SCROLLBAR control and the bars of WS_HSCROLL/WS_VSCROLL
// windows, and the hooks the default window procedure calls.
#pragma once

#include "win16/gdi.h"
#include "win16/scrollbar.h"
#include "win16/user.h"

namespace user {
namespace sb {

// One bar's values.
struct State {
  int min = 0, max = 100;  // the range of positions
  int pos = 0;             // the thumb's position, within the range
  UINT disabled = 0;       // ESB_DISABLE_* bits: arrows that do nothing
};

// The parts of a bar a point can fall on, low end first.
enum class Part { None, ArrowLow, PageLow, Thumb, PageHigh, ArrowHigh };

// Where a bar's parts lie inside its rectangle.
struct Geometry {
  RECT arrowLow{}, arrowHigh{};  // the arrow buttons at both ends
  RECT track{};                  // between the arrows
  RECT thumb{};                  // inside the track; empty when there is none
  bool hasThumb = false;         // the range is not empty and there is room
};

// The parts of a bar of rectangle `r` holding `s`, with the thumb at
// position `pos` (usually s.pos; another one while the thumb is dragged).
Geometry Layout(const RECT& r, bool vertical, const State& s, int pos);
// The part of the bar under point `p` (the bar's coordinates).
Part HitPart(const Geometry& g, bool vertical, POINT p);
// The position a thumb whose low edge lies at `edge` (along the bar) stands for.
int PosFromEdge(const RECT& r, bool vertical, const State& s, int edge);
// Draws a bar of rectangle `r` in the classic look: framed arrow buttons, the
// track, the raised thumb at `pos`; the `pressed` part is drawn pushed in.
// A disabled bar draws grey arrows and no thumb.
void Draw(HDC dc, const RECT& r, bool vertical, const State& s, int pos, Part pressed, bool enabled);
// Draws only the stretch from `from` to `to` along the bar where a thumb
// left and the thumb at `s.pos`: the track there and the thumb, nothing of
// the arrows.
void DrawThumbMove(HDC dc, const RECT& r, bool vertical, const State& s, int from, int to);

// What a press on a bar reports to and reads from its owner.
struct Target {
  HWND capture = nullptr;   // the window that gets the mouse while tracking
  HWND notify = nullptr;    // receives WM_HSCROLL/WM_VSCROLL
  HWND control = nullptr;   // the SCROLLBAR control (HIWORD of lParam), or null
  bool vertical = false;
  RECT screen{};            // the bar's rectangle on the screen
  State (*read)(HWND owner, bool vertical) = nullptr;                  // the bar's values now
  void (*paint)(HWND owner, bool vertical, int pos, Part pressed) = nullptr;  // redraws it
  HWND owner = nullptr;     // what `read` and `paint` are given
};
// Tracks a press of the left button at screen point `at` until the release:
// line and page steps repeat on a timer while the button is held over their
// part, the thumb follows the mouse with SB_THUMBTRACK and lands with
// SB_THUMBPOSITION; SB_ENDSCROLL ends every press.
void Track(const Target& t, POINT at);

}  // namespace sb

// The window bars: WM_NCPAINT draws them (children only: a top-level
// window's frame belongs to the host).
void PaintWindowScrollBars(HWND hwnd);
// The window bars: a press on HTHSCROLL or HTVSCROLL at a screen point.
void TrackWindowScrollBar(HWND hwnd, int hit, POINT screen);
// The window bars: a window is freed; its bar values go with it.
void ForgetWindowScrollBars(HWND hwnd);
// The SCROLLBAR control's values, or null when `hwnd` is not one.
sb::State* ScrollControlState(HWND hwnd);
// Redraws a SCROLLBAR control at once.
void RedrawScrollControl(HWND hwnd);
// Sets a window bar's range and position without hiding it (controls that
// keep their bars shown while there is nothing to scroll); TRUE when done.
BOOL SetWindowBarState(HWND hwnd, int bar, int min, int max, int pos, BOOL redraw);

}  // namespace user
