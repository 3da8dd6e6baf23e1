// Drawing contexts, font creation and formatted text output.
#include "framework/w_gdi.h"

#include "framework/w_lib.h"
#include "framework/w_win.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const char kSource[] = "W_GDI.CPP";
const char kHeader[] = "W_GDI.H";

// Handles below this are the numbers of stock objects.
constexpr uintptr_t kStockLimit = 32;

// GDI refuses to delete an object that is still selected into a device context, so a selected
// handle must be replaced there first.
void DeleteOwned(HGDIOBJ handle) {
  BOOL res = DeleteObject(handle);
  if (!res) AssertionFailure("res", kSource, __LINE__);
}

// A palette has its own selection call and must be realized before its colours take effect. The
// other kinds go through SelectObject.
HGDIOBJ SelectInto(HDC hdc, GdiKind kind, HGDIOBJ handle) {
  if (kind == GDI_PALETTE) {
    HGDIOBJ old = SelectPalette(hdc, static_cast<HPALETTE>(handle), FALSE);
    RealizePalette(hdc);
    return old;
  }
  return SelectObject(hdc, handle);
}

}  // namespace

GdiObject::~GdiObject() { Release(); }

// Clearing both fields makes a second call, such as the one from the destructor, do nothing.
void GdiObject::Release() {
  if (owned && handle) DeleteOwned(handle);
  handle = nullptr;
  owned = false;
}

// The derived destructors restore before they give up the device context, so for them this call
// finds nothing selected and returns at once.
DrawContext::~DrawContext() { RestoreSelections(); }

// A null `hdc` is accepted after a failed acquisition; the metrics then stay zero.
void DrawContext::Adopt(HDC hdc) {
  hdc_ = hdc;
  RefreshMetrics();
}

void DrawContext::RefreshMetrics() {
  if (hdc_) GetTextMetrics(hdc_, &metrics_);
}

HGDIOBJ DrawContext::Select(GdiKind kind, HGDIOBJ handle, bool owned) {
  // A small value is a stock object number: 7 becomes GetStockObject(7) and is marked not owned,
  // as stock objects are not ours to delete. Null is rejected.
  if (reinterpret_cast<uintptr_t>(handle) < kStockLimit) {
    if (handle == nullptr) {
      AssertionFailure("hobj", kHeader, __LINE__);
      return nullptr;
    }
    handle = GetStockObject(static_cast<int>(reinterpret_cast<uintptr_t>(handle)));
    owned = false;
  }
  HGDIOBJ old = SelectInto(hdc_, kind, handle);
  // A failed selection leaves the slot and the saved handle as they were.
  if (!old) {
    AssertionFailure("old", kHeader, __LINE__);
    return nullptr;
  }
  Slot& slot = slots_[kind];
  // The device context must still hold what this slot put there. A mismatch means that something
  // was selected past this object.
  if (!(slot.handle == nullptr || slot.handle == old)) {
    AssertionFailure("obj.hobj==NULL || obj.hobj==old", kHeader, __LINE__);
  }
  // The previous object is deleted only now that the new one has taken its place. Selecting the
  // same handle again must not delete it.
  if (slot.handle && slot.owned && slot.handle != handle) DeleteOwned(slot.handle);
  slot.handle = handle;
  slot.owned = owned;
  // Only the first handle of each kind is kept, the one the device context came with. After fonts
  // A and B are selected as owned, A is already deleted, and the restore puts the initial font
  // back before deleting B.
  if (!saved_[kind]) saved_[kind] = old;
  selected_ = true;
  return old;
}

// Must run while the device context is still valid. Clearing the slots and the flag makes a
// repeated call harmless.
void DrawContext::RestoreSelections() {
  if (!selected_) return;
  for (int kind = 0; kind < 6; ++kind) {
    if (saved_[kind]) SelectInto(hdc_, static_cast<GdiKind>(kind), saved_[kind]);
    if (slots_[kind].handle && slots_[kind].owned) DeleteOwned(slots_[kind].handle);
    slots_[kind] = Slot{};
    saved_[kind] = nullptr;
  }
  selected_ = false;
}

// Copies the positions, so the caller's array may go away afterwards. It must hold at least as
// many entries as the clamped count.
void DrawContext::SetTabStops(int count, const int* positions, int origin) {
  if (count < 0) count = 0;
  if (count > 32) count = 32;
  tabCount_ = count;
  for (int i = 0; i < count; ++i) tabStops_[i] = positions[i];
  tabOrigin_ = origin;
}

WindowContext::WindowContext(W_Win* window) : hwnd_(window ? window->Handle() : nullptr) {
  HDC hdc = hwnd_ ? GetDC(hwnd_) : nullptr;
  if (!hdc) AssertionFailure("hdc", kSource, __LINE__);
  Adopt(hdc);
}

// The selections are restored here because the base destructor runs only after the device context
// has been released.
WindowContext::~WindowContext() {
  RestoreSelections();
  if (hdc_) {
    int ret = ReleaseDC(hwnd_, hdc_);
    if (!ret) AssertionFailure("ret", kSource, __LINE__);
  }
}

WholeWindowContext::WholeWindowContext(W_Win* window) : hwnd_(window ? window->Handle() : nullptr) {
  HDC hdc = hwnd_ ? GetWindowDC(hwnd_) : nullptr;
  if (!hdc) AssertionFailure("hdc", kSource, __LINE__);
  Adopt(hdc);
}

WholeWindowContext::~WholeWindowContext() {
  RestoreSelections();
  if (hdc_) {
    int ret = ReleaseDC(hwnd_, hdc_);
    if (!ret) AssertionFailure("ret", kSource, __LINE__);
  }
}

