// The Edit control's state and the parts its files share: the text and its
// lines, drawing and scrolling, keys and the mouse.
#pragma once

#include "win16/edit.h"
#include "win16/gdi.h"
#include "win16/user.h"

#include <string>
#include <vector>

namespace user {
namespace edit {

// One edit control.
struct Edit {
  HWND hwnd = nullptr;
  DWORD style = 0;                  // ES_* and WS_* bits (ES_READONLY follows EM_SETREADONLY)
  std::string text;                 // cp932, whole: a limit never cuts what is set
  std::vector<size_t> starts{0};    // first byte of each line (one line unless ES_MULTILINE)
  size_t widest = 0;                // the widest line in average characters (tabs as 8)
  size_t caret = 0;                 // the selection's moving end, where the caret is
  size_t anchor = 0;                // its fixed end
  size_t limit = 30000;             // bytes the user may type, in all
  bool modified = false;            // the user changed the text
  HFONT font = nullptr;             // WM_SETFONT, null: the system font
  int lineHeight = 16;              // text height of the font
  int aveWidth = 8;                 // average character width of the font
  int top = 0;                      // first line shown (multi-line)
  int xOffset = 0;                  // pixels scrolled to the left
  BYTE lead = 0;                    // a typed lead byte waiting for its trail byte
  bool focused = false;             // has the keyboard focus (caret and selection show)
  bool tracking = false;            // the left button is down selecting text
  bool redraw = true;               // WM_SETREDRAW
};

// The edit of a window, or null.
Edit* Of(HWND hwnd);

// ---- Text (edit_text.cpp) ---------------------------------------------------

bool Multi(const Edit& e);
// Rebuilds the line starts and the widest line after the text changed.
void Relines(Edit& e);
int LineCount(const Edit& e);
// The line holding byte `offset`.
int LineOf(const Edit& e, size_t offset);
size_t LineStart(const Edit& e, int line);
// The end of a line's text, before its line break.
size_t LineEnd(const Edit& e, int line);
// Moves `offset` back onto the start of the character it falls in.
size_t Snap(const Edit& e, size_t offset);
size_t NextChar(const Edit& e, size_t offset);
size_t PrevChar(const Edit& e, size_t offset);
size_t SelStart(const Edit& e);
size_t SelEnd(const Edit& e);
// Replaces the selection with `s`. With `limited` it takes only what fits
// under the limit (whole characters), sending EN_MAXTEXT when something is
// refused. Returns false when nothing changed.
bool ReplaceSel(Edit& e, const std::string& s, bool limited);
// Tells the parent: WM_COMMAND with the id and MAKELONG(hwnd, code).
void Notify(const Edit& e, WORD code);
// After a change by the user or a message: EN_UPDATE, redraw, EN_CHANGE
// (none for a multi-line text set whole by WM_SETTEXT).
void Changed(Edit& e, bool byUser);

// ---- Drawing and scrolling (edit_draw.cpp) ----------------------------------

// Reads the font's height and average width.
void Measure(Edit& e);
// The rectangle the text is drawn in (client coordinates).
RECT Format(const Edit& e);
int VisibleLines(const Edit& e);
// Pixel width of line text from `from` to `to` (tabs expanded).
int Width(const Edit& e, HDC dc, size_t from, size_t to);
// The byte offset nearest to client point (x, y).
size_t OffsetAt(const Edit& e, int x, int y);
// Scrolls so the caret is in view and puts the caret there.
void ShowCaretPos(Edit& e);
// Scrolls to line `top` and `xOffset` pixels (kept in range), updating the bars.
void ScrollTo(Edit& e, int top, int xOffset);
// Sets the window bars from the text and the view.
void UpdateBars(Edit& e);
void Paint(Edit& e, HDC dc);
// False for a single line without ES_AUTOHSCROLL whose text is wider than its box.
bool FitsBox(const Edit& e);
// Invalidates the text for the next paint.
void Redraw(Edit& e);

// ---- Keys and the mouse (edit_keys.cpp) -------------------------------------

void KeyDown(Edit& e, int vk);
void Char(Edit& e, BYTE c);
// A press of the left button (`dbl`: the second of a double click).
void MouseDown(Edit& e, int x, int y, bool shift, bool dbl);
void MouseMove(Edit& e, int x, int y);
void MouseUp(Edit& e);
// Handles WM_VSCROLL/WM_HSCROLL codes of the window's own bars and EM_SCROLL.
void Scroll(Edit& e, bool vertical, int code, int pos);
// Sets the selection (anchor, caret) and shows it.
void Select(Edit& e, size_t anchor, size_t caret);

// ---- The clipboard (edit_clip.cpp) -------------------------------------------

void Copy(Edit& e);
void Cut(Edit& e);
void Paste(Edit& e);

}  // namespace edit
}  // namespace user
