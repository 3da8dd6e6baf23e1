// Bitmaps: monochrome and 32-bit colour bitmaps, their bits, and bitmaps
// loaded from BITMAP resources.
#include "device.h"

#include "win16/resources.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace {

// Keeps each bitmap as one 32-bit value per pixel, monochrome ones included, and converts to
// packed rows only at the API boundary. The creating functions build an object through NewBitmap
// and enter it in the shared handle table under TableLock. Reading and setting bits look the
// object up under the same lock and hand it to WriteBits or ReadBits, which mirror each other.
// LoadBitmap decodes a resource with FromDib before it takes the lock.
constexpr int kMaxSide = 0x7FFF;
// At four bytes a pixel this caps a bitmap at 256 MB, which also keeps BitsSize within a LONG.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Rows are padded to whole 16-bit words: a width of 16 needs 2 bytes, a width of 17 needs 4.
int MonoStride(int width) { return (width + 15) / 16 * 2; }

// The size in the packed exchange format, not in memory, where a monochrome pixel also takes four
// bytes.
LONG BitsSize(const BitmapData& bm) {
  return bm.bitsPixel == 1 ? MonoStride(bm.width) * bm.height : bm.width * 4 * bm.height;
}

// A new zero-filled bitmap, or null when the size cannot be held.
std::unique_ptr<Object> NewBitmap(int width, int height, int bitsPixel) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels) {
    return nullptr;
  }
  auto o = std::make_unique<Object>();
  o->kind = Kind::Bitmap;
  o->bitmap.width = width;
  o->bitmap.height = height;
  o->bitmap.bitsPixel = bitsPixel;
  o->bitmap.pixels.assign(static_cast<size_t>(width) * height, 0);
  return o;
}

