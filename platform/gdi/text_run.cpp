/*
 * Measures and draws runs of cp932 text, one glyph at a time, into a clipped 32-bit surface. The
 * public functions take the font lock and keep it until they return, while the helpers in the
 * unnamed namespace expect it to be held already. Each drawing function paints in the same order:
 * background, glyphs, then underline and strike-out. The background box needs the run's width
 * before any glyph is drawn, so an opaque run is measured first and walked again to draw.
 */
#include "text_run.h"

#include <algorithm>

namespace gdi {

namespace {

void BlitGlyph(const Surface& surface, const ClipList& clip, const Glyph& g, int penX, int cellTop,
               uint32_t color) {
  if (g.width == 0 || g.rows == 0) return;
  Rect box{penX + g.left, cellTop + g.top, penX + g.left + g.width, cellTop + g.top + g.rows};
  // Partial coverage is blended once per clip rectangle, so this relies on the rectangles not
  // overlapping: a pixel in two of them would be blended twice.
  for (const Rect& c : clip.Rects()) {
    Rect cut = Intersect(c, box);
    if (cut.Empty()) continue;
    int count = cut.right - cut.left;
    for (int y = cut.top; y < cut.bottom; ++y) {
      // Coverage holds one byte per pixel in rows of g.width, indexed from the unclipped box. With
      // box.left 10 and cut.left 13, copying starts at column 3 of the glyph's row.
      const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - box.top) * g.width + (cut.left - box.left);
      uint32_t* dst = surface.Row(y) + cut.left;
      for (int i = 0; i < count; ++i) {
        unsigned a = cov[i];
        if (a == 0) continue;
        dst[i] = a == 255 ? color : Blend(dst[i], color, a);
      }
    }
  }
}

// Underline and strike-out across [x0, x1) of the cell row at `y`.
void Decorate(const Surface& surface, const ClipList& clip, const Font& font, int x0, int x1, int y,
              uint32_t color) {
  const TEXTMETRIC& tm = font.Metrics();
  if (tm.tmUnderlined) {
    int top = y + font.UnderlineRow();
    FillRect(surface, clip, Rect{x0, top, x1, top + font.UnderlineThickness()}, color);
  }
  if (tm.tmStruckOut) {
    int top = y + font.StrikeRow();
    FillRect(surface, clip, Rect{x0, top, x1, top + font.StrikeThickness()}, color);
  }
}

// The width of `text`, font lock held.
int Extent(Font& font, std::string_view text) {
  int width = 0;
  // No increment here: NextCode moves `i` by one or two bytes.
  for (size_t i = 0; i < text.size();) width += font.Advance(NextCode(text, i));
  return width;
}

int DxAdvance(const int* dx, size_t start, size_t end) {
  int sum = 0;
  for (size_t k = start; k < end; ++k) sum += dx[k];
  return sum;
}

// Walks `text` like TabbedRun; draws the glyphs when `surface` is given.
// Returns the end pen position. Font lock held.
int WalkTabbed(const Surface* surface, const ClipList* clip, Font& font, int x, int y, std::string_view text,
               const TabStops& tabs, uint32_t color) {
  // The pen stays an absolute position, not a width, because a tab's size depends on where it
  // starts.
  int pen = x;
  for (size_t i = 0; i < text.size();) {
    unsigned code = NextCode(text, i);
    if (code == '\t') {
      pen = NextTabStop(font, tabs, pen);
      continue;
    }
    const Glyph& g = font.GlyphOf(code);
    if (surface) BlitGlyph(*surface, *clip, g, pen, y, color);
    pen += g.advance;
  }
  return pen;
}

}  // namespace

int RunExtent(Font& font, std::string_view text) {
  auto hold = font.Lock();
  return Extent(font, text);
}

