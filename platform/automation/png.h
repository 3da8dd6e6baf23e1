// A small PNG encoder for framebuffer snapshots: 8-bit RGB, no filtering,
// deflate in stored blocks, so it needs no compression library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace automation {

// The PNG file bytes of a `width` x `height` picture whose pixels are
// 0x00RRGGBB, row by row. Returns an empty string for an empty picture.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels);

// Writes `bytes` to `hostPath` through a temporary file in the same folder
// renamed into place, so no half-written file is ever left. Returns false
// (with errno's text in `reason`) when it cannot.
bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* reason);

}  // namespace automation
