#include "glyph_cache.h"

namespace gdi {

const Glyph* GlyphCache::Store(unsigned code, Glyph glyph) {
  if (const Glyph* held = Find(code)) return held;
  store_.push_back(std::move(glyph));
  const Glyph* kept = &store_.back();
  if (code < 0x100) {
    single_[code] = kept;
    return kept;
  }
  int lead = LeadSlot(code >> 8);
  // A code with no lead byte is kept but cannot be found again; text walking
  // never makes one.
  if (lead < 0 || code > 0xFFFF) return kept;
  if (!pairs_[lead]) pairs_[lead] = std::make_unique<std::array<const Glyph*, 256>>();
  (*pairs_[lead])[code & 0xFF] = kept;
  return kept;
}

}  // namespace gdi
