// The Edit control's drawing: the visible lines with the selection in the
// highlight colours, the caret, and scrolling that keeps the caret in view.
#include "user/controls/edit_internal.h"
#include "user/scroll_bars.h"
#include "win16/dialog.h"
#include "win16/font.h"

#include <algorithm>
#include <vector>

namespace user {
namespace edit {
namespace {

// A context on the edit with its font selected, for measuring.
class FontDc {
 public:
  // The font is chosen by the same rule as in Paint, so measured widths agree with the drawn text.
  explicit FontDc(const Edit& e) : hwnd_(e.hwnd), dc_(GetDC(e.hwnd)) {
    old_ = SelectObject(dc_, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
  }
  ~FontDc() {
    // The old font goes back first, so that the edit's font is not left selected in a released
    // context.
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

// Lines are never wrapped here, so many lines always follow the caret sideways.
bool AutoH(const Edit& e) { return Multi(e) || (e.style & ES_AUTOHSCROLL) != 0; }

// Scrolling stops with the last page full: 50 lines with 12 visible give 38, and text that fits
// gives 0.
int MaxTop(const Edit& e) { return std::max(0, LineCount(e) - VisibleLines(e)); }

int MaxX(const Edit& e) {
  RECT f = Format(e);
  // An estimate from the average character width, with one character to spare: widest 100, width 8
  // and a 300-pixel box give 800 - 300 + 8 = 508.
  return std::max(0, static_cast<int>(e.widest) * e.aveWidth - (f.right - f.left) + e.aveWidth);
}

COLORREF Sys(int index) { return GetSysColor(index); }

}  // namespace

void Measure(Edit& e) {
  FontDc f(e);
  TEXTMETRIC tm{};
  GetTextMetrics(f.dc(), &tm);
  // Both sizes are divisors elsewhere, so neither may be zero.
  e.lineHeight = std::max(1, static_cast<int>(tm.tmHeight));
  e.aveWidth = std::max(1, static_cast<int>(tm.tmAveCharWidth));
}

RECT Format(const Edit& e) {
  RECT c;
  GetClientRect(e.hwnd, &c);
  RECT f{c.left + 1, c.top, c.right - 1, c.bottom};
  if (!Multi(e)) {
    // One line sits in the middle of the box.
    int spare = (c.bottom - c.top) - e.lineHeight;
    // A 22-pixel box with 16-pixel lines has 6 to spare, so the line runs from 3 to 19. In a box
    // lower than the line it starts at the top and is cut off below.
    f.top = c.top + std::max(0, spare / 2);
    f.bottom = std::min(c.bottom, static_cast<LONG>(f.top + e.lineHeight));
  }
  if (f.right < f.left) f.right = f.left;
  return f;
}

int VisibleLines(const Edit& e) {
  RECT f = Format(e);
  // Only whole lines count, but at least one, so a very low box still has a row for the caret.
  return Multi(e) ? std::max(1, static_cast<int>(f.bottom - f.top) / e.lineHeight) : 1;
}

int Width(const Edit& e, HDC dc, size_t from, size_t to) {
  if (to <= from) return 0;
  // Tab stops are counted from the first character measured, so callers pass the start of a line
  // to get a position within it. The width is in the low word of the result.
  return LOWORD(GetTabbedTextExtent(dc, e.text.data() + from, static_cast<int>(to - from), 0, nullptr));
}

size_t OffsetAt(const Edit& e, int x, int y) {
  RECT f = Format(e);
  int line = 0;
  if (Multi(e)) {
    int dy = y - f.top;
    // Rounds away from zero above the box, where plain division would give row 0: with 16-pixel
    // lines, dy -1 gives -1 and dy -17 gives -2.
    int rel = dy < 0 ? -1 - (-dy - 1) / e.lineHeight : dy / e.lineHeight;
    line = std::max(0, std::min(e.top + rel, LineCount(e) - 1));
  }
  size_t start = LineStart(e, line), end = LineEnd(e, line);
  int want = x - f.left + e.xOffset;
  FontDc dc(e);
  // The character boundaries of the line; widths grow with them, so the
  // nearest one is found by halving (long lines stay quick).
  std::vector<size_t> bounds{start};
  for (size_t at = start; at < end;) {
    at = std::min(NextChar(e, at), end);
    bounds.push_back(at);
  }
  size_t lo = 0, hi = bounds.size() - 1;  // the answer lies in bounds[lo..hi]
  while (lo < hi) {
    // mid is always below hi, so bounds[mid + 1] exists and each pass narrows the range.
    size_t mid = (lo + hi) / 2;
    // Doubling avoids a fraction: for a character between 10 and 18, want 13 gives 26 < 28 and
    // stays before it, while 14 gives 28 and goes after.
    int left = Width(e, dc.dc(), start, bounds[mid]), right = Width(e, dc.dc(), start, bounds[mid + 1]);
    // Past the middle of the character after bounds[mid]: the caret goes after it.
    if (want * 2 >= left + right) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // An empty line has its start as the only boundary, and that is returned.
  return bounds[lo];
}

void ShowCaretPos(Edit& e) {
  RECT f = Format(e);
  int line = LineOf(e, e.caret);
  size_t start = LineStart(e, line);
  int cx;
  {
    FontDc dc(e);
    cx = Width(e, dc.dc(), start, e.caret);
  }
  int oldTop = e.top, oldX = e.xOffset;
  int fw = f.right - f.left;
  if (AutoH(e)) {
    if (cx < e.xOffset) e.xOffset = std::max(0, cx - fw / 3);
    // Leaves a third of the box free, so that typing does not scroll at each character: in a
    // 300-pixel box a caret at 310 gives an offset of 110 and shows at 200.
    if (cx >= e.xOffset + fw) e.xOffset = std::max(0, cx - fw * 2 / 3);
  } else {
    e.xOffset = 0;
  }
  if (Multi(e)) {
    int vis = VisibleLines(e);
    if (line < e.top) e.top = line;
    if (line >= e.top + vis) e.top = line - vis + 1;
  }
  if (e.top != oldTop || e.xOffset != oldX) {
    Redraw(e);
    UpdateBars(e);
  }
  // SetCaretPos moves whichever caret exists, so an edit without the focus must not call it.
  if (!e.focused) return;
  int row = Multi(e) ? line - e.top : 0;
  bool inView = row >= 0 && row < VisibleLines(e);
  SetCaretPos(inView ? f.left + cx - e.xOffset : -32000, inView ? f.top + row * e.lineHeight : -32000);
}

void ScrollTo(Edit& e, int top, int xOffset) {
  top = std::max(0, std::min(top, MaxTop(e)));
  xOffset = std::max(0, std::min(xOffset, MaxX(e)));
  if (top == e.top && xOffset == e.xOffset) return;
  e.top = top;
  e.xOffset = xOffset;
  Redraw(e);
  UpdateBars(e);
  if (e.focused) {
    // The caret stays on its character, wherever that is now.
    RECT f = Format(e);
    // The position is worked out here because ShowCaretPos would scroll straight back to the
    // caret.
    int line = LineOf(e, e.caret), row = line - e.top;
    FontDc dc(e);
    int cx = Width(e, dc.dc(), LineStart(e, line), e.caret);
    bool inView = row >= 0 && row < VisibleLines(e);
    SetCaretPos(inView ? f.left + cx - e.xOffset : -32000, inView ? f.top + row * e.lineHeight : -32000);
  }
}

void UpdateBars(Edit& e) {
  if (!Multi(e)) return;
  DWORD style = static_cast<DWORD>(GetWindowLong(e.hwnd, GWL_STYLE));
  if (style & WS_VSCROLL) SetWindowBarState(e.hwnd, SB_VERT, 0, MaxTop(e), e.top, e.redraw);
  if (style & WS_HSCROLL) {
    // The bar counts characters, rounded up so that the far end can be reached: 508 pixels at 8
    // each give 64.
    int range = (MaxX(e) + e.aveWidth - 1) / e.aveWidth;
    SetWindowBarState(e.hwnd, SB_HORZ, 0, range, e.xOffset / e.aveWidth, e.redraw);
  }
}

bool FitsBox(const Edit& e) {
  if (Multi(e) || (e.style & ES_AUTOHSCROLL)) return true;
  RECT f = Format(e);
  FontDc dc(e);
  // The comparison is strict, which leaves a pixel for the caret after the last character.
  return Width(e, dc.dc(), 0, e.text.size()) < f.right - f.left;
}

void Redraw(Edit& e) {
  if (e.redraw) InvalidateRect(e.hwnd, nullptr, FALSE);
}

void Paint(Edit& e, HDC dc) {
  RECT c;
  GetClientRect(e.hwnd, &c);
  HGDIOBJ oldFont = SelectObject(dc, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
  SetTextColor(dc, Sys(COLOR_WINDOWTEXT));
  SetBkColor(dc, Sys(COLOR_WINDOW));
  HBRUSH own = nullptr;
  HWND parent = GetParent(e.hwnd);
  // The parent may set colours on dc while answering, so the defaults are set before this and the
  // text colour is read back after it. A brush it returns stays its own; only the one made here is
  // deleted.
  HBRUSH ground = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                                                MAKELONG(static_cast<WORD>(HANDLE_VALUE(e.hwnd)),
                                                                         CTLCOLOR_EDIT)))
                         : nullptr;
  if (!ground) ground = own = CreateSolidBrush(Sys(COLOR_WINDOW));
  FillRect(dc, &c, ground);
  if (!IsWindowEnabled(e.hwnd)) SetTextColor(dc, Sys(COLOR_GRAYTEXT));
  COLORREF textColor = GetTextColor(dc);
  RECT f = Format(e);
  IntersectClipRect(dc, f.left, f.top, f.right, f.bottom);
  SetBkMode(dc, TRANSPARENT);
  bool showSel = (e.focused || (e.style & ES_NOHIDESEL)) && SelStart(e) != SelEnd(e);
  HBRUSH high = showSel ? CreateSolidBrush(Sys(COLOR_HIGHLIGHT)) : nullptr;
  int first = Multi(e) ? e.top : 0;
  // Goes one line past the whole ones, so that a partly visible line at the bottom is drawn too.
  int last = Multi(e) ? std::min(LineCount(e) - 1, e.top + VisibleLines(e)) : 0;
  for (int line = first; line <= last; ++line) {
    int y = f.top + (line - first) * e.lineHeight;
    int x = f.left - e.xOffset;
    size_t s = LineStart(e, line), en = LineEnd(e, line);
    SetTextColor(dc, textColor);
    if (en > s) TabbedTextOut(dc, x, y, e.text.data() + s, static_cast<int>(en - s), 0, nullptr, x);
    if (!showSel) continue;
    size_t a = std::max(SelStart(e), s), b = std::min(SelEnd(e), en);
    // The break counts as selected when the selection covers the end of this line and goes on past
    // it; the last line has no break. On an empty line a equals b, so the band is just the half
    // character added below.
    bool breakSelected = Multi(e) && SelEnd(e) > en && SelStart(e) <= en && line + 1 < LineCount(e);
    if (a >= b && !breakSelected) continue;
    int xa = x + Width(e, dc, s, std::min(a, en)), xb = x + Width(e, dc, s, std::max(a, b));
    if (breakSelected) xb += e.aveWidth / 2;  // a selected line break shows as a narrow block
    RECT band{xa, y, xb, y + e.lineHeight};
    FillRect(dc, &band, high);
    SetTextColor(dc, Sys(COLOR_HIGHLIGHTTEXT));
    // Tabs are still counted from x, the line's start, so the selected text lands exactly on the
    // plain text drawn before.
    if (b > a) TabbedTextOut(dc, xa, y, e.text.data() + a, static_cast<int>(b - a), 0, nullptr, x);
  }
  if (high) DeleteObject(high);
  if (own) DeleteObject(own);
  SelectObject(dc, oldFont);
}

}  // namespace edit
}  // namespace user
