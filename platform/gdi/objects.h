// The GDI object table: pens, brushes, fonts, bitmaps, regions and device
// contexts, all in one space of small handle numbers. Every function here
// expects the table lock (TableLock) to be held by the caller.
#pragma once

#include "font_object.h"
#include "region.h"
#include "surface.h"

#include "win16/gdi.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace gdi {

// The first handle value of a stock object and of a created object; values
// below 32 never name an object.
constexpr uintptr_t kFirstStockHandle = 32;
constexpr uintptr_t kFirstCreatedHandle = 64;
// The internal stock 1 x 1 monochrome bitmap of fresh memory contexts.
constexpr int kStockBitmapIndex = 31;

// A pen: its style, width in pixels and colour.
struct PenData {
  UINT style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

// A brush: solid, null, hatched or an 8 x 8 pattern copied from a bitmap.
struct BrushData {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  int patternBitmap = 0;     // handle value the pattern came from
  bool monoPattern = false;  // pattern bits are 0/1, drawn through text/bk colours
  uint32_t pattern[64] = {};  // 8 x 8, 0x00RRGGBB (or 0 / 0xFFFFFF when mono)
};

// A bitmap's pixels, one 32-bit value each whatever its depth.
struct BitmapData {
  int width = 0, height = 0;
  int bitsPixel = 1;  // 1 or 32
  std::vector<uint32_t> pixels;  // 0x00RRGGBB; monochrome holds 0 or 0xFFFFFF
  // The pixels as a drawing surface.
  Surface AsSurface() { return Surface{pixels.data(), width, height, width}; }
};

// A font: the LOGFONT it was made from and the engine's realised font.
struct FontData {
  LOGFONT logical{};
  std::shared_ptr<Font> font;
};

// A region: a set of pixels.
struct RegionData {
  RectSet set;
};

// Where a context draws: a window's framebuffer, a selected bitmap, or nowhere.
enum class DcKind { Window, Memory, Display };

// What SaveDC saves.
struct DcState {
  uintptr_t pen = 0, brush = 0, font = 0, bitmap = 0, palette = 0;
  COLORREF textColor = RGB(0, 0, 0), bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int mapMode = MM_TEXT;
  POINT position{0, 0}, windowOrg{0, 0}, viewportOrg{0, 0}, brushOrg{0, 0};
  std::optional<RectSet> clip;  // device units; none means no clip region
};

// A device context: its kind, where it draws and its current and saved states.
struct DcData {
  DcKind kind = DcKind::Memory;
  Surface windowSurface;       // window contexts: the top-level framebuffer
  int originX = 0, originY = 0;  // device (0, 0) in surface pixels
  std::vector<Rect> baseClip;  // window contexts: surface pixels that may be drawn
  DcState state;
  std::vector<DcState> saved;
};

// The kinds of objects in the table.
enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette, Dc };

// One entry of the table; the member of its kind is the one in use.
struct Object {
  Kind kind;
  bool stock = false;
  int selections = 0;  // how many context states (current or saved) hold it
  PenData pen;
  BrushData brush;
  FontData font;
  BitmapData bitmap;
  RegionData region;
  std::unique_ptr<DcData> dc;
};

// The lock every GDI entry point holds while it touches the table.
std::unique_lock<std::recursive_mutex> TableLock();

// The object of handle value `h`, or null.
Object* Find(uintptr_t h);
// The object of `h` when it is of `kind`, else null.
Object* FindKind(uintptr_t h, Kind kind);
// The context of `hdc`, or null.
DcData* FindDc(HDC hdc);
// Enters a new object; returns its handle value (0 when the space is full).
uintptr_t Insert(std::unique_ptr<Object> object);
// Removes an object from the table.
void Erase(uintptr_t h);
// The handle value of stock object `index` (made on first use), or 0.
uintptr_t StockHandle(int index);

// Calls `fn` for every context in the table.
void ForEachDc(void (*fn)(DcData& dc, const void* arg), const void* arg);

// Counts the objects of `state` as selected (delta +1) or no longer (-1).
void CountSelections(const DcState& state, int delta);

// Converts a COLORREF to a surface pixel, and back.
inline uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF ToColorRef(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }
// The monochrome pixel (0 or 0xFFFFFF) nearest in brightness to `pixel`.
inline uint32_t ToMono(uint32_t pixel) {
  unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum >= 384 ? 0xFFFFFF : 0;
}

}  // namespace gdi
