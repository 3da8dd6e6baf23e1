// ICON and CURSOR resources from .ico and .cur files: the 32 x 32 image (or
// else the largest one), its colour bits and its transparency mask.
#include "images.h"

#include "resource_model.h"

#include <fstream>
#include <sstream>

namespace rc {

namespace {

// Picks one image out of an icon or cursor file and converts it to the pointer resource layout:
// four words of size and hot spot, then top-down ARGB pixels. The directory is scanned first, then
// the chosen image's own header decides its size and depth. The offsets of the colour table,
// colour rows and mask rows follow from that header, and are checked against the image's length
// before the pixel loop reads through them. Every format problem ends in Fail, so no partial
// resource is returned.
constexpr int kMaxSide = 256;

// Reads `width` bytes, at most 4, as a little-endian number: 20 01 gives 0x0120. The caller must
// have checked the range, as indexing is unchecked. The cast stops bytes from 0x80 up from being
// sign-extended.
uint32_t Le(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
  return value;
}

// One image of the file's directory.
struct DirEntry {
  // A width of 0 marks that no entry has been chosen yet; entries read from a file have at least
  // 1.
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
  uint32_t size = 0, offset = 0;
};

}  // namespace

std::vector<uint8_t> LoadIconFile(const std::string& path, bool cursor, const Location& where) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(where, "cannot read " + path);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string file = whole.str();
  Location at{path, 0};
  // The size test comes first so that the header fields can be read. The type word is 1 for icons
  // and 2 for cursors.
  if (file.size() < 6 || Le(file, 0, 2) != 0 || Le(file, 2, 2) != (cursor ? 2u : 1u)) {
    Fail(at, cursor ? "not a .cur file" : "not an .ico file");
  }
  uint32_t count = Le(file, 4, 2);
  if (count == 0 || file.size() < 6 + size_t(count) * 16) Fail(at, "the image directory is truncated");
  // The 32 x 32 image when there is one, else the largest.
  DirEntry chosen;
  for (uint32_t i = 0; i < count; ++i) {
    size_t e = 6 + size_t(i) * 16;
    DirEntry d;
    // The directory has one byte per side, in which 0 stands for 256.
    d.width = file[e] ? static_cast<unsigned char>(file[e]) : 256;
    d.height = file[e + 1] ? static_cast<unsigned char>(file[e + 1]) : 256;
    // In an .ico entry these four bytes hold planes and bit count instead, so an icon's hot spot
    // stays 0, 0.
    if (cursor) {
      d.hotX = int(Le(file, e + 4, 2));
      d.hotY = int(Le(file, e + 6, 2));
    }
    d.size = Le(file, e + 8, 4);
    d.offset = Le(file, e + 12, 4);
    // Sides of 16, 48, 32, 64 choose 16, then 48, then 32, and 64 no longer displaces it. Among
    // equal sizes the first is kept, except that a later 32 x 32 entry replaces an earlier one.
    bool better = chosen.width == 0 || (d.width == 32 && d.height == 32) ||
                  (!(chosen.width == 32 && chosen.height == 32) && d.width * d.height > chosen.width * chosen.height);
    if (better) chosen = d;
  }
  // The offset is tested before the subtraction, which would wrap if it were past the end. The
  // 40-byte minimum covers the header fields read below.
  if (chosen.offset > file.size() || file.size() - chosen.offset < chosen.size || chosen.size < 40) {
    Fail(at, "an image lies outside the file");
  }
  const std::string image = file.substr(chosen.offset, chosen.size);
  if (image.compare(0, 4, "\x89PNG") == 0) Fail(at, "PNG images in icon files are not supported");
  if (Le(image, 0, 4) < 40) Fail(at, "the image header is not a BITMAPINFOHEADER");
  uint32_t headerSize = Le(image, 0, 4);
  int width = int(int32_t(Le(image, 4, 4)));
  // A 32-pixel-high image states 64 here. A negative height stays negative, or becomes 0, and is
  // refused below.
  int height = int(int32_t(Le(image, 8, 4))) / 2;  // the colour rows and the mask rows
  uint16_t bits = uint16_t(Le(image, 14, 2));
  uint32_t compression = Le(image, 16, 4);
  uint32_t used = Le(image, 32, 4);
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    Fail(at, "icons and cursors are 1 to 256 pixels each way");
  }
  if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    Fail(at, "icon images must be uncompressed with 1, 4, 8, 24 or 32 bits");
  }
  if (chosen.hotX >= width || chosen.hotY >= height) Fail(at, "the hot spot lies outside the image");
  // A used count of 0 means a full table, 16 entries at 4 bits.
  uint32_t colours = bits <= 8 ? (used ? used : 1u << bits) : 0;
  if (bits <= 8 && colours > (1u << bits)) Fail(at, "the colour table is larger than the bit depth allows");
  size_t tableAt = headerSize;
  size_t colourAt = tableAt + size_t(colours) * 4;
  // Rows are padded to 4 bytes: 20 pixels at 4 bits are 80 bits, hence 12 bytes.
  size_t colourStride = (size_t(width) * bits + 31) / 32 * 4;
  size_t maskAt = colourAt + colourStride * size_t(height);
  size_t maskStride = (size_t(width) + 31) / 32 * 4;
  // Covers the table, colour rows and mask, which is what allows the unchecked reads below.
  if (image.size() < maskAt + maskStride * size_t(height)) Fail(at, "the image is truncated");

  // 32-bit images may carry their transparency in the alpha bytes instead.
  bool alpha = false;
  // One nonzero alpha byte switches the whole image to alpha and the mask is then ignored; if they
  // are all zero, the mask decides.
  if (bits == 32) {
    for (size_t i = 0; i < size_t(height) * colourStride / 4 && !alpha; ++i) {
      alpha = static_cast<unsigned char>(image[colourAt + i * 4 + 3]) != 0;
    }
  }
  ByteWriter out;
  out.word(uint16_t(width));
  out.word(uint16_t(height));
  out.word(uint16_t(chosen.hotX));
  out.word(uint16_t(chosen.hotY));
  for (int row = 0; row < height; ++row) {
    size_t fileRow = size_t(height - 1 - row);  // rows are stored bottom-up
    const size_t colourRow = colourAt + fileRow * colourStride;
    const size_t maskRow = maskAt + fileRow * maskStride;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = 0;
      bool opaque = true;
      if (bits <= 8) {
        size_t bit = size_t(x) * bits;
        unsigned byte = static_cast<unsigned char>(image[colourRow + bit / 8]);
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 starts at bit 4, so the
        // shift is 0 and the low half of the byte is taken.
        unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= colours) Fail(at, "a pixel names a colour the table does not have");
        // Table entries are stored blue, green, red, so three little-endian bytes give 0xRRGGBB.
        rgb = Le(image, tableAt + size_t(index) * 4, 3);
      } else {
        size_t p = colourRow + size_t(x) * (bits / 8);
        rgb = Le(image, p, 3);
        if (alpha) opaque = static_cast<unsigned char>(image[p + 3]) >= 0x80;
      }
      if (!alpha) {
        unsigned maskByte = static_cast<unsigned char>(image[maskRow + size_t(x) / 8]);
        opaque = ((maskByte >> (7 - x % 8)) & 1) == 0;
      }
      // Transparent pixels lose their colour and become 0, the same value an XPM's None gets.
      out.dword(opaque ? 0xFF000000u | rgb : 0);
    }
  }
  return out.bytes();
}

}  // namespace rc
