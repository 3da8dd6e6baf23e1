// Drawing and measuring runs of cp932 text in one font: the work behind
// TextOut, ExtTextOut, TabbedTextOut and GetTextExtent.
#pragma once

#include "font_object.h"
#include "surface.h"

#include "win16/text.h"

#include <string_view>

namespace gdi {

// Colours of text output. With `opaque`, the text's box (its extent by the
// font's cell height) is filled with `background` before the glyphs.
struct TextColors {
  uint32_t text = 0x000000;
  uint32_t background = 0xFFFFFF;
  bool opaque = false;
};

// Tab stops of tabbed output, relative to `origin`: none means every eight
// average character widths, one means every positions[0] pixels, more are
// the stops themselves, after the last of which the default spacing goes on.
struct TabStops {
  const int* positions = nullptr;
  int count = 0;
  int origin = 0;
};

// The next cp932 character of `text` at `i` (advancing it): a single byte,
// or lead << 8 | trail. A lead byte at the end stands alone.
inline unsigned NextCode(std::string_view text, size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i++]);
  if (IsDBCSLeadByte(c) && i < text.size()) return (c << 8) | static_cast<unsigned char>(text[i++]);
  return c;
}

// The width in pixels of `text` drawn in `font`; its height is tmHeight.
int RunExtent(Font& font, std::string_view text);

// Draws `text` with the top-left of its first cell at (x, y), only where
// `clip` allows; underline and strike-out as the font asks. Returns the
// advance (equal to RunExtent).
int DrawRun(const Surface& surface, const ClipList& clip, Font& font, int x, int y, std::string_view text,
            const TextColors& colors);

// ExtTextOut: ETO_OPAQUE fills `rect` with the background colour first,
// ETO_CLIPPED keeps the glyphs inside `rect` (both need `rect`); `dx`, when
// given, holds one advance per byte (a double-byte character moves by the
// sum of its two). Returns the advance.
int ExtDrawRun(const Surface& surface, const ClipList& clip, Font& font, int x, int y, UINT options,
               const Rect* rect, std::string_view text, const int* dx, const TextColors& colors);

// The pen position after a tab at `penX`.
int NextTabStop(const Font& font, const TabStops& tabs, int penX);

// TabbedTextOut when `surface` is given, else GetTabbedTextExtent: expands
// tabs to `tabs` and returns the width from x to the end of the last
// character (the height is tmHeight).
int TabbedRun(const Surface* surface, const ClipList* clip, Font& font, int x, int y, std::string_view text,
              const TabStops& tabs, const TextColors& colors);

}  // namespace gdi