// Unpacks at most BitsSize bytes into the pixels and returns how many were used. A shorter count
// changes just the leading part of the bitmap and leaves the rest as it was.
LONG ReadBits(BitmapData& bm, const BYTE* src, LONG count) {
  LONG n = std::min(count, BitsSize(bm));
  if (bm.bitsPixel == 1) {
    int stride = MonoStride(bm.width);
    for (LONG i = 0; i < n; ++i) {
      int y = static_cast<int>(i / stride), xByte = static_cast<int>(i % stride);
      for (int b = 0; b < 8; ++b) {
        int x = xByte * 8 + b;
        // The remaining bits are row padding. At width 17, byte 2 carries only pixel 16 and byte 3
        // carries none; without this check they would spill into the next row.
        if (x >= bm.width) break;
        bm.pixels[static_cast<size_t>(y) * bm.width + x] = (src[i] >> (7 - b)) & 1 ? 0xFFFFFF : 0;
      }
    }
  } else {
    // A trailing partial pixel is ignored and not counted: 10 bytes set two pixels and return 8.
    LONG whole = n / 4;
    for (LONG i = 0; i < whole; ++i) {
      const BYTE* p = src + i * 4;
      bm.pixels[static_cast<size_t>(i)] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    n = whole * 4;
  }
  return n;
}

LONG WriteBits(const BitmapData& bm, BYTE* dst, LONG count) {
  LONG n = std::min(count, BitsSize(bm));
  if (bm.bitsPixel == 1) {
    int stride = MonoStride(bm.width);
    for (LONG i = 0; i < n; ++i) {
      int y = static_cast<int>(i / stride), xByte = static_cast<int>(i % stride);
      BYTE v = 0;
      for (int b = 0; b < 8; ++b) {
        int x = xByte * 8 + b;
        // Bit 7 is the leftmost pixel. Padding bits past the width stay 0, and a nonzero pixel
        // becomes 1.
        if (x < bm.width && bm.pixels[static_cast<size_t>(y) * bm.width + x]) v |= BYTE(0x80 >> b);
      }
      dst[i] = v;
    }
  } else {
    LONG whole = n / 4;
    for (LONG i = 0; i < whole; ++i) {
      uint32_t p = bm.pixels[static_cast<size_t>(i)];
      BYTE* d = dst + i * 4;
      d[0] = BYTE(p);
      d[1] = BYTE(p >> 8);
      d[2] = BYTE(p >> 16);
      d[3] = 0;
    }
    n = whole * 4;
  }
  return n;
}

// Builds the value from the last byte down, so neither alignment nor host byte order matters: 34
// 12 gives 0x1234.
uint32_t Le(const BYTE* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// A bitmap from a packed device-independent bitmap (info header, colour
// table, pixels), or null when it is malformed.
std::unique_ptr<Object> FromDib(const BYTE* data, DWORD size) {
  // The fixed info header takes 40 bytes, so this must come before any field is read.
  if (size < 40) return nullptr;
  uint32_t headerSize = Le(data, 4);
  int32_t width = static_cast<int32_t>(Le(data + 4, 4));
  int32_t height = static_cast<int32_t>(Le(data + 8, 4));
  unsigned planes = Le(data + 12, 2), bits = Le(data + 14, 2);
  uint32_t compression = Le(data + 16, 4), used = Le(data + 32, 4);
  if (headerSize < 40 || headerSize > size || planes != 1 || compression != 0) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  bool topDown = height < 0;
  // The height is range-checked before it is negated below, since negating the smallest int would
  // overflow.
  if (width < 1 || height == 0 || height < -kMaxSide || height > kMaxSide || width > kMaxSide) return nullptr;
  int rows = topDown ? -height : height;
  // Up to 8 bits, a count of 0 means a full table, such as 16 entries at 4 bits. Deeper formats
  // have no need of the table, but its entries still have to be skipped to reach the pixels.
  uint32_t colours = bits <= 8 ? (used ? used : 1u << bits) : used;
  if (bits <= 8 && colours > (1u << bits)) return nullptr;
  if (colours > 256) return nullptr;
  size_t tableAt = headerSize, pixelsAt = tableAt + size_t(colours) * 4;
  // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, stored in 32 bytes.
  size_t stride = (size_t(width) * bits + 31) / 32 * 4;
  // The first test keeps the subtraction from wrapping, and dividing instead of multiplying avoids
  // overflow with large strides.
  if (pixelsAt > size || (size - pixelsAt) / stride < size_t(rows)) return nullptr;
  // Entries beyond the stored colours stay black, so a pixel index past a short table still reads
  // a defined value.
  uint32_t table[256] = {};
  for (uint32_t i = 0; i < colours; ++i) {
    const BYTE* q = data + tableAt + i * 4;
    table[i] = uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
  }
  std::unique_ptr<Object> o = NewBitmap(width, rows, bits == 1 ? 1 : 32);
  if (!o) return nullptr;
  BitmapData& bm = o->bitmap;
  for (int r = 0; r < rows; ++r) {
    const BYTE* line = data + pixelsAt + stride * size_t(r);
    // A positive height means the last row is stored first, so file row 0 lands on row rows - 1.
    int y = topDown ? r : rows - 1 - r;
    uint32_t* out = bm.pixels.data() + size_t(y) * width;
    for (int x = 0; x < width; ++x) {
      uint32_t p = 0;
      switch (bits) {
        case 1: p = table[(line[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: p = table[(line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
        case 8: p = table[line[x]]; break;
        case 16: {
          uint32_t v = Le(line + x * 2, 2);
          uint32_t r5 = (v >> 10) & 0x1F, g5 = (v >> 5) & 0x1F, b5 = v & 0x1F;
          // Each 5-bit channel is widened by repeating its top bits, so 31 becomes 255 and 16
          // becomes 132.
          p = ((r5 << 3 | r5 >> 2) << 16) | ((g5 << 3 | g5 >> 2) << 8) | (b5 << 3 | b5 >> 2);
          break;
        }
        case 24: p = Le(line + x * 3, 3); break;
        case 32: p = Le(line + x * 4, 3); break;
      }
      out[x] = bits == 1 ? ToMono(p) : p;
    }
  }
  return o;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  auto lock = TableLock();
  std::unique_ptr<Object> o = NewBitmap(width, height, static_cast<int>(bitsPerPixel));
  if (!o) return nullptr;
  // No length is passed in, so the caller's buffer must hold all BitsSize bytes.
  if (bits) ReadBits(o->bitmap, static_cast<const BYTE*>(bits), BitsSize(o->bitmap));
  return MAKE_HANDLE(HBITMAP, Insert(std::move(o)));
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return nullptr;
  BitmapData* current = SelectedBitmap(*dc);
  bool mono = current && current->bitsPixel == 1;
  // CreateBitmap takes TableLock again while it is held here, so the lock has to allow nesting in
  // one thread. Contexts other than memory ones have no selected bitmap and get 32 bits.
  return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
  if (!bits || count <= 0) return 0;
  auto lock = TableLock();
  Object* o = FindKind(HANDLE_VALUE(bitmap), Kind::Bitmap);
  return o ? WriteBits(o->bitmap, static_cast<BYTE*>(bits), count) : 0;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  if (!bits || count == 0) return 0;
  auto lock = TableLock();
  Object* o = FindKind(HANDLE_VALUE(bitmap), Kind::Bitmap);
  // Stock bitmaps are shared, so their pixels may not be changed.
  if (!o || o->stock) return 0;
  // Clamped first, because a larger DWORD could turn negative as a LONG.
  LONG n = count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(count);
  return ReadBits(o->bitmap, static_cast<const BYTE*>(bits), n);
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResource(instance, name, RT_BITMAP);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(instance, found);
  if (!loaded) return nullptr;
  const BYTE* data = static_cast<const BYTE*>(LockResource(loaded));
  DWORD size = SizeofResource(instance, found);
  // FromDib copies the pixels into its own object, so the resource can be released before the
  // result is inserted.
  std::unique_ptr<Object> o = data ? FromDib(data, size) : nullptr;
  UnlockResource(loaded);
  FreeResource(loaded);
  if (!o) return nullptr;
  auto lock = TableLock();
  return MAKE_HANDLE(HBITMAP, Insert(std::move(o)));
}
