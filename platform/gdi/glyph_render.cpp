// Rendering one character of a Font into a coverage bitmap for its cache.
#include "font_object.h"

#include "font_faces.h"

#include "win16/text.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

// A code that is no cp932 character at all: it has no Unicode form and draws
// as the half-width box.
constexpr unsigned kBadCode = 0x80;

// A hollow box in a cell of `advance` pixels, standing on the baseline.
Glyph BoxGlyph(int advance, int ascent, int ppem) {
  Glyph g;
  g.advance = advance;
  g.left = 1;
  g.width = std::max(1, advance - 2);
  int height = std::max(2, ppem * 3 / 4);
  g.top = std::max(0, ascent - height);
  g.rows = std::max(1, ascent - g.top);
  g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (y == 0 || y == g.rows - 1 || x == 0 || x == g.width - 1)
        g.coverage[static_cast<size_t>(y) * g.width + x] = 255;
    }
  }
  return g;
}

// Copies a FreeType bitmap into 8-bit coverage.
void CopyBitmap(const FT_Bitmap& bitmap, Glyph& g) {
  g.width = static_cast<int>(bitmap.width);
  g.rows = static_cast<int>(bitmap.rows);
  g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
  int pitch = bitmap.pitch;
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* src =
        pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch
                   : bitmap.buffer + static_cast<ptrdiff_t>(g.rows - 1 - y) * -pitch;
    uint8_t* dst = g.coverage.data() + static_cast<size_t>(y) * g.width;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
      for (int x = 0; x < g.width; ++x) dst[x] = static_cast<uint8_t>(src[x] * 255 / levels);
    }
  }
}

// Synthetic bold: every stroke is drawn again one pixel to the right.
void Smear(Glyph& g) {
  if (g.width == 0) return;
  int width = g.width + 1;
  std::vector<uint8_t> out(static_cast<size_t>(width) * g.rows, 0);
  for (int y = 0; y < g.rows; ++y) {
    const uint8_t* src = g.coverage.data() + static_cast<size_t>(y) * g.width;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      uint8_t here = x < g.width ? src[x] : 0;
      uint8_t left = x > 0 ? src[x - 1] : 0;
      dst[x] = std::max(here, left);
    }
  }
  g.width = width;
  g.coverage.swap(out);
}

// Keeps only the rows inside the character cell, so that a row of text never
// leaves ink in the rows above or below it.
void CropToCell(Glyph& g, int cellHeight) {
  int first = std::max(0, -g.top);
  int last = std::min(g.rows, cellHeight - g.top);
  if (last <= first) {
    g.rows = g.width = 0;
    g.coverage.clear();
    return;
  }
  if (first == 0 && last == g.rows) return;
  std::vector<uint8_t> kept(g.coverage.begin() + static_cast<ptrdiff_t>(first) * g.width,
                            g.coverage.begin() + static_cast<ptrdiff_t>(last) * g.width);
  g.coverage.swap(kept);
  g.top += first;
  g.rows = last - first;
}

// Renders the loaded glyph. Some faces' own hinting rounds a bar one pixel
// thin (IPAGothic's underscore at 16 to 20 pixels) to no row at all; such an
// outline is drawn again unhinted and `*thin` is set, so ink never vanishes.
bool RenderGlyph(FT_GlyphSlot slot, FT_Render_Mode mode, bool* thin) {
  *thin = false;
  const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0;
  if (FT_Render_Glyph(slot, mode) != 0) return false;
  if (!outline || (slot->bitmap.rows > 0 && slot->bitmap.width > 0)) return true;
  FT_Face face = slot->face;
  const FT_Int32 unhinted =
      FT_LOAD_NO_HINTING | (mode == FT_RENDER_MODE_MONO ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  *thin = true;
  return FT_Load_Glyph(face, slot->glyph_index, unhinted) == 0 && FT_Render_Glyph(face->glyph, mode) == 0;
}

// What the hinting meant for a bar it rounded away: one solid row, where
// most of the unhinted ink falls, as wide as the ink.
void SnapToOneRow(Glyph& g) {
  if (g.rows == 0 || g.width == 0) return;
  int best = 0;
  long bestSum = -1;
  for (int y = 0; y < g.rows; ++y) {
    long sum = 0;
    for (int x = 0; x < g.width; ++x) sum += g.coverage[static_cast<size_t>(y) * g.width + x];
    if (sum > bestSum) bestSum = sum, best = y;
  }
  std::vector<uint8_t> row(static_cast<size_t>(g.width), 0);
  for (int x = 0; x < g.width; ++x) {
    int column = 0;
    for (int y = 0; y < g.rows; ++y) column += g.coverage[static_cast<size_t>(y) * g.width + x];
    row[static_cast<size_t>(x)] = static_cast<uint8_t>(column >= 64 ? 255 : column);
  }
  g.coverage.swap(row);
  g.top += best;
  g.rows = 1;
}

}  // namespace

const Glyph& Font::Render(unsigned code) {
  bool pair = code >= 0x100;
  if (pair && (code > 0xFFFF || !IsDBCSLeadByte(static_cast<BYTE>(code >> 8)))) return GlyphOf(kBadCode);
  int cellAdvance = pair ? 2 * halfAdvance_ : halfAdvance_;
  char32_t cp = Cp932CharToUnicode(code);

  FT_Face face = nullptr;
  FT_UInt index = 0;
  if (cp != 0xFFFD) {
    index = FT_Get_Char_Index(faces_->primary, cp);
    if (index) {
      face = faces_->primary;
    } else {
      const std::vector<FallbackFile>& files = FallbackFiles(face_.role);
      for (size_t i = 0; i < files.size() && i < faces_->fallbacks.size() && !face; ++i) {
        if (!Covers(files[i], cp)) continue;
        FontFaceSet::Fallback& slot = faces_->fallbacks[i];
        if (!slot.face && !slot.failed) {
          slot.face = faces_->OpenSized(files[i].path, files[i].index);
          slot.failed = !slot.face;
        }
        if (!slot.face) continue;
        index = FT_Get_Char_Index(slot.face, cp);
        if (index) face = slot.face;
      }
    }
  }
  FT_Int32 flags = FT_LOAD_DEFAULT | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  const FT_Render_Mode mode = mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  bool thin = false;
  if (!face || FT_Load_Glyph(face, index, flags) != 0 || !RenderGlyph(face->glyph, mode, &thin)) {
    int advance = face_.fixedPitch ? cellAdvance : pair ? ppemX_ : (ppemX_ + 1) / 2;
    return *cache_.Store(code, BoxGlyph(advance, metrics_.tmAscent, ppem_));
  }
  FT_GlyphSlot slot = face->glyph;
  Glyph g;
  int natural = static_cast<int>((slot->advance.x + 32) >> 6);
  g.advance = face_.fixedPitch ? cellAdvance : natural;
  // A glyph of another width (from a fallback face) is centred in its cells.
  int offset = face_.fixedPitch ? (cellAdvance - natural) / 2 : 0;
  CopyBitmap(slot->bitmap, g);
  g.left = slot->bitmap_left + offset;
  g.top = metrics_.tmAscent - slot->bitmap_top;
  if (thin && g.rows > 0) SnapToOneRow(g);
  // A low line hinted to just below a tight cell is drawn in its last rows.
  if (g.rows > 0 && g.top >= metrics_.tmHeight) g.top = std::max(0, metrics_.tmHeight - g.rows);
  if (synthBold_) Smear(g);
  CropToCell(g, metrics_.tmHeight);
  return *cache_.Store(code, std::move(g));
}

}  // namespace gdi
