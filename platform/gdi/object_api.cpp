// Pens, brushes and fonts: making, selecting, describing and deleting GDI
// objects, and the stock objects.
#include "device.h"

#include "win16/text.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace {

// Hands the finished object to the table and turns the number into a typed handle. Call it with
// TableLock held, since Insert does not lock. If no handle is free, Insert destroys the object and
// returns 0, so the creator's caller receives a null handle.
template <typename Handle>
Handle Enter(std::unique_ptr<Object> object) {
  return MAKE_HANDLE(Handle, Insert(std::move(object)));
}

std::unique_ptr<Object> NewObject(Kind kind) {
  auto o = std::make_unique<Object>();
  o->kind = kind;
  return o;
}

// The selection count alone does not say which context holds a bitmap, so this looks through the
// states saved by one context. SelectObject uses it to let that context take back a bitmap it
// already holds at a saved level.
bool InSavedStates(const DcData& dc, uintptr_t h) {
  for (const DcState& s : dc.saved) {
    if (s.bitmap == h) return true;
  }
  return false;
}

// Moves one selection from the old object to the new one and returns the old handle for the caller
// to restore later. Selecting the same handle again adds one and takes one away, leaving its count
// unchanged. Handles not in the table are skipped.
uintptr_t Swap(uintptr_t& slot, uintptr_t h) {
  uintptr_t old = slot;
  if (Object* o = Find(h)) o->selections++;
  if (Object* o = Find(old)) o->selections--;
  slot = h;
  return old;
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
  // StockHandle would build this bitmap too, but it is withheld from callers of the public
  // function.
  if (index == kStockBitmapIndex) return nullptr;
  auto lock = TableLock();
  return reinterpret_cast<HGDIOBJ>(StockHandle(index));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto lock = TableLock();
  auto o = NewObject(Kind::Brush);
  o->brush.style = BS_SOLID;
  // The top byte of a COLORREF is dropped: 0x02FF8040 is stored as 0x00FF8040.
  o->brush.color = color & 0xFFFFFF;
  return Enter<HBRUSH>(std::move(o));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto lock = TableLock();
  auto o = NewObject(Kind::Brush);
  o->brush.style = BS_HATCHED;
  o->brush.color = color & 0xFFFFFF;
  o->brush.hatch = hatch;
  return Enter<HBRUSH>(std::move(o));
}

// Copies an 8 x 8 cell from the bitmap's top left corner, so later changes to the bitmap do not
// reach the brush. In a bitmap 3 pixels wide, cell column 7 takes bitmap column 7 % 3 = 1.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto lock = TableLock();
  Object* src = FindKind(HANDLE_VALUE(bitmap), Kind::Bitmap);
  if (!src || src->bitmap.width < 1 || src->bitmap.height < 1) return nullptr;
  auto o = NewObject(Kind::Brush);
  o->brush.style = BS_PATTERN;
  // Only the handle number is kept, for GetObject to report; it adds no selection, so the brush
  // does not stop the bitmap from being deleted.
  o->brush.patternBitmap = static_cast<int>(HANDLE_VALUE(bitmap));
  o->brush.monoPattern = src->bitmap.bitsPixel == 1;
  const BitmapData& bm = src->bitmap;
  // A bitmap smaller than 8 x 8 repeats within the cell.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      o->brush.pattern[y * 8 + x] = bm.pixels[static_cast<size_t>(y % bm.height) * bm.width + (x % bm.width)];
    }
  }
  return Enter<HBRUSH>(std::move(o));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(lb->lbHatch, lb->lbColor);
    // For a pattern brush lbHatch carries the bitmap handle instead of a hatch number.
    case BS_PATTERN: return CreatePatternBrush(MAKE_HANDLE(HBITMAP, static_cast<uintptr_t>(lb->lbHatch)));
    case BS_NULL: {
      auto lock = TableLock();
      auto o = NewObject(Kind::Brush);
      o->brush.style = BS_NULL;
      return Enter<HBRUSH>(std::move(o));
    }
    default: return nullptr;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) return nullptr;
  auto lock = TableLock();
  auto o = NewObject(Kind::Pen);
  o->pen.style = static_cast<UINT>(style);
  // Width 0 means the thinnest line, so it is stored as 1.
  o->pen.width = std::max(width, 1);
  o->pen.color = color & 0xFFFFFF;
  return Enter<HPEN>(std::move(o));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  // Only the x part of the width point counts; y is ignored.
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  LOGFONT copy = *lf;
  // The caller's name may fill the whole field with no terminator, so the copy is cut before it is
  // read as a string.
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  // The face is opened before the table lock is taken, so other threads can use the table
  // meanwhile. The Font may be shared with other handles; each object holds its own reference.
  std::shared_ptr<Font> font = Font::Create(copy);
  if (!font) return nullptr;
  auto lock = TableLock();
  auto o = NewObject(Kind::Font);
  o->font.logical = copy;
  o->font.font = std::move(font);
  return Enter<HFONT>(std::move(o));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  if (faceName) {
    // Cut to the field without splitting a double-byte character.
    size_t n = 0;
    // With a 32-byte field at most 31 bytes of name fit. A lead byte at n = 30 would need bytes 30
    // and 31, so the name ends at 30 bytes. A lead byte followed by the terminator is dropped as
    // well.
    while (faceName[n] && n < LF_FACESIZE - 1) {
      size_t step = IsDBCSLeadByte(static_cast<BYTE>(faceName[n])) ? 2 : 1;
      if (n + step > LF_FACESIZE - 1 || (step == 2 && !faceName[n + 1])) break;
      n += step;
    }
    std::memcpy(lf.lfFaceName, faceName, n);
    lf.lfFaceName[n] = '\0';
  }
  return CreateFontIndirect(&lf);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  uintptr_t h = HANDLE_VALUE(obj);
  Object* o = Find(h);
  if (!dc || !o) return nullptr;
  DcState& s = dc->state;
  switch (o->kind) {
    case Kind::Pen: return reinterpret_cast<HGDIOBJ>(Swap(s.pen, h));
    case Kind::Brush: return reinterpret_cast<HGDIOBJ>(Swap(s.brush, h));
    case Kind::Font: return reinterpret_cast<HGDIOBJ>(Swap(s.font, h));
    // Only memory contexts take bitmaps. One already selected elsewhere is refused, unless it is
    // stock or this context holds it now or in a saved state.
    case Kind::Bitmap:
      if (dc->kind != DcKind::Memory) return nullptr;
      // A bitmap draws for one memory context at a time.
      if (!o->stock && o->selections > 0 && s.bitmap != h && !InSavedStates(*dc, h)) return nullptr;
      return reinterpret_cast<HGDIOBJ>(Swap(s.bitmap, h));
    case Kind::Region:
      // A region returns SelectClipRgn's integer result cast to a handle, not a previous object,
      // and Swap is not involved. The table lock is still held during the call; being recursive,
      // it can be taken again on this thread.
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(SelectClipRgn(hdc, MAKE_HANDLE(HRGN, h))));
    case Kind::Palette:
    case Kind::Dc: return nullptr;
  }
  return nullptr;
}

