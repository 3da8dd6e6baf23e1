/*
 * Keeps GDI objects in one process-wide map that owns them and finds them by handle number.
 * Callers take TableLock first and hold it for as long as they use a returned pointer, because the
 * lookup and update functions do not lock for themselves. Created objects receive numbers from a
 * wrapping counter, while stock objects are built on first request at fixed numbers. Selection
 * counts live in the objects, and DeleteObject consults them before it calls Erase.
 */
#include "objects.h"

#include <unordered_map>

namespace gdi {

namespace {

struct Table {
  std::recursive_mutex lock;
  std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects;
  // The next number to try; it may still be in use after the counter has wrapped.
  uintptr_t next = kFirstCreatedHandle;
  // Zero marks a stock object not built yet. The length matches the range check in StockHandle.
  uintptr_t stock[32] = {};
};

Table& TheTable() {
  // Never destroyed: contexts and objects may still be released while
  // static destructors of other modules run.
  static Table* table = new Table;
  return *table;
}

std::unique_ptr<Object> MakeStock(int index) {
  auto object = std::make_unique<Object>();
  object->stock = true;
  auto brush = [&](UINT style, COLORREF color) {
    object->kind = Kind::Brush;
    object->brush.style = style;
    object->brush.color = color;
  };
  auto pen = [&](UINT style, COLORREF color) {
    object->kind = Kind::Pen;
    object->pen.style = style;
    object->pen.color = color;
  };
  switch (index) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case DEFAULT_PALETTE: object->kind = Kind::Palette; break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
      object->kind = Kind::Font;
      Font::StockLogFont(index, &object->font.logical);
      object->font.font = Font::Stock(index);
      // Failure is not remembered, so the next request for this font tries again.
      if (!object->font.font) return nullptr;
      break;
    case kStockBitmapIndex:
      object->kind = Kind::Bitmap;
      object->bitmap.width = object->bitmap.height = 1;
      object->bitmap.bitsPixel = 1;
      object->bitmap.pixels.assign(1, 0);
      break;
    default: return nullptr;
  }
  return object;
}

}  // namespace

// Keep the result in a named variable: a discarded temporary unlocks at once.
std::unique_lock<std::recursive_mutex> TableLock() { return std::unique_lock<std::recursive_mutex>(TheTable().lock); }

Object* Find(uintptr_t h) {
  Table& t = TheTable();
  auto it = t.objects.find(h);
  return it == t.objects.end() ? nullptr : it->second.get();
}

Object* FindKind(uintptr_t h, Kind kind) {
  Object* o = Find(h);
  return o && o->kind == kind ? o : nullptr;
}

DcData* FindDc(HDC hdc) {
  Object* o = FindKind(HANDLE_VALUE(hdc), Kind::Dc);
  return o ? o->dc.get() : nullptr;
}

uintptr_t Insert(std::unique_ptr<Object> object) {
  Table& t = TheTable();
  // Handles stay within 16 bits, as the program keeps them in words.
  for (uintptr_t tries = 0; tries < 0x10000 - kFirstCreatedHandle; ++tries) {
    uintptr_t h = t.next;
    // The counter moves on even after a deletion, so a freed number is not handed out again until
    // the range wraps past 0xFFFF. The loop tries each number once before giving up with 0.
    t.next = t.next >= 0xFFFF ? kFirstCreatedHandle : t.next + 1;
    if (t.objects.count(h)) continue;
    t.objects.emplace(h, std::move(object));
    return h;
  }
  return 0;
}

void Erase(uintptr_t h) { TheTable().objects.erase(h); }

uintptr_t StockHandle(int index) {
  if (index < 0 || index >= 32) return 0;
  Table& t = TheTable();
  if (t.stock[index]) return t.stock[index];
  std::unique_ptr<Object> object = MakeStock(index);
  if (!object) return 0;
  uintptr_t h = kFirstStockHandle + static_cast<uintptr_t>(index);
  // Since emplace leaves an existing entry alone, created handles must stay clear of the 32
  // numbers starting at kFirstStockHandle.
  t.objects.emplace(h, std::move(object));
  t.stock[index] = h;
  return h;
}

// The callback must not insert or erase objects, as that can invalidate the iteration.
void ForEachDc(void (*fn)(DcData& dc, const void* arg), const void* arg) {
  for (auto& entry : TheTable().objects) {
    if (entry.second->kind == Kind::Dc) fn(*entry.second->dc, arg);
  }
}

// Applies one change to all five handles of a state. Each increase needs a matching decrease, or
// DeleteObject will go on refusing those objects.
void CountSelections(const DcState& state, int delta) {
  for (uintptr_t h : {state.pen, state.brush, state.font, state.bitmap, state.palette}) {
    if (Object* o = Find(h)) o->selections += delta;
  }
}

}  // namespace gdi
