// Bitmap, icon and cursor sources: BMP files and XPM drawings.
#pragma once

#include "diagnostics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A BITMAP resource from a .bmp (uncompressed, 1/4/8/16/24/32 bits) or a
// .xpm file (no transparent colour): a packed DIB, that is a 40-byte
// BITMAPINFOHEADER, the colour table and the pixel rows. Fails at the file's
// line for a malformed source, or at `where` when it cannot be read.
std::vector<uint8_t> LoadBitmapSource(const std::string& path, const Location& where);

// An ICON or CURSOR resource from a .xpm file: width, height, hot spot x and
// y (words; from the XPM's hot spot, else 0, 0), then top-down rows of
// 0xAARRGGBB pixels (alpha 0 for the colour None, else 0xFF). Sides are 1-256.
std::vector<uint8_t> LoadPointerSource(const std::string& path, const Location& where);

}  // namespace rc
