// Lines, rectangles, ellipses, rectangle fills and single pixels.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace gdi;

namespace {

// Draws lines, rectangles, ellipses, fills and single pixels on a device context. The public
// functions take the table lock before looking up a handle and keep it to the end, because they
// work through pointers into the table. The drawing calls resolve the context to a target, convert
// logical coordinates to surface pixels, and turn the selected pen and brush into a Pen and a
// Paint. Shapes are cut into row spans for PenSpan and BrushSpan, and brush fills go to PaintRect;
// single pixels are read and written directly after a clip test. MoveTo and LineTo share the
// current position stored in the context.
struct Pen {
  bool none = true;
  UINT style = PS_SOLID;
  int width = 1;
  uint32_t pixel = 0;
};

Pen SelectedPen(const Target& t) {
  Pen pen;
  Object* o = FindKind(t.dc->state.pen, Kind::Pen);
  // The default Pen has none set, so a missing pen and PS_NULL both come back as a pen that draws
  // nothing.
  if (!o || o->pen.style == PS_NULL) return pen;
  pen.none = false;
  pen.style = o->pen.style;
  // A pen of width 0 still draws, one pixel wide; later code relies on a width of at least 1.
  pen.width = std::max(1, o->pen.width);
  pen.pixel = t.Pixel(o->pen.color);
  return pen;
}

// On/off run lengths of the styled pens, starting with "on".
const std::vector<int>& Dashes(UINT style) {
  // Static storage keeps the returned references valid. Each styled list has an even length, so on
  // and off runs stay in step when the index wraps to 0.
  static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6}, kDashDotDot{9, 3, 3, 3, 3, 3},
      kSolid{};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    // Any other style, PS_INSIDEFRAME included, gets the empty list, which callers read as a line
    // without gaps.
    default: return kSolid;
  }
}

void Plot(const Target& t, int x, int y, uint32_t pixel, int r2) { PenSpan(t, y, x, x + 1, pixel, r2); }