// A stock object reports success but stays in the table. An object still selected anywhere is
// refused, because contexts keep plain handle numbers that would otherwise be left pointing at
// nothing.
BOOL DeleteObject(HGDIOBJ obj) {
  auto lock = TableLock();
  uintptr_t h = HANDLE_VALUE(obj);
  Object* o = Find(h);
  if (!o || o->kind == Kind::Dc) return FALSE;
  if (o->stock) return TRUE;
  if (o->selections > 0) return FALSE;
  Erase(h);
  return TRUE;
}

int GetObject(HGDIOBJ obj, int size, void* buffer) {
  auto lock = TableLock();
  Object* o = Find(HANDLE_VALUE(obj));
  // A negative size has to stop here: converted to size_t for memcpy it would become enormous.
  if (!o || size < 0) return 0;
  LOGPEN lp{};
  LOGBRUSH lb{};
  BITMAP bm{};
  const void* data = nullptr;
  int need = 0;
  switch (o->kind) {
    case Kind::Pen:
      lp.lopnStyle = o->pen.style;
      // CreatePen stores a width of at least 1, yet a null pen is reported with width 0.
      lp.lopnWidth = POINT{o->pen.style == PS_NULL ? 0 : o->pen.width, 0};
      lp.lopnColor = o->pen.color;
      data = &lp;
      need = sizeof lp;
      break;
    case Kind::Brush:
      lb.lbStyle = o->brush.style;
      lb.lbColor = o->brush.color;
      lb.lbHatch = o->brush.style == BS_PATTERN ? o->brush.patternBitmap : o->brush.hatch;
      data = &lb;
      need = sizeof lb;
      break;
    case Kind::Font:
      data = &o->font.logical;
      need = sizeof(LOGFONT);
      break;
    case Kind::Bitmap:
      bm.bmType = 0;
      bm.bmWidth = o->bitmap.width;
      bm.bmHeight = o->bitmap.height;
      // Monochrome rows are rounded up to 16-bit words: 17 pixels give (17 + 15) / 16 * 2 = 4
      // bytes. Other depths are reported as 4 bytes per pixel.
      bm.bmWidthBytes = o->bitmap.bitsPixel == 1 ? (o->bitmap.width + 15) / 16 * 2 : o->bitmap.width * 4;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<BYTE>(o->bitmap.bitsPixel);
      bm.bmBits = nullptr;
      data = &bm;
      need = sizeof bm;
      break;
    case Kind::Palette:
    case Kind::Region:
    case Kind::Dc: return 0;
  }
  // A null buffer asks for the size needed. Otherwise a short buffer gets the leading bytes of the
  // structure, and the count copied is returned.
  if (!buffer) return need;
  int n = std::min(size, need);
  std::memcpy(buffer, data, static_cast<size_t>(n));
  return n;
}

BOOL UnrealizeObject(HGDIOBJ obj) {
  auto lock = TableLock();
  // Nothing is reset; the result only tells whether the handle exists.
  return Find(HANDLE_VALUE(obj)) ? TRUE : FALSE;
}

// Reads the handle without touching selection counts. The palette can be read here although
// SelectObject refuses palettes.
HGDIOBJ GetCurrentObject(HDC hdc, UINT kind) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(dc->state.pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(dc->state.brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(dc->state.font);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(dc->state.bitmap);
    case OBJ_PAL: return reinterpret_cast<HGDIOBJ>(dc->state.palette);
    default: return nullptr;
  }
}
