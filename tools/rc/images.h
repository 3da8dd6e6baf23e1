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

// An ICON or CURSOR resource from a .xpm, .ico or .cur file: width, height,
// hot spot x and y (words; from the XPM's or the cursor's hot spot, else
// 0, 0), then top-down rows of 0xAARRGGBB pixels (alpha 0 for the colour
// None or a transparent pixel, else 0xFF). Sides are 1-256.
std::vector<uint8_t> LoadPointerSource(const std::string& path, const Location& where);

// The same from an .ico file (`cursor` false) or a .cur file (true): its
// 32 x 32 image, or else its largest, transparent where the mask (or, for
// 32-bit images with alpha, the alpha) says so.
std::vector<uint8_t> LoadIconFile(const std::string& path, bool cursor, const Location& where);

}  // namespace rc
