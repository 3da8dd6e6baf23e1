// Scroll bars: where the arrows, the track and the thumb lie, and the
// classic look (framed grey arrow buttons, a raised square thumb).
#include "user/scroll_bars.h"
#include "user/sys_color_draw.h"

#include <algorithm>

namespace user {
namespace sb {
namespace {

// Lengths along and across the bar.
int Along(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }
int Across(const RECT& r, bool vertical) { return vertical ? r.right - r.left : r.bottom - r.top; }

// A rectangle from a span along the bar and the bar's whole thickness.
RECT Span(const RECT& r, bool vertical, int from, int to) {
  return vertical ? RECT{r.left, from, r.right, to} : RECT{from, r.top, to, r.bottom};
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A button face inside a black outline: white top-left and grey
// bottom-right edges, or a flat pushed-in face.
void Button(HDC dc, const RECT& r, bool pressed) {
  HBRUSH edge = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &r, edge);
  DeleteObject(edge);
  RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (in.right <= in.left || in.bottom <= in.top) return;
  FillSysColor(dc, in, COLOR_BTNFACE);
  ButtonFaceEdges(dc, in, pressed);
  if (pressed) return;
  // A second shadow row and column where the face is large enough.
  if (in.right - in.left > 4 && in.bottom - in.top > 4) {
    SysColorLine(dc, in.right - 2, in.top + 1, in.right - 2, in.bottom - 1, COLOR_BTNSHADOW);
    SysColorLine(dc, in.left + 1, in.bottom - 2, in.right - 1, in.bottom - 2, COLOR_BTNSHADOW);
  }
}

// A solid triangle pointing away from the bar's middle, drawn row by row.
void Arrow(HDC dc, const RECT& r, bool vertical, bool low, bool pressed, bool enabled) {
  int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
  int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  int color = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  for (int i = 0; i < size; ++i) {
    // Row i is 2i+1 pixels long; the tip (row 0) points outwards.
    int at = (low ? -size / 2 : size / 2) + (low ? i : -i);
    if (vertical) {
      SysColorLine(dc, cx - i, cy + at, cx + i + 1, cy + at, color);
    } else {
      SysColorLine(dc, cx + at, cy - i, cx + at, cy + i + 1, color);
    }
  }
}

}  // namespace

Geometry Layout(const RECT& r, bool vertical, const State& s, int pos) {
  Geometry g;
  int start = vertical ? r.top : r.left, length = Along(r, vertical), thick = Across(r, vertical);
  int arrow = std::min(thick, length / 2);
  g.arrowLow = Span(r, vertical, start, start + arrow);
  g.arrowHigh = Span(r, vertical, start + length - arrow, start + length);
  g.track = Span(r, vertical, start + arrow, start + length - arrow);
  int trackLength = length - 2 * arrow, travel = trackLength - thick;
  g.hasThumb = s.max > s.min && travel >= 0 && s.disabled != ESB_DISABLE_BOTH;
  if (g.hasThumb) {
    int p = std::max(s.min, std::min(pos, s.max));
    int offset = static_cast<int>(static_cast<long long>(travel) * (p - s.min) / (s.max - s.min));
    g.thumb = Span(r, vertical, start + arrow + offset, start + arrow + offset + thick);
  }
  return g;
}

Part HitPart(const Geometry& g, bool vertical, POINT p) {
  if (Inside(g.arrowLow, p)) return Part::ArrowLow;
  if (Inside(g.arrowHigh, p)) return Part::ArrowHigh;
  if (!Inside(g.track, p)) return Part::None;
  if (!g.hasThumb) return Part::None;
  if (Inside(g.thumb, p)) return Part::Thumb;
  int at = vertical ? p.y : p.x, thumb = vertical ? g.thumb.top : g.thumb.left;
  return at < thumb ? Part::PageLow : Part::PageHigh;
}

int PosFromEdge(const RECT& r, bool vertical, const State& s, int edge) {
  Geometry g = Layout(r, vertical, s, s.min);
  if (!g.hasThumb) return s.pos;
  int trackStart = vertical ? g.track.top : g.track.left;
  int travel = Along(g.track, vertical) - Across(r, vertical);
  if (travel <= 0) return s.min;
  int off = std::max(0, std::min(edge - trackStart, travel));
  return s.min + static_cast<int>((static_cast<long long>(off) * (s.max - s.min) + travel / 2) / travel);
}

namespace {

// The track between `from` and `to` along the bar (clipped to the track):
// its face and its outline along both long sides.
void TrackStretch(HDC dc, const RECT& track, bool vertical, int from, int to) {
  from = std::max(from, vertical ? static_cast<int>(track.top) : static_cast<int>(track.left));
  to = std::min(to, vertical ? static_cast<int>(track.bottom) : static_cast<int>(track.right));
  if (to <= from) return;
  RECT face = Span(track, vertical, from, to);
  FillSysColor(dc, face, COLOR_SCROLLBAR);
  if (vertical) {
    SysColorLine(dc, track.left, from, track.left, to, COLOR_WINDOWFRAME);
    SysColorLine(dc, track.right - 1, from, track.right - 1, to, COLOR_WINDOWFRAME);
  } else {
    SysColorLine(dc, from, track.top, to, track.top, COLOR_WINDOWFRAME);
    SysColorLine(dc, from, track.bottom - 1, to, track.bottom - 1, COLOR_WINDOWFRAME);
  }
}

}  // namespace

void DrawThumbMove(HDC dc, const RECT& r, bool vertical, const State& s, int from, int to) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Geometry g = Layout(r, vertical, s, s.pos);
  TrackStretch(dc, g.track, vertical, from, to);
  if (g.hasThumb) Button(dc, g.thumb, false);
}

void Draw(HDC dc, const RECT& r, bool vertical, const State& s, int pos, Part pressed, bool enabled) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Geometry g = Layout(r, vertical, s, pos);
  TrackStretch(dc, g.track, vertical, vertical ? g.track.top : g.track.left, vertical ? g.track.bottom : g.track.right);
  bool lowOn = enabled && !(s.disabled & ESB_DISABLE_LTUP) && s.max > s.min;
  bool highOn = enabled && !(s.disabled & ESB_DISABLE_RTDN) && s.max > s.min;
  Button(dc, g.arrowLow, pressed == Part::ArrowLow);
  Arrow(dc, g.arrowLow, vertical, true, pressed == Part::ArrowLow, lowOn);
  Button(dc, g.arrowHigh, pressed == Part::ArrowHigh);
  Arrow(dc, g.arrowHigh, vertical, false, pressed == Part::ArrowHigh, highOn);
  if (enabled && g.hasThumb) {
    if (pressed == Part::PageLow || pressed == Part::PageHigh) {
      // The pressed page area shows dark between the thumb and the arrow.
      RECT page = pressed == Part::PageLow
                      ? Span(r, vertical, vertical ? g.track.top : g.track.left, vertical ? g.thumb.top : g.thumb.left)
                      : Span(r, vertical, vertical ? g.thumb.bottom : g.thumb.right,
                             vertical ? g.track.bottom : g.track.right);
      // Inside the track's outline.
      if (vertical) {
        ++page.left;
        --page.right;
      } else {
        ++page.top;
        --page.bottom;
      }
      InvertRect(dc, &page);
    }
    Button(dc, g.thumb, false);
  }
}

}  // namespace sb
}  // namespace user