// The box every clip rectangle lies in: nothing outside it is ever drawn.
Rect ClipBounds(const Target& t) {
  Rect box{0, 0, 0, 0};
  for (const Rect& r : t.clip->Rects()) {
    // An empty box means that no rectangle has been taken yet. Merging the first one with the zero
    // box would stretch the result to the surface origin.
    if (box.Empty()) {
      box = r;
      continue;
    }
    box = Rect{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
  }
  return box;
}

// A solid one-pixel line along a row or a column, the end excluded: drawn
// as spans cut to the clip box, so its cost follows what it covers, not how
// long it is.
bool DrawStraightLine(const Target& t, const Pen& pen, int x0, int y0, int x1, int y1) {
  // False means nothing was drawn and the caller must trace the line itself; true means the line
  // is finished, even when it was wholly clipped away.
  if (pen.width != 1 || !Dashes(pen.style).empty() || (x0 != x1 && y0 != y1)) return false;
  const Rect box = ClipBounds(t);
  if (box.Empty()) return true;
  const int r2 = t.dc->state.rop2;
  if (y0 == y1) {
    // From x0 towards x1, x1 itself left out.
    int from = x0 <= x1 ? x0 : x1 + 1, to = x0 <= x1 ? x1 : x0 + 1;
    if (y0 < box.top || y0 >= box.bottom) return true;
    from = std::max(from, box.left);
    to = std::min(to, box.right);
    if (from < to) PenSpan(t, y0, from, to, pen.pixel, r2);
    return true;
  }
  // A reversed line shifts both bounds by one so that the end stays excluded: from y0 = 10 to y1 =
  // 4 gives rows 5 to 10, without row 4.
  int from = y0 <= y1 ? y0 : y1 + 1, to = y0 <= y1 ? y1 : y0 + 1;
  if (x0 < box.left || x0 >= box.right) return true;
  from = std::max(from, box.top);
  to = std::min(to, box.bottom);
  for (int y = from; y < to; ++y) PenSpan(t, y, x0, x0 + 1, pen.pixel, r2);
  return true;
}

// A line in surface pixels from (x0, y0) to (x1, y1), the end excluded.
void DrawLine(const Target& t, const Pen& pen, int x0, int y0, int x1, int y1) {
  if (pen.none || DrawStraightLine(t, pen, x0, y0, x1, y1)) return;
  int r2 = t.dc->state.rop2;
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Bresenham's error term, with dy held negative. From (0, 0) to (4, 2) it starts at 4 - 2 = 2
  // and the loop visits (0, 0), (1, 1), (2, 1) and (3, 2), stopping before the end point.
  int err = dx + dy;
  int x = x0, y = y0;
  // Dash styles count only for one-pixel pens; wider pens take the path below and are drawn
  // unbroken.
  if (pen.width == 1) {
    const std::vector<int>& dashes = Dashes(pen.style);
    bool opaqueGaps = t.dc->state.bkMode == OPAQUE;
    uint32_t gap = t.Pixel(t.dc->state.bkColor);
    // The dash pattern starts afresh with each call, so each segment of a Polyline begins with an
    // "on" run.
    size_t run = 0;
    int left = dashes.empty() ? 0 : dashes[0];
    while (x != x1 || y != y1) {
      bool on = dashes.empty() || run % 2 == 0;
      if (on) {
        Plot(t, x, y, pen.pixel, r2);
      } else if (opaqueGaps) {
        Plot(t, x, y, gap, r2);
      }
      // Gap pixels use up their run even when transparent mode leaves them undrawn. With PS_DOT,
      // pixels 0 to 2 are on, 3 to 5 are gap, and pixel 6 starts the list again. The empty test
      // must come first, as a solid pen has no run to load.
      if (!dashes.empty() && --left == 0) {
        run = (run + 1) % dashes.size();
        left = dashes[run];
      }
      // Both tests below use this one value, taken before err changes, so a single pass can step
      // in x, in y or diagonally.
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
    return;
  }
  // A wide pen is a square moved along the line; each row of the union is
  // one span, drawn once so that XOR modes do not cancel themselves.
  std::map<int, std::pair<int, int>> rows;
  // For even widths the extra pixel falls to the left and top: width 4 at y = 10 covers rows 8 to
  // 11, width 3 covers 9 to 11.
  int half = pen.width / 2;
  // No square is stamped at the end point itself, so a wide line of zero length draws nothing.
  while (x != x1 || y != y1) {
    for (int yy = y - half; yy < y - half + pen.width; ++yy) {
      auto it = rows.find(yy);
      if (it == rows.end()) {
        rows.emplace(yy, std::make_pair(x - half, x - half + pen.width));
      } else {
        // Keeping only the outer bounds loses nothing: the square is at least two pixels wide and
        // moves at most one pixel per step, so its traces on a row leave no hole.
        it->second.first = std::min(it->second.first, x - half);
        it->second.second = std::max(it->second.second, x - half + pen.width);
      }
    }
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  for (const auto& row : rows) PenSpan(t, row.first, row.second.first, row.second.second, pen.pixel, r2);
}

// Lets callers give corners in either order; a Rect with reversed edges counts as empty.
void Normalise(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// The columns [x0, x1) of the ellipse in box `b` on row `y`; empty when x0 >= x1.
void EllipseRow(const Rect& b, int y, int& x0, int& x1) {
  int w = b.right - b.left, h = b.bottom - b.top;
  x0 = b.right;
  x1 = b.left;
  if (y < b.top || y >= b.bottom || w <= 0 || h <= 0) return;
  // Distance from the box's centre to the centre of its outermost column. In a 5 x 5 box it is 2
  // and both radii are 2.25; the top row then gets a half width of about 1.03 and an inset of 1,
  // so the rows are 3, 5, 5, 5 and 3 pixels wide.
  double a = (w - 1) / 2.0;
  // Radii a quarter pixel beyond the outer pixel centres round small circles
  // without squaring them.
  double ra = a + 0.25, rb = (h - 1) / 2.0 + 0.25;
  double dy = (2.0 * (y - b.top) - (h - 1)) / 2.0;  // exact halves: rows mirror exactly
  double t = 1.0 - (dy * dy) / (rb * rb);
  if (t < 0) return;
  double halfWidth = ra * std::sqrt(t);
  // Rounding up keeps columns whose centres lie inside the curve; the small subtraction stops
  // floating-point error from dropping a column that lies exactly on it.
  int inset = static_cast<int>(std::ceil(a - halfWidth - 1e-9));
  // The enlarged radius can reach past the outer column, and a negative inset would leave the box.
  inset = std::max(inset, 0);
  // Keeps the middle of a very narrow row: one column when w is odd, two when it is even.
  if (2 * inset >= w) inset = (w - 1) / 2;
  x0 = b.left + inset;
  x1 = b.right - inset;
}

}  // namespace

// Returns the old position with x in the low word and y in the high word, each cut to 16 bits. An
// unknown context gives 0, which is also the answer for an old position of (0, 0).
DWORD MoveTo(HDC hdc, int x, int y) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  DWORD old = static_cast<DWORD>(MAKELONG(dc->state.position.x, dc->state.position.y));
  dc->state.position = POINT{x, y};
  return old;
}

// The position is kept in logical units and converted at each call, so an origin changed in
// between applies to both ends. It advances even when a null pen draws nothing, but not when the
// context fails to resolve.
BOOL LineTo(HDC hdc, int x, int y) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  POINT from = t.dc->state.position;
  DrawLine(t, SelectedPen(t), t.X(from.x), t.Y(from.y), t.X(x), t.Y(y));
  t.dc->state.position = POINT{x, y};
  return TRUE;
}

// Each segment omits its end and the next one starts there, so the last point of the whole line is
// not drawn as an end. The current position is neither read nor moved.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  Pen pen = SelectedPen(t);
  for (int i = 1; i < count; ++i) {
    DrawLine(t, pen, t.X(points[i - 1].x), t.Y(points[i - 1].y), t.X(points[i].x), t.Y(points[i].y));
  }
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  Normalise(left, right);
  Normalise(top, bottom);
  Rect box = t.ToSurface(left, top, right, bottom);
  if (box.Empty()) return TRUE;
  Pen pen = SelectedPen(t);
  Paint paint = MakePaint(t, t.dc->state.brush);
  int r2 = t.dc->state.rop2;
  if (pen.none) {
    // Without a pen the filled area ends one pixel short on the right and bottom.
    for (int y = box.top; y < box.bottom - 1; ++y) BrushSpan(t, y, box.left, box.right - 1, paint, r2);
    return TRUE;
  }
  int w = pen.width;
  Rect outer = box;
  if (pen.style != PS_INSIDEFRAME && w > 1) {
    int half = w / 2;
    // Centres a wide pen on the edge pixels. With w = 3 and a box from 10 to 20, outer runs from 9
    // to 21, so the strips cover columns 9 to 11 and 18 to 20, around columns 10 and 19.
    outer = Rect{box.left - half, box.top - half, box.right - 1 - half + w, box.bottom - 1 - half + w};
  }
  Rect inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  for (int y = inner.top; y < inner.bottom; ++y) BrushSpan(t, y, inner.left, inner.right, paint, r2);
  // Strips that meet must not be drawn separately: with an outer width of 3 and a pen of 2 both
  // would cover the middle column, and an XOR mode would cancel itself there.
  if (inner.Empty()) {
    for (int y = outer.top; y < outer.bottom; ++y) PenSpan(t, y, outer.left, outer.right, pen.pixel, r2);
    return TRUE;
  }
  // The corners belong to the full top and bottom rows, and the side strips cover only the rows
  // between, so no frame pixel is combined twice.
  for (int y = outer.top; y < outer.bottom; ++y) {
    if (y < inner.top || y >= inner.bottom) {
      PenSpan(t, y, outer.left, outer.right, pen.pixel, r2);
    } else {
      PenSpan(t, y, outer.left, inner.left, pen.pixel, r2);
      PenSpan(t, y, inner.right, outer.right, pen.pixel, r2);
    }
  }
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  Normalise(left, right);
  Normalise(top, bottom);
  Rect box = t.ToSurface(left, top, right, bottom);
  if (box.Empty()) return TRUE;
  Pen pen = SelectedPen(t);
  Paint paint = MakePaint(t, t.dc->state.brush);
  int r2 = t.dc->state.rop2;
  // Unlike in Rectangle, a wide outline is not centred on the edge but grows inward from the box.
  int w = pen.none ? 0 : pen.width;
  Rect inner{box.left + w, box.top + w, box.right - w, box.bottom - w};
  for (int y = box.top; y < box.bottom; ++y) {
    int x0, x1;
    EllipseRow(box, y, x0, x1);
    if (x0 >= x1) continue;
    if (pen.none) {
      BrushSpan(t, y, x0, x1, paint, r2);
      continue;
    }
    int i0, i1;
    if (w == 1) {
      // The outline reaches to where the rows above and below begin, so that
      // it stays connected where the curve is flat.
      int a0, a1, b0, b1;
      EllipseRow(box, y - 1, a0, a1);
      EllipseRow(box, y + 1, b0, b1);
      // On the first and last rows of the box one neighbour lies outside and comes back empty; the
      // row is then all outline.
      bool edgeRow = a0 >= a1 || b0 >= b1;
      i0 = edgeRow ? x1 : std::max(x0 + 1, std::min(a0, b0));
      i1 = edgeRow ? x1 : std::min(x1 - 1, std::max(a1, b1));
    } else {
      EllipseRow(inner, y, i0, i1);
      if (i0 >= i1) i0 = i1 = x1;
    }
    if (i0 >= i1) {
      PenSpan(t, y, x0, x1, pen.pixel, r2);
      continue;
    }
    PenSpan(t, y, x0, i0, pen.pixel, r2);
    BrushSpan(t, y, i0, i1, paint, r2);
    PenSpan(t, y, i1, x1, pen.pixel, r2);
  }
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return 0;
  Paint paint = MakePaint(t, HANDLE_VALUE(brush));
  if (paint.none) return 0;
  // 0xF0 is the truth table of PATCOPY, so the brush replaces the destination whatever binary
  // operation the context has selected.
  PaintRect(t, t.ToSurface(rect->left, rect->top, rect->right, rect->bottom), paint, 0xF0);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return 0;
  Paint paint = MakePaint(t, HANDLE_VALUE(brush));
  if (paint.none) return 0;
  Rect r = t.ToSurface(rect->left, rect->top, rect->right, rect->bottom);
  if (r.Empty()) return 1;
  // The top and bottom rows own the corners and the sides run between them. A frame from (10, 10)
  // to (14, 13) fills rows 10 and 12, then columns 10 and 13 of row 11. The size tests keep a
  // one-pixel-high or one-pixel-wide frame from being painted twice.
  PaintRect(t, Rect{r.left, r.top, r.right, r.top + 1}, paint, 0xF0);
  if (r.bottom - r.top > 1) PaintRect(t, Rect{r.left, r.bottom - 1, r.right, r.bottom}, paint, 0xF0);
  PaintRect(t, Rect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint, 0xF0);
  if (r.right - r.left > 1) PaintRect(t, Rect{r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint, 0xF0);
  return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return;
  // 0x55 is the truth table of DSTINVERT, which depends on the destination alone, so a default
  // Paint is enough.
  PaintRect(t, t.ToSurface(rect->left, rect->top, rect->right, rect->bottom), Paint{}, 0x55);
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  auto lock = TableLock();
  Object* region = FindKind(HANDLE_VALUE(rgn), Kind::Region);
  Target t;
  if (!region || !Resolve(hdc, &t)) return FALSE;
  Paint paint = MakePaint(t, HANDLE_VALUE(brush));
  if (paint.none) return FALSE;
  // The rectangles are in logical units and do not overlap. One Paint serves them all, so a
  // pattern runs on unbroken from one to the next; an empty region succeeds without drawing.
  for (const Rect& r : region->region.set.Rects()) {
    PaintRect(t, t.ToSurface(r.left, r.top, r.right, r.bottom), paint, 0xF0);
  }
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return CLR_INVALID;
  int sx = t.X(x), sy = t.Y(y);
  for (const Rect& r : t.clip->Rects()) {
    // Clip rectangles lie inside the surface, so this test is also the bounds check for the direct
    // write below, which ignores the context's binary operation.
    if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) {
      uint32_t p = t.Pixel(color);
      t.surface.Row(sy)[sx] = p;
      return ToColorRef(p);
    }
  }
  return CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return CLR_INVALID;
  int sx = t.X(x), sy = t.Y(y);
  for (const Rect& r : t.clip->Rects()) {
    // A pixel outside the clip cannot be read even if the surface holds it; the caller gets
    // CLR_INVALID, as for a context that does not resolve.
    if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) return ToColorRef(t.surface.Row(sy)[sx]);
  }
  return CLR_INVALID;
}
