// Rendered glyphs of one font, kept per cp932 code.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace gdi {

// One character as drawn: a coverage bitmap placed relative to the pen.
struct Glyph {
  int advance = 0;  // pen movement in pixels
  int left = 0;     // first bitmap column, from the pen position
  int top = 0;      // first bitmap row, from the top of the character cell
  int width = 0, rows = 0;
  std::vector<uint8_t> coverage;  // width * rows values 0-255, row by row
};

// The cache: single-byte codes in a flat table, double-byte codes in one
// table per lead byte made when first used.
class GlyphCache {
 public:
  // The cached glyph of cp932 `code`, or null when it has not been rendered.
  const Glyph* Find(unsigned code) const {
    if (code < 0x100) return single_[code];
    int lead = LeadSlot(code >> 8);
    if (lead < 0 || !pairs_[lead] || code > 0xFFFF) return nullptr;
    return (*pairs_[lead])[code & 0xFF];
  }
  // Stores `glyph` for `code` (once) and returns the kept copy.
  const Glyph* Store(unsigned code, Glyph glyph);
  // The number of glyphs held.
  size_t Size() const { return store_.size(); }

 private:
  // 0-59 for the cp932 lead bytes 0x81-0x9F and 0xE0-0xFC, else -1.
  static int LeadSlot(unsigned lead) {
    if (lead >= 0x81 && lead <= 0x9F) return static_cast<int>(lead - 0x81);
    if (lead >= 0xE0 && lead <= 0xFC) return static_cast<int>(lead - 0xE0 + 31);
    return -1;
  }

  std::array<const Glyph*, 256> single_{};
  std::array<std::unique_ptr<std::array<const Glyph*, 256>>, 60> pairs_;
  std::deque<Glyph> store_;  // a deque keeps the handed-out pointers valid
};

}  // namespace gdi
