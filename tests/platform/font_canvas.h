// The font tests' view of text drawing, through the Windows API alone: fonts
// made by CreateFontIndirect and measured by GetTextMetrics and
// GetTextExtent, and canvases that are memory contexts with a 32-bit bitmap,
// drawn on by TextOut, ExtTextOut, TabbedTextOut and DrawText, their pixels
// read back after every drawing.
#pragma once

#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/host.h"
#include "win16/text.h"

#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace font_test {

// The size of the default font's cell (lfHeight 0).
constexpr int kDefaultCellHeight = 16;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Text and background colours as pixels (0x00RRGGBB); `opaque` fills the box.
struct TextColors {
  uint32_t text = 0x000000;
  uint32_t background = 0xFFFFFF;
  bool opaque = false;
};

inline COLORREF ColorOf(uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

// The face a font is drawn with.
struct FaceChoice {
  std::string family;
};

// A logical font and what GetTextMetrics says of it.
class Font {
 public:
  // Null when CreateFontIndirect refuses `lf`.
  static std::shared_ptr<Font> Create(const LOGFONT& lf) {
    HFONT h = CreateFontIndirect(&lf);
    return h ? std::shared_ptr<Font>(new Font(h, true)) : nullptr;
  }
  // A stock font (GetStockObject), or null when `id` names none.
  static std::shared_ptr<Font> Stock(int id) {
    HGDIOBJ h = GetStockObject(id);
    return h ? std::shared_ptr<Font>(new Font(static_cast<HFONT>(h), false)) : nullptr;
  }
  ~Font() {
    if (owned_) DeleteObject(handle_);
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  HFONT handle() const { return handle_; }
  const TEXTMETRIC& Metrics() const { return metrics_; }
  // The em size in pixels.
  int PixelSize() const { return metrics_.tmHeight - metrics_.tmInternalLeading; }
  FaceChoice Face() const { return FaceChoice{HostFontFamily(handle_)}; }
  bool FixedPitch() const { return (metrics_.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0; }
  // The first row, and the number of rows, of the underline (or the
  // strike-out line) this font draws with lfUnderline (lfStrikeOut) set.
  int UnderlineRow() const { return LineRows(true).first; }
  int UnderlineThickness() const { return LineRows(true).second; }
  int StrikeRow() const { return LineRows(false).first; }

 private:
  Font(HFONT h, bool owned) : handle_(h), owned_(owned) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle_);
    GetTextMetrics(dc, &metrics_);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  std::pair<int, int> LineRows(bool underline) const;

  HFONT handle_;
  bool owned_;
  TEXTMETRIC metrics_{};
};

// The width of `text` in `font` (GetTextExtent).
inline int RunExtent(const Font& font, std::string_view text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font.handle());
  int width = LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
  SelectObject(dc, old);
  DeleteDC(dc);
  return width;
}

class Canvas;
inline int DrawRun(const struct Surface& surface, const struct ClipList& clip, const Font& font, int x, int y,
                   std::string_view text, const TextColors& colors);

// Where a canvas is drawn on; the canvas's own `surface`.
struct Surface {
  Canvas* canvas;
};

// What a drawing may touch: the whole canvas, or the given rectangles.
struct ClipList {
  explicit ClipList(const Surface&) {}
  ClipList(const Surface&, const std::vector<Rect>& rects) : all(false), rects(rects) {}
  bool all = true;
  std::vector<Rect> rects;
};

// A memory context holding a `width` x `height` 32-bit bitmap filled with
// `fill`; `pixels` holds what it shows after each drawing of this header.
class Canvas {
 public:
  Canvas(int w, int h, uint32_t fill = 0xFFFFFF) : width(w), height(h) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(w, h, 1, 32, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(ColorOf(fill));
    RECT all{0, 0, w, h};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
    Load();
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  // Reads the bitmap's pixels into `pixels`.
  void Load() {
    std::vector<BYTE> raw(static_cast<size_t>(width) * height * 4);
    GetBitmapBits(bitmap_, static_cast<LONG>(raw.size()), raw.data());
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<uint32_t>(raw[i * 4 + 2]) << 16 | static_cast<uint32_t>(raw[i * 4 + 1]) << 8 | raw[i * 4];
  }

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  ClipList All() const { return ClipList(surface); }
  // The box of pixels that differ from `background` (empty when none).
  Rect Ink(uint32_t background = 0xFFFFFF) const {
    Rect r{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) != background) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.right > r.left ? r : Rect{};
  }
  int CountNot(uint32_t background, const Rect& in) const {
    int n = 0;
    for (int y = in.top; y < in.bottom; ++y)
      for (int x = in.left; x < in.right; ++x) n += At(x, y) != background;
    return n;
  }

  const int width, height;
  std::vector<uint32_t> pixels;
  Surface surface{this};

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The canvas's context set up for one drawing: font, colours, background
// mode, clip and TA_UPDATECP (so the drawing's advance can be read); all put
// back, and the pixels read, when it goes.
class Drawing {
 public:
  Drawing(const Surface& surface, const ClipList& clip, const Font& font, const TextColors& colors, int x, int y)
      : canvas_(*surface.canvas), dc_(canvas_.dc()), x_(x) {
    font_ = SelectObject(dc_, font.handle());
    SetTextColor(dc_, ColorOf(colors.text));
    SetBkColor(dc_, ColorOf(colors.background));
    SetBkMode(dc_, colors.opaque ? OPAQUE : TRANSPARENT);
    SetTextAlign(dc_, TA_UPDATECP);
    MoveTo(dc_, x, y);
    if (!clip.all) {
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      for (const Rect& r : clip.rects) {
        HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
      }
      SelectClipRgn(dc_, region);
      DeleteObject(region);
    }
  }
  ~Drawing() {
    SelectClipRgn(dc_, nullptr);
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
    SelectObject(dc_, font_);
    canvas_.Load();
  }
  HDC dc() const { return dc_; }
  // How far the current position moved.
  int Advance() const { return static_cast<int16_t>(LOWORD(GetCurrentPosition(dc_))) - x_; }

 private:
  Canvas& canvas_;
  HDC dc_;
  int x_;
  HGDIOBJ font_;
};

// Blanks drawn with the line on, black on white: the rows it inks.
inline std::pair<int, int> Font::LineRows(bool underline) const {
  LOGFONT lf{};
  GetObject(handle_, sizeof lf, &lf);
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = underline ? 0 : 1;
  auto lined = Create(lf);
  Canvas canvas(64, metrics_.tmHeight + 4);
  DrawRun(canvas.surface, canvas.All(), *lined, 0, 0, "    ", TextColors{});
  Rect ink = canvas.Ink();
  return {ink.top, ink.bottom - ink.top};
}

// TextOut at (x, y); returns the advance.
inline int DrawRun(const Surface& surface, const ClipList& clip, const Font& font, int x, int y,
                   std::string_view text, const TextColors& colors) {
  Drawing d(surface, clip, font, colors, x, y);
  TextOut(d.dc(), 0, 0, text.data(), static_cast<int>(text.size()));
  return d.Advance();
}

// ExtTextOut at (x, y) with `options`, `rect` and the per-byte advances `dx`
// (or none); returns the advance.
inline int ExtDrawRun(const Surface& surface, const ClipList& clip, const Font& font, int x, int y, UINT options,
                      const Rect* rect, std::string_view text, const int* dx, const TextColors& colors) {
  Drawing d(surface, clip, font, colors, x, y);
  RECT r{};
  if (rect) r = RECT{rect->left, rect->top, rect->right, rect->bottom};
  ExtTextOut(d.dc(), 0, 0, options, rect ? &r : nullptr, text.data(), static_cast<UINT>(text.size()), dx);
  return d.Advance();
}

// TabbedTextOut's tab stops: `count` positions (one is a spacing), counted
// from `origin`.
struct TabStops {
  const int* positions = nullptr;
  int count = 0;
  int origin = 0;
};

// TabbedTextOut at (x, y) when `surface` is given, else GetTabbedTextExtent;
// returns the width.
inline int TabbedRun(const Surface* surface, const ClipList* clip, const Font& font, int x, int y,
                     std::string_view text, const TabStops& tabs, const TextColors& colors) {
  if (!surface) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font.handle());
    DWORD extent = GetTabbedTextExtent(dc, text.data(), static_cast<int>(text.size()), tabs.count, tabs.positions);
    SelectObject(dc, old);
    DeleteDC(dc);
    (void)x;
    return LOWORD(extent);
  }
  Drawing d(*surface, *clip, font, colors, 0, 0);
  SetTextAlign(d.dc(), TA_LEFT | TA_TOP);
  LONG extent = TabbedTextOut(d.dc(), x, y, text.data(), static_cast<int>(text.size()), tabs.count, tabs.positions,
                              tabs.origin);
  return LOWORD(extent);
}

// DrawText into `rect` with `format`; returns the height of the text, and
// with DT_CALCRECT the measured rectangle in `rect`.
inline int DrawTextLayout(const Surface* surface, const ClipList* clip, const Font& font, std::string_view text,
                          Rect& rect, UINT format, const TextColors& colors) {
  Drawing d(*surface, *clip, font, colors, 0, 0);
  SetTextAlign(d.dc(), TA_LEFT | TA_TOP);
  RECT r{rect.left, rect.top, rect.right, rect.bottom};
  int height = DrawText(d.dc(), text.data(), static_cast<int>(text.size()), &r, format);
  rect = Rect{r.left, r.top, r.right, r.bottom};
  return height;
}

}  // namespace font_test
