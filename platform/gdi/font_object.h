// A realised font: an installed face at one pixel size and style, its text
// metrics, and the cache of its rendered glyphs.
#pragma once

#include "face_match.h"
#include "glyph_cache.h"

#include "win16/font.h"

#include <memory>
#include <mutex>
#include <string>

namespace gdi {

// Character heights below this are rendered one bit deep (crisp stems, as
// the bitmap faces of the original screens were); larger ones antialiased.
constexpr int kMonochromeBelow = 13;

// The cell height for lfHeight 0 and for the system font: 16 px, so that the
// dialog base units are 8 x 16 on a 1024 x 768 screen.
constexpr int kDefaultCellHeight = 16;

class Font {
 public:
  // The font for `lf`, shared with earlier requests for the same LOGFONT;
  // null only when no font can be opened at all.
  static std::shared_ptr<Font> Create(const LOGFONT& lf);

  // The stock font `id` (OEM_FIXED_FONT ... SYSTEM_FIXED_FONT), or null for
  // a number that is no stock font.
  static std::shared_ptr<Font> Stock(int id);

  // The LOGFONT of a stock font; false for a number that is no stock font.
  static bool StockLogFont(int id, LOGFONT* lf);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The text metrics; they agree with what is drawn.
  const TEXTMETRIC& Metrics() const { return metrics_; }
  // The logical font it was made from.
  const LOGFONT& Logical() const { return logical_; }
  // The installed face that draws it.
  const FaceChoice& Face() const { return face_; }
  // The em size in pixels.
  int PixelSize() const { return ppem_; }
  // True when glyphs are one bit deep.
  bool Monochrome() const { return mono_; }
  // True when single-byte characters are exactly half a double-byte one.
  bool FixedPitch() const { return face_.fixedPitch; }

  // Rows from the cell top and thickness of the underline and strike-out.
  int UnderlineRow() const { return underlineRow_; }
  int UnderlineThickness() const { return underlineThickness_; }
  int StrikeRow() const { return strikeRow_; }
  int StrikeThickness() const { return strikeThickness_; }

  // Serialises glyph lookups; hold it around Glyph() calls.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(lock_); }

  // The glyph of cp932 `code` (single byte, or lead << 8 | trail), rendered
  // and cached on first use. Never null; a code with no Unicode form, or no
  // glyph in any installed font, is a box.
  const Glyph& GlyphOf(unsigned code) {
    if (const Glyph* g = cache_.Find(code)) return *g;
    return Render(code);
  }

  // The advance of `code` in pixels.
  int Advance(unsigned code) { return GlyphOf(code).advance; }

  // Glyphs held in the cache.
  size_t CachedGlyphs() const { return cache_.Size(); }

 private:
  struct Faces;
  Font() = default;
  bool Open(const LOGFONT& lf);
  const Glyph& Render(unsigned code);

  LOGFONT logical_{};
  FaceChoice face_;
  TEXTMETRIC metrics_{};
  int ppem_ = 0, ppemX_ = 0;
  bool mono_ = false, synthBold_ = false, synthItalic_ = false;
  int halfAdvance_ = 0;
  int underlineRow_ = 0, underlineThickness_ = 1, strikeRow_ = 0, strikeThickness_ = 1;
  std::unique_ptr<Faces> faces_;
  GlyphCache cache_;
  std::mutex lock_;
};

}  // namespace gdi
