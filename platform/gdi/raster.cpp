/*
 * Turns a brush handle into a Paint that yields a colour for each surface pixel, and combines
 * paints, pens and existing pixels through raster operations. Callers resolve a context to a
 * Target, build a Paint once with MakePaint, and pass both to PaintRect or BrushSpan; PenSpan
 * takes a plain colour instead. These three reach pixels through ForClipped, which cuts away what
 * lies outside the clip list.
 */
#include "raster.h"

#include "win16/user.h"

#include <algorithm>

namespace gdi {

namespace {

constexpr uint32_t kMask = 0xFFFFFF;

// True where the standard hatch `hatch` draws its line in the 8 x 8 cell.
bool HatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x == 7 - y;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x == 7 - y;
    default: return false;
  }
}

// Calls `fn` with each non-empty part of `r` inside the clip list. The clip rectangles do not
// overlap, so a pixel is visited once; operations that read the destination, such as XOR, depend
// on that.
template <typename Fn>
void ForClipped(const Target& target, const Rect& r, Fn fn) {
  for (const Rect& c : target.clip->Rects()) {
    Rect cut = Intersect(c, r);
    if (!cut.Empty()) fn(cut);
  }
}

}  // namespace

uint32_t Rop3(unsigned rop, uint32_t p, uint32_t s, uint32_t d) {
  switch (rop & 0xFF) {
    case 0x00: return 0;
    case 0xFF: return kMask;
    case 0xCC: return s;
    case 0xF0: return p;
    case 0xAA: return d;
    case 0x55: return ~d & kMask;
    case 0x33: return ~s & kMask;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x5A: return p ^ d;
    case 0xA0: return p & d;
    case 0x44: return s & ~d & kMask;
    default: break;
  }
  // Each set bit i of the byte adds the case where pattern, source and destination equal bits 2, 1
  // and 0 of i. For 0xC0, i = 6 adds p & s & ~d and i = 7 adds p & s & d, which together make p &
  // s.
  uint32_t out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!((rop >> i) & 1)) continue;
    uint32_t term = (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    out |= term;
  }
  return out & kMask;
}

uint32_t Rop2(int r2, uint32_t pen, uint32_t d) {
  if (r2 == R2_COPYPEN) return pen;
  // R2 codes start at 1, so the code less one is a four-entry truth table. R2_XORPEN is 7, table
  // 0110: i = 1 gives ~pen & d and i = 2 gives pen & ~d.
  unsigned table = static_cast<unsigned>(r2 - 1) & 0xF;
  uint32_t out = 0;
  for (unsigned i = 0; i < 4; ++i) {
    if (!((table >> i) & 1)) continue;
    out |= (i & 2 ? pen : ~pen) & (i & 1 ? d : ~d);
  }
  return out & kMask;
}

Paint MakePaint(const Target& target, uintptr_t brush) {
  Paint paint;
  paint.orgX = target.devX + target.dc->state.brushOrg.x;
  paint.orgY = target.devY + target.dc->state.brushOrg.y;
  // Small values are a system colour index plus one. They stay below kFirstStockHandle, so they
  // cannot be mistaken for a table object.
  if (brush >= 1 && brush <= COLOR_ENDCOLORS + 1) {
    paint.none = false;
    paint.color = target.Pixel(GetSysColor(static_cast<int>(brush) - 1));
    return paint;
  }
  Object* o = FindKind(brush, Kind::Brush);
  if (!o || o->brush.style == BS_NULL) return paint;
  const BrushData& b = o->brush;
  paint.none = false;
  if (b.style == BS_SOLID) {
    paint.color = target.Pixel(b.color);
    return paint;
  }
  paint.solid = false;
  uint32_t fore = target.Pixel(target.dc->state.textColor);
  uint32_t back = target.Pixel(target.dc->state.bkColor);
  for (int i = 0; i < 64; ++i) {
    if (b.style == BS_HATCHED) {
      bool line = HatchBit(b.hatch, i % 8, i / 8);
      paint.cell[i] = line ? target.Pixel(b.color) : back;
      paint.skip[i] = !line && target.dc->state.bkMode == TRANSPARENT;
    } else if (b.monoPattern) {
      // As a monochrome bitmap drawn in colour: 0 bits in the text colour,
      // 1 bits in the background colour.
      paint.cell[i] = b.pattern[i] ? back : fore;
    } else {
      paint.cell[i] = target.mono ? ToMono(b.pattern[i]) : b.pattern[i];
    }
  }
  return paint;
}

void PaintRect(const Target& target, const Rect& r, const Paint& paint, unsigned rop) {
  rop &= 0xFF;
  // The high nibble holds the results for pattern bits of 1, the low nibble those for 0; equal
  // nibbles mean the pattern has no effect. So 0x55 runs even with a null brush, while 0xF0 does
  // not.
  bool usesPattern = ((rop >> 4) & 0x0F) != (rop & 0x0F);
  if (usesPattern && paint.none) return;
  ForClipped(target, r, [&](const Rect& cut) {
    for (int y = cut.top; y < cut.bottom; ++y) {
      uint32_t* row = target.surface.Row(y);
      if (rop == 0xF0 && paint.solid) {
        std::fill(row + cut.left, row + cut.right, paint.color);
        continue;
      }
      for (int x = cut.left; x < cut.right; ++x) {
        if (usesPattern && paint.Skips(x, y)) continue;
        uint32_t p = usesPattern ? paint.At(x, y) : 0;
        row[x] = Rop3(rop, p, 0, row[x]);
      }
    }
  });
}

void PenSpan(const Target& target, int y, int x0, int x1, uint32_t pixel, int r2) {
  if (r2 == R2_NOP) return;
  ForClipped(target, Rect{x0, y, x1, y + 1}, [&](const Rect& cut) {
    uint32_t* row = target.surface.Row(y);
    for (int x = cut.left; x < cut.right; ++x) row[x] = Rop2(r2, pixel, row[x]);
  });
}

void BrushSpan(const Target& target, int y, int x0, int x1, const Paint& paint, int r2) {
  if (paint.none || r2 == R2_NOP) return;
  ForClipped(target, Rect{x0, y, x1, y + 1}, [&](const Rect& cut) {
    uint32_t* row = target.surface.Row(y);
    for (int x = cut.left; x < cut.right; ++x) {
      if (paint.Skips(x, y)) continue;
      row[x] = Rop2(r2, paint.At(x, y), row[x]);
    }
  });
}

}  // namespace gdi