int DrawRun(const Surface& surface, const ClipList& clip, Font& font, int x, int y, std::string_view text,
            const TextColors& colors) {
  auto hold = font.Lock();
  const TEXTMETRIC& tm = font.Metrics();
  if (colors.opaque)
    FillRect(surface, clip, Rect{x, y, x + Extent(font, text), y + tm.tmHeight}, colors.background);
  int pen = x;
  for (size_t i = 0; i < text.size();) {
    const Glyph& g = font.GlyphOf(NextCode(text, i));
    BlitGlyph(surface, clip, g, pen, y, colors.text);
    pen += g.advance;
  }
  Decorate(surface, clip, font, x, pen, y, colors.text);
  return pen - x;
}

int ExtDrawRun(const Surface& surface, const ClipList& clip, Font& font, int x, int y, UINT options,
               const Rect* rect, std::string_view text, const int* dx, const TextColors& colors) {
  auto hold = font.Lock();
  const TEXTMETRIC& tm = font.Metrics();
  if (rect && (options & ETO_OPAQUE)) FillRect(surface, clip, *rect, colors.background);
  // Narrowed on a copy, since the caller's clip must stay as it was.
  ClipList cut = clip;
  if (rect && (options & ETO_CLIPPED)) cut.IntersectWith(*rect);
  // `dx` must hold text.size() entries. Their sum is also where the pen ends, so the box and the
  // underline match the glyphs' advances.
  int width = dx ? DxAdvance(dx, 0, text.size()) : Extent(font, text);
  if (colors.opaque) FillRect(surface, cut, Rect{x, y, x + width, y + tm.tmHeight}, colors.background);
  int pen = x;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    const Glyph& g = font.GlyphOf(NextCode(text, i));
    BlitGlyph(surface, cut, g, pen, y, colors.text);
    // `start` to `i` spans the bytes just read: a double-byte character whose entries are 9 and 7
    // moves the pen 16.
    pen += dx ? DxAdvance(dx, start, i) : g.advance;
  }
  Decorate(surface, cut, font, x, x + width, y, colors.text);
  return width;
}

int NextTabStop(const Font& font, const TabStops& tabs, int penX) {
  int spacing = 8 * font.Metrics().tmAveCharWidth;
  const int* stops = nullptr;
  int count = 0;
  // A single position that is zero or negative leaves the default spacing in force.
  if (tabs.positions && tabs.count == 1) {
    if (tabs.positions[0] > 0) spacing = tabs.positions[0];
  } else if (tabs.positions && tabs.count > 1) {
    stops = tabs.positions;
    count = tabs.count;
  }
  // The first stop in array order beyond the pen wins, so stops are expected in ascending order. A
  // pen exactly on a stop goes on to the next.
  for (int k = 0; k < count; ++k)
    if (tabs.origin + stops[k] > penX) return tabs.origin + stops[k];
  // Keeps the divisor above zero and makes every tab move the pen forward.
  spacing = std::max(spacing, 1);
  int rel = penX - tabs.origin;
  // Picks the first multiple of `spacing` strictly beyond `rel`. Division truncates toward zero,
  // so positions left of the origin are handled apart: with spacing 8, rel 8 gives 16, rel -10
  // gives -8 and rel -8 gives 0.
  int steps = rel >= 0 ? rel / spacing + 1 : -((-rel) / spacing) + ((-rel) % spacing ? 0 : 1);
  return tabs.origin + steps * spacing;
}

int TabbedRun(const Surface* surface, const ClipList* clip, Font& font, int x, int y, std::string_view text,
              const TabStops& tabs, const TextColors& colors) {
  auto hold = font.Lock();
  // Measuring still needs the real `x`, as the tab stops are fixed relative to the origin; the
  // colour 0 is never used.
  if (!surface || !clip) return WalkTabbed(nullptr, nullptr, font, x, y, text, tabs, 0) - x;
  if (colors.opaque) {
    // The gaps the tabs leave are part of the box, as the cells of a list row are.
    int end = WalkTabbed(nullptr, nullptr, font, x, y, text, tabs, 0);
    FillRect(*surface, *clip, Rect{x, y, end, y + font.Metrics().tmHeight}, colors.background);
  }
  int end = WalkTabbed(surface, clip, font, x, y, text, tabs, colors.text);
  Decorate(*surface, *clip, font, x, end, y, colors.text);
  return end - x;
}

}  // namespace gdi
