// PatBlt, BitBlt and StretchBlt: ternary raster operations between a brush,
// a source context and a destination, with monochrome/colour conversion.
#include "raster.h"

#include <cstring>
#include <vector>

using namespace gdi;

namespace {

bool UsesSource(unsigned rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }
bool UsesPattern(unsigned rop) { return ((rop >> 4) & 0x0F) != (rop & 0x0F); }

void Normalise(int& at, int& size) {
  if (size < 0) {
    at += size;
    size = -size;
  }
}

// A negative stretch size runs leftwards (upwards) from `at` itself, so that
// (x + w - 1, -w) mirrors the columns x ... x + w - 1.
void NormaliseMirrored(int& at, int& size) {
  if (size < 0) {
    at += size + 1;
    size = -size;
  }
}

// The source pixel for one destination pixel, in the destination's format.
struct Converter {
  bool srcMono, dstMono;
  uint32_t fore, back;  // colours of 0 and 1 bits on a colour destination
  uint32_t srcBack;     // the source colour that becomes 1 on a monochrome destination
  uint32_t operator()(uint32_t s) const {
    if (srcMono && !dstMono) return s ? back : fore;
    if (!srcMono && dstMono) return (s & 0xFFFFFF) == srcBack ? 0xFFFFFF : 0;
    return s;
  }
};

// A plain copy between surfaces of one format: rows moved as they are, in
// the order that keeps an overlapping move on one surface intact.
void CopyRows(const Target& d, const Target& s, const Rect& dst, int srcLeft, int srcTop) {
  Rect srcBounds = s.surface.Bounds();
  int offX = srcLeft - dst.left, offY = srcTop - dst.top;
  // Only destination pixels whose source lies on the source surface.
  Rect reach = Intersect(dst, Rect{srcBounds.left - offX, srcBounds.top - offY, srcBounds.right - offX,
                                   srcBounds.bottom - offY});
  bool upwards = s.surface.pixels == d.surface.pixels && offY < 0;
  for (const Rect& c : d.clip->Rects()) {
    Rect cut = Intersect(c, reach);
    if (cut.Empty()) continue;
    size_t bytes = static_cast<size_t>(cut.right - cut.left) * sizeof(uint32_t);
    for (int i = 0; i < cut.bottom - cut.top; ++i) {
      int y = upwards ? cut.bottom - 1 - i : cut.top + i;
      std::memmove(d.surface.Row(y) + cut.left, s.surface.Row(y + offY) + cut.left + offX, bytes);
    }
  }
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  Normalise(x, width);
  Normalise(y, height);
  unsigned code = (rop >> 16) & 0xFF;
  if (UsesSource(code)) return FALSE;
  Paint paint = UsesPattern(code) ? MakePaint(t, t.dc->state.brush) : Paint{};
  PaintRect(t, t.ToSurface(x, y, x + width, y + height), paint, code);
  return TRUE;
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
  unsigned code = (rop >> 16) & 0xFF;
  if (!UsesSource(code)) return PatBlt(hdc, x, y, width, height, rop);
  auto lock = TableLock();
  Target d, s;
  if (!Resolve(hdc, &d) || !Resolve(src, &s)) return FALSE;
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  // Opposite signs of the two widths (or heights) mirror the image.
  bool flipX = (width < 0) != (srcWidth < 0), flipY = (height < 0) != (srcHeight < 0);
  NormaliseMirrored(x, width);
  NormaliseMirrored(y, height);
  NormaliseMirrored(xSrc, srcWidth);
  NormaliseMirrored(ySrc, srcHeight);
  if (!s.surface.pixels) return TRUE;
  Converter convert{s.mono, d.mono, d.Pixel(d.dc->state.textColor), d.Pixel(d.dc->state.bkColor),
                    ToPixel(s.dc->state.bkColor)};
  if (code == 0xCC && s.mono == d.mono && width == srcWidth && height == srcHeight && !flipX && !flipY &&
      d.clip->Rects().size() <= 1) {
    // Several clip rectangles of one surface could overlap the source of
    // another's copy, so only a single one takes the fast way.
    CopyRows(d, s, d.ToSurface(x, y, x + width, y + height), s.X(xSrc), s.Y(ySrc));
    return TRUE;
  }
  Paint paint = UsesPattern(code) ? MakePaint(d, d.dc->state.brush) : Paint{};
  if (UsesPattern(code) && paint.none) return TRUE;
  // Only the part of the destination that may be drawn is worked on; its
  // source pixels are copied out first, so that a context may blit onto itself.
  Rect dst = d.ToSurface(x, y, x + width, y + height);
  RectSet drawable;
  for (const Rect& c : d.clip->Rects()) drawable = drawable.Or(RectSet(Intersect(c, dst)));
  Rect area = drawable.Box();
  if (area.Empty()) return TRUE;
  const int areaWidth = area.right - area.left;
  Rect srcBounds = s.surface.Bounds();
  std::vector<uint32_t> copied(static_cast<size_t>(areaWidth) * (area.bottom - area.top));
  std::vector<bool> present(copied.size());
  for (int py = area.top; py < area.bottom; ++py) {
    int row = py - dst.top;
    int r = flipY ? height - 1 - row : row;
    int sy = s.Y(ySrc) + static_cast<int>((2LL * r + 1) * srcHeight / (2LL * height));
    if (sy < srcBounds.top || sy >= srcBounds.bottom) continue;
    for (int px = area.left; px < area.right; ++px) {
      int col = px - dst.left;
      int c = flipX ? width - 1 - col : col;
      int sx = s.X(xSrc) + static_cast<int>((2LL * c + 1) * srcWidth / (2LL * width));
      if (sx < srcBounds.left || sx >= srcBounds.right) continue;
      size_t at = static_cast<size_t>(py - area.top) * areaWidth + (px - area.left);
      copied[at] = convert(s.surface.Row(sy)[sx]);
      present[at] = true;
    }
  }
  for (const Rect& c : d.clip->Rects()) {
    Rect cut = Intersect(c, area);
    for (int py = cut.top; py < cut.bottom; ++py) {
      uint32_t* line = d.surface.Row(py);
      for (int px = cut.left; px < cut.right; ++px) {
        size_t at = static_cast<size_t>(py - area.top) * areaWidth + (px - area.left);
        if (!present[at]) continue;
        if (paint.Skips(px, py)) continue;
        uint32_t p = paint.none ? 0 : paint.At(px, py);
        line[px] = Rop3(code, p, copied[at], line[px]);
      }
    }
  }
  return TRUE;
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  if (width < 0 || height < 0) return FALSE;
  return StretchBlt(hdc, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}
