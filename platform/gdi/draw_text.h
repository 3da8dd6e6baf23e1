// DrawText: formatted text in a rectangle, with alignment, word breaks, tabs
// and & mnemonics.
#pragma once

#include "text_run.h"

namespace gdi {

// Lays `text` out in `rect` by the DT_ flags of `format` and draws it onto
// `surface` (which may be null when only measuring). With DT_CALCRECT
// nothing is drawn and `rect` becomes the box the text needs (right at the
// widest line, bottom below the last). Unless DT_NOPREFIX, "&x" underlines
// x and "&&" is one "&". Returns the height of the text.
int DrawTextLayout(const Surface* surface, const ClipList* clip, Font& font, std::string_view text, Rect& rect,
                   UINT format, const TextColors& colors);

}  // namespace gdi
