// Drawing contexts: small objects around a device context that put back and
// delete whatever was selected into it, with the current font's metrics and
// tab stops at hand; font creation and formatted text output.
#pragma once

#include "win16/win16.h"

class W_Win;

// The kinds of object a context holds, one slot each.
enum GdiKind { GDI_PEN = 0, GDI_BRUSH = 1, GDI_BITMAP = 2, GDI_FONT = 3, GDI_PALETTE = 5 };

// A GDI handle with an owned flag: an owned object is deleted with it.
class GdiObject {
 public:
  GdiObject() = default;
  GdiObject(HGDIOBJ handle, bool owned) : handle(handle), owned(owned) {}
  ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  // Deletes the object now when owned, then forgets it.
  void Release();

  HGDIOBJ handle = nullptr;
  bool owned = false;
};

// The base of every context object.
class DrawContext {
 public:
  virtual ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  // The device context.
  HDC Handle() const { return hdc_; }
  // Selects `handle` into slot `kind`; a handle below 32 is the stock object
  // of that number (never owned). The slot's owned object is deleted.
  // Returns the handle that was selected before.
  HGDIOBJ Select(GdiKind kind, HGDIOBJ handle, bool owned);
  // Selects back what the context held before the first selection of each
  // kind and deletes the owned objects.
  void RestoreSelections();
  // The metrics of the selected font.
  const TEXTMETRIC& Metrics() const { return metrics_; }
  // Measures the selected font again.
  void RefreshMetrics();
  // Tab stops of TextOutFormatted: `count` positions (at most 32) relative to `origin`.
  void SetTabStops(int count, const int* positions, int origin);
  int TabCount() const { return tabCount_; }
  const int* TabStops() const { return tabStops_; }
  int TabOrigin() const { return tabOrigin_; }
  // The object in slot `kind` and whether the context owns it.
  HGDIOBJ SlotHandle(GdiKind kind) const { return slots_[kind].handle; }
  bool SlotOwned(GdiKind kind) const { return slots_[kind].owned; }

 protected:
  DrawContext() = default;
  // Takes `hdc` as the context and measures its font.
  void Adopt(HDC hdc);

  HDC hdc_ = nullptr;

 private:
  struct Slot {
    HGDIOBJ handle = nullptr;
    bool owned = false;
  };
  Slot slots_[6];
  HGDIOBJ saved_[6] = {};
  bool selected_ = false;
  TEXTMETRIC metrics_ = {};
  int tabCount_ = 0;
  int tabStops_[32] = {};
  int tabOrigin_ = 0;
};

// The client area of a window (GetDC / ReleaseDC).
class WindowContext : public DrawContext {
 public:
  explicit WindowContext(W_Win* window);
  ~WindowContext() override;

 private:
  HWND hwnd_;
};

// The whole window, frame included (GetWindowDC / ReleaseDC).
class WholeWindowContext : public DrawContext {
 public:
  explicit WholeWindowContext(W_Win* window);
  ~WholeWindowContext() override;

 private:
  HWND hwnd_;
};

// The paint cycle of a window (BeginPaint / EndPaint).
class PaintContext : public DrawContext {
 public:
  explicit PaintContext(W_Win* window);
  ~PaintContext() override;
  // What BeginPaint reported.
  const PAINTSTRUCT& Paint() const { return paint_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_ = {};
};

// A memory context compatible with `other` (null: the screen), its mapping
// mode copied, optionally with `bitmap` selected (not owned).
class MemoryContext : public DrawContext {
 public:
  explicit MemoryContext(const DrawContext* other, HBITMAP bitmap = nullptr);
  ~MemoryContext() override;
};

// A memory context on a new bitmap (owned) of `rect`'s size whose window
// origin is the rectangle's top-left, for composing before a copy.
class OffscreenContext : public MemoryContext {
 public:
  OffscreenContext(const DrawContext* other, const RECT& rect);
};

// The context WM_DRAWITEM hands over, with the item's rectangle; it is not
// released here.
class OwnerDrawContext : public DrawContext {
 public:
  OwnerDrawContext(HDC hdc, const RECT& item);
  ~OwnerDrawContext() override;
  const RECT& Item() const { return item_; }

 private:
  RECT item_;
};

// Creates a font `faceName` (at most 31 bytes) of `height` (lfHeight;
// negative: character height in pixels), italic with style bit 1, underline
// with bit 2, strike-out with bit 4, selects it owned and measures it.
// Returns the font selected before.
HGDIOBJ CreateFontInto(DrawContext& context, const char* faceName, int height, int style);
// printf-formats into 1024 bytes and draws it at (x, y) with the context's
// tab stops. Returns what TabbedTextOut returned.
LONG TextOutFormatted(DrawContext& context, int x, int y, const char* format, ...);
// The outline of `rect` in the current pen: four lines clockwise from the
// top-left corner.
void DrawFrame(DrawContext& context, const RECT& rect);
// Copies the whole of `bitmap` to (x, y) with raster operation `rop`.
// Returns what BitBlt returned.
BOOL BitBltBitmap(DrawContext& destination, int x, int y, HBITMAP bitmap, DWORD rop);
