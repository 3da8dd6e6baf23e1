// Text output and measuring on contexts, over the font engine: alignment,
// colours, background mode, clipping and origins.
#include "device.h"
#include "draw_text.h"
#include "face_match.h"
#include "font_object.h"
#include "text_run.h"
#include "window_dc.h"

#include "win16/host.h"

#include <atomic>
#include <cstring>

using namespace gdi;

namespace {

// Draws and measures text on device contexts. The entry points take the table lock, find the
// context and its selected font, and pass the text to the font engine's run and layout functions.
// Drawing calls also turn alignment and origins into a surface position, reduce the touched area
// to black and white on monochrome targets, and report the text last, because reporting gives up
// the lock. Measuring calls need a context and a font but no surface. The observer is atomic
// because it is replaced without the table lock.
std::atomic<TextObserver> observer{nullptr};

// Tells the observer of text drawn at surface pixel (sx, sy) of a window
// context. The table lock is let go first: the observer belongs to the
// window system, whose own lock is taken before GDI's, never after.
void Report(std::unique_lock<std::recursive_mutex>& lock, HDC hdc, const Target& t, int sx, int sy,
            std::string_view bytes) {
  // Loaded once, so that a change made by another thread cannot turn it null between the test and
  // the call.
  TextObserver o = observer.load();
  if (!o || t.dc->kind != DcKind::Window) return;
  const DcState& s = t.dc->state;
  // Everything the observer needs is gathered while the lock is held, since the context may change
  // or vanish afterwards. The text itself is only a view of the caller's bytes, so an observer
  // that keeps it must copy it.
  TextRecord record{hdc, sx - t.devX, sy - t.devY, s.textColor, s.bkColor, s.bkMode == OPAQUE, bytes};
  // The mutex is recursive, so this gives up one level only; if the thread already held the lock
  // before the entry point, the observer still runs under it.
  lock.unlock();
  o(record);
}

TextColors ColorsOf(const Target& t) {
  return TextColors{t.Pixel(t.dc->state.textColor), t.Pixel(t.dc->state.bkColor), t.dc->state.bkMode == OPAQUE};
}

// Antialiased glyph edges become black or white on a monochrome bitmap.
void Threshold(const Target& t, const Rect& r) {
  if (!t.mono) return;
  for (const Rect& c : t.clip->Rects()) {
    // Cutting to the clip keeps the writes inside the surface and leaves pixels that drawing could
    // not touch as they were.
    Rect cut = Intersect(c, r);
    for (int y = cut.top; y < cut.bottom; ++y) {
      uint32_t* row = t.surface.Row(y);
      // Grey 0x80 sums to 384 and turns white, 0x7F sums to 381 and turns black. Pure black and
      // white map to themselves, so overlapping passes do no harm.
      for (int x = cut.left; x < cut.right; ++x) row[x] = ToMono(row[x]);
    }
  }
}

// The cell's top-left for text of `width` placed at (x, y) by `align`;
// moves the current position when TA_UPDATECP asks.
void Place(DcData& dc, const TEXTMETRIC& tm, int width, int& x, int& y) {
  UINT align = dc.state.textAlign;
  // In this mode the caller's coordinates are ignored and the text starts from the current
  // position.
  if (align & TA_UPDATECP) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  int left = x;
  // TA_CENTER contains the TA_RIGHT bit, so the masked value must be compared whole; testing
  // single bits would confuse the two.
  switch (align & TA_CENTER) {
    case TA_CENTER: left = x - width / 2; break;
    case TA_RIGHT: left = x - width; break;
    default: break;
  }
  if (align & TA_UPDATECP) {
    // From position 100 with width 30, left-aligned text moves it to 130 and right-aligned text to
    // 70; centred text leaves it alone.
    if ((align & TA_CENTER) == TA_LEFT) dc.state.position.x = x + width;
    else if ((align & TA_CENTER) == TA_RIGHT) dc.state.position.x = x - width;
  }
  switch (align & TA_BASELINE) {
    // Here y names the baseline, so the ascent is taken off to reach the top of the cell.
    case TA_BASELINE: y -= tm.tmAscent; break;
    case TA_BOTTOM: y -= tm.tmHeight; break;
    default: break;
  }
  x = left;
}

// Reads one advance for each byte of text, so the array must hold at least n entries.
int DxSum(const int* dx, size_t n) {
  int sum = 0;
  for (size_t i = 0; i < n; ++i) sum += dx[i];
  return sum;
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx) {
  if (!text && count > 0) return FALSE;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  std::shared_ptr<Font> font = SelectedFont(*t.dc);
  if (!font) return FALSE;
  std::string_view run(text ? text : "", count);
  const TEXTMETRIC& tm = font->Metrics();
  int width = dx ? DxSum(dx, run.size()) : RunExtent(*font, run);
  // Must come before the surface test below: a context without pixels draws nothing but still
  // moves its current position.
  Place(*t.dc, tm, width, x, y);
  if (!t.surface.pixels) return TRUE;
  int sx = t.X(x), sy = t.Y(y);
  TextColors colors = ColorsOf(t);
  // Widened by the font height on each side for glyphs that reach beyond their advance widths.
  // Height 16 and width 40 at x = 100 give columns 84 to 155.
  Rect box{sx - tm.tmHeight, sy, sx + width + tm.tmHeight, sy + tm.tmHeight};
  if (rect) {
    Rect r = t.ToSurface(rect->left, rect->top, rect->right, rect->bottom);
    ExtDrawRun(t.surface, *t.clip, *font, sx, sy, options, &r, run, dx, colors);
    // The rectangle may extend well beyond the text, so it gets its own pass besides the one over
    // the text box.
    Threshold(t, r);
  } else {
    ExtDrawRun(t.surface, *t.clip, *font, sx, sy, 0, nullptr, run, dx, colors);
  }
  Threshold(t, box);
  Report(lock, hdc, t, sx, sy, run);
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  // A negative count would become a huge unsigned length in the cast below.
  if (count < 0) return FALSE;
  return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabStops,
                   int tabOrigin) {
  if (count < 0 || (!text && count > 0)) return 0;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return 0;
  std::shared_ptr<Font> font = SelectedFont(*t.dc);
  if (!font) return 0;
  std::string_view run(text ? text : "", static_cast<size_t>(count));
  const TEXTMETRIC& tm = font->Metrics();
  UINT align = t.dc->state.textAlign;
  // Place is not used here because the width is known only once the tabs are expanded. Horizontal
  // alignment is therefore not applied: x is the left edge.
  if (align & TA_UPDATECP) {
    x = t.dc->state.position.x;
    y = t.dc->state.position.y;
  }
  // TA_BASELINE contains the TA_BOTTOM bit, so it has to be tested first and in full.
  if ((align & TA_BASELINE) == TA_BASELINE) y -= tm.tmAscent;
  else if (align & TA_BOTTOM) y -= tm.tmHeight;
  // The tab origin is converted to surface pixels to match sx. Without an array the count is
  // forced to 0, whatever the caller passed.
  TabStops tabs{tabStops, tabStops ? tabCount : 0, t.X(tabOrigin)};
  int sx = t.X(x), sy = t.Y(y);
  int width;
  if (t.surface.pixels) {
    width = TabbedRun(&t.surface, &*t.clip, *font, sx, sy, run, tabs, ColorsOf(t));
    Threshold(t, Rect{sx - tm.tmHeight, sy, sx + width + tm.tmHeight, sy + tm.tmHeight});
  } else {
    // Measures only, but still from sx, so the tabs fall where they would when drawing.
    width = TabbedRun(nullptr, nullptr, *font, sx, 0, run, tabs, TextColors{});
  }
  // The position has to be stored before Report, which lets go of the lock that guards the
  // context.
  if (align & TA_UPDATECP) t.dc->state.position.x = x + width;
  if (t.surface.pixels) Report(lock, hdc, t, sx, sy, run);
  // The metrics can still be read after the lock is gone because the local shared pointer keeps
  // the font alive.
  return MAKELONG(width, tm.tmHeight);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int* tabStops) {
  if (count < 0 || (!text && count > 0)) return 0;
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  std::shared_ptr<Font> font = SelectedFont(*dc);
  if (!font) return 0;
  // Both the text and the tab origin start at 0, so the result does not depend on where the text
  // will be drawn.
  TabStops tabs{tabStops, tabStops ? tabCount : 0, 0};
  int width = TabbedRun(nullptr, nullptr, *font, 0, 0, std::string_view(text ? text : "", size_t(count)), tabs,
                        TextColors{});
  return static_cast<DWORD>(MAKELONG(width, font->Metrics().tmHeight));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size) {
  if (!size || count < 0 || (!text && count > 0)) return FALSE;
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  std::shared_ptr<Font> font = SelectedFont(*dc);
  if (!font) return FALSE;
  size->cx = RunExtent(*font, std::string_view(text ? text : "", static_cast<size_t>(count)));
  size->cy = font->Metrics().tmHeight;
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
  SIZE size{};
  if (!GetTextExtentPoint(hdc, text, count, &size)) return 0;
  // Each half keeps 16 bits: a width of 70000 comes back as 4464. GetTextExtentPoint returns the
  // full values.
  return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  if (!tm) return FALSE;
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  std::shared_ptr<Font> font = SelectedFont(*dc);
  if (!font) return FALSE;
  *tm = font->Metrics();
  return TRUE;
}

int GetTextFace(HDC hdc, int count, LPSTR face) {
  if (!face || count < 1) return 0;
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  std::shared_ptr<Font> font = SelectedFont(*dc);
  if (!font) return 0;
  const char* name = font->Logical().lfFaceName;
  if (!name[0]) name = "System";
  // One byte is held back for the terminator, which the returned length does not count.
  size_t n = 0, limit = static_cast<size_t>(count - 1);
  while (name[n] && n < LF_FACESIZE) {
    // A lead byte and its trail byte are taken together, so a short buffer never ends in half a
    // character. With count 4 and a name of two double-byte characters, only the first is copied
    // and 2 is returned.
    size_t step = IsDBCSLeadByte(static_cast<BYTE>(name[n])) && name[n + 1] ? 2 : 1;
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(face, name, n);
  face[n] = '\0';
  return static_cast<int>(n);
}

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
  // Null text is accepted only with a count of 0; a negative count asks for strlen, which needs a
  // real string.
  if (!rect || (!text && count != 0)) return 0;
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return 0;
  std::shared_ptr<Font> font = SelectedFont(*t.dc);
  if (!font) return 0;
  size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
  std::string_view body(text ? text : "", n);
  Rect r = t.ToSurface(rect->left, rect->top, rect->right, rect->bottom);
  // The layout call receives r, which is read back for DT_CALCRECT; this copy keeps the rectangle
  // as the caller gave it.
  Rect drawn = r;
  // With DT_TABSTOP the high byte is the tab size, not DT_CALCRECT and its
  // neighbours.
  UINT flags = (format & DT_TABSTOP) ? format & ~0xFF00u : format;
  // A tab size of 4 in the high byte is 0x0400, the same bit as DT_CALCRECT, hence the test on the
  // masked flags. The layout call still gets the full format, since the tab size is in it.
  bool drawing = !(flags & DT_CALCRECT) && t.surface.pixels;
  int height = DrawTextLayout(drawing ? &t.surface : nullptr, drawing ? &*t.clip : nullptr, *font, body, r, format,
                              ColorsOf(t));
  if (flags & DT_CALCRECT) {
    *rect = RECT{r.left - t.dx, r.top - t.dy, r.right - t.dx, r.bottom - t.dy};
  } else if (drawing) {
    // Glyphs may reach past the rectangle when DT_NOCLIP is set.
    Threshold(t, (flags & DT_NOCLIP) ? t.surface.Bounds() : drawn);
    // The reported point is the rectangle's top-left corner, not the place of the first glyph.
    Report(lock, hdc, t, drawn.left, drawn.top, body);
  }
  return height;
}

namespace gdi {

// Returns the previous observer so that the caller can put it back. A report that has already
// loaded the old one may still call it after this returns.
TextObserver SetTextObserver(TextObserver next) { return observer.exchange(next); }

}  // namespace gdi

HostTextObserver HostSetTextObserver(HostTextObserver next) { return gdi::SetTextObserver(next); }

std::string HostFontFamily(HFONT font) {
  auto lock = gdi::TableLock();
  gdi::Object* o = gdi::FindKind(HANDLE_VALUE(font), gdi::Kind::Font);
  // Gives the family of the realised face, which may differ from the name in the LOGFONT. The
  // string is copied before the lock is released; a handle that is no font, or one without a
  // realised font, gives an empty string.
  return o && o->font.font ? o->font.font->Face().family : std::string();
}

std::string HostFontconfigFamily(const std::string& utf8Name) { return gdi::FamilyByRules(utf8Name); }

namespace gdi {

}  // namespace gdi