PaintContext::PaintContext(W_Win* window) : hwnd_(window ? window->Handle() : nullptr) {
  HDC hdc = hwnd_ ? BeginPaint(hwnd_, &paint_) : nullptr;
  if (!hdc) AssertionFailure("hdc", kSource, __LINE__);
  Adopt(hdc);
}

// EndPaint needs the same structure BeginPaint filled, which is why it is kept as a member.
PaintContext::~PaintContext() {
  RestoreSelections();
  if (hdc_) EndPaint(hwnd_, &paint_);
}

MemoryContext::MemoryContext(const DrawContext* other, HBITMAP bitmap) {
  HDC dc = CreateCompatibleDC(other ? other->Handle() : nullptr);
  if (!dc) {
    AssertionFailure("dc", kSource, __LINE__);
    return;
  }
  // A new memory context starts in MM_TEXT, so the other context's mapping mode is copied to keep
  // coordinates the same in both.
  if (other && other->Handle()) SetMapMode(dc, GetMapMode(other->Handle()));
  Adopt(dc);
  if (bitmap) Select(GDI_BITMAP, bitmap, false);
}

MemoryContext::~MemoryContext() {
  RestoreSelections();
  if (hdc_) {
    BOOL dc = DeleteDC(hdc_);
    if (!dc) AssertionFailure("dc", kSource, __LINE__);
  }
}

OffscreenContext::OffscreenContext(const DrawContext* other, const RECT& rect) : MemoryContext(other) {
  if (!hdc_) return;
  // A fresh memory context holds a monochrome bitmap, so the bitmap is made compatible with the
  // other context to get its colours.
  HDC reference = other && other->Handle() ? other->Handle() : hdc_;
  HBITMAP bitmap = CreateCompatibleBitmap(reference, rect.right - rect.left, rect.bottom - rect.top);
  if (!bitmap) {
    AssertionFailure("hobj", kSource, __LINE__);
    return;
  }
  Select(GDI_BITMAP, bitmap, true);
  // Drawing can use the same coordinates as on the target. For a rectangle from (100, 50) to (300,
  // 150) the bitmap is 200 by 100, and in MM_TEXT the point (100, 50) falls on its first pixel.
  SetWindowOrg(hdc_, rect.left, rect.top);
}

OwnerDrawContext::OwnerDrawContext(HDC hdc, const RECT& item) : item_(item) {
  if (!hdc) AssertionFailure("hdc", kSource, __LINE__);
  Adopt(hdc);
}

// The device context goes back to its provider with its former objects selected, and is not
// released here.
OwnerDrawContext::~OwnerDrawContext() { RestoreSelections(); }

HGDIOBJ CreateFontInto(DrawContext& context, const char* faceName, int height, int style) {
  LOGFONT font = {};
  font.lfHeight = height;
  font.lfItalic = (style & 1) ? 1 : 0;
  font.lfUnderline = (style & 2) ? 1 : 0;
  font.lfStrikeOut = (style & 4) ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  // The face is cut at 31 bytes, never inside a double-byte character.
  size_t n = 0;
  const char* face = faceName ? faceName : "";
  while (face[n] && n < LF_FACESIZE - 1) {
    // A lead byte right before the terminator counts as a single byte, so the scan cannot step
    // past the end. With 30 bytes taken, a double-byte character would make 32 and is left out,
    // while a single byte still fits as the 31st.
    bool lead = IsDBCSLeadByte(static_cast<BYTE>(face[n])) && face[n + 1];
    if (lead && n + 2 > LF_FACESIZE - 1) break;
    n += lead ? 2 : 1;
  }
  std::memcpy(font.lfFaceName, face, n);
  font.lfFaceName[n] = 0;
  HFONT created = CreateFontIndirect(&font);
  if (!created) {
    AssertionFailure("hobj", kSource, __LINE__);
    return nullptr;
  }
  // The context owns the font from here on. Select() does not measure, so the metrics are
  // refreshed separately.
  HGDIOBJ previous = context.Select(GDI_FONT, created, true);
  context.RefreshMetrics();
  return previous;
}

// Text beyond 1023 bytes is cut. Without tab stops a null array is passed, and TabbedTextOut uses
// its default spacing.
LONG TextOutFormatted(DrawContext& context, int x, int y, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return TabbedTextOut(context.Handle(), x, y, text, static_cast<int>(std::strlen(text)), context.TabCount(),
                       context.TabCount() ? context.TabStops() : nullptr, context.TabOrigin());
}

// LineTo leaves out its end point, but each next line starts there, so the corners are drawn too.
void DrawFrame(DrawContext& context, const RECT& rect) {
  HDC dc = context.Handle();
  MoveTo(dc, rect.left, rect.top);
  LineTo(dc, rect.right, rect.top);
  LineTo(dc, rect.right, rect.bottom);
  LineTo(dc, rect.left, rect.bottom);
  LineTo(dc, rect.left, rect.top);
}

// The size comes from the bitmap itself, and FALSE is returned when it cannot be read. The
// temporary context deselects the bitmap without deleting it.
BOOL BitBltBitmap(DrawContext& destination, int x, int y, HBITMAP bitmap, DWORD rop) {
  BITMAP shape = {};
  if (!GetObject(bitmap, sizeof shape, &shape)) return FALSE;
  MemoryContext source(&destination, bitmap);
  return BitBlt(destination.Handle(), x, y, shape.bmWidth, shape.bmHeight, source.Handle(), 0, 0, rop);
}
