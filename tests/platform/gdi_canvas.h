// Test canvases for the GDI tests: a memory context with its own bitmap, and
// a plain framebuffer that window contexts (HostCreateWindowDC) draw into.
#pragma once

#include "win16/gdi.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gdi_test {

// A memory context holding a bitmap of `width` x `height` (32-bit colour,
// or monochrome when `bits` is 1), filled with `fill`.
struct MemoryCanvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  int width, height, bits;

  MemoryCanvas(int w, int h, int bitsPerPixel = 32, COLORREF fill = RGB(255, 255, 255))
      : width(w), height(h), bits(bitsPerPixel) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(w, h, 1, static_cast<UINT>(bitsPerPixel), nullptr);
    previous = SelectObject(dc, bitmap);
    Fill(fill);
  }
  ~MemoryCanvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  void Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  // Every pixel as a COLORREF, row by row, read through GetBitmapBits (so
  // that no clip region of the context hides any of them).
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out(static_cast<size_t>(width) * height);
    if (bits == 1) {
      int stride = (width + 15) / 16 * 2;
      std::vector<BYTE> raw(static_cast<size_t>(stride) * height);
      GetBitmapBits(bitmap, static_cast<LONG>(raw.size()), raw.data());
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          out[static_cast<size_t>(y) * width + x] = (raw[y * stride + x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : 0;
    } else {
      std::vector<BYTE> raw(static_cast<size_t>(width) * height * 4);
      GetBitmapBits(bitmap, static_cast<LONG>(raw.size()), raw.data());
      for (size_t i = 0; i < out.size(); ++i) out[i] = RGB(raw[i * 4 + 2], raw[i * 4 + 1], raw[i * 4]);
    }
    return out;
  }
  COLORREF At(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width + x]; }
  // The pixels as text, one character per pixel from `legend` (colour -> char),
  // '?' for others; rows separated by '|'.
  std::string Picture(COLORREF ink, char inkChar = '#', COLORREF paper = RGB(255, 255, 255)) const {
    std::vector<COLORREF> px = Pixels();
    std::string out;
    for (int y = 0; y < height; ++y) {
      if (y) out += '|';
      for (int x = 0; x < width; ++x) {
        COLORREF c = px[static_cast<size_t>(y) * width + x];
        out += c == ink ? inkChar : c == paper ? '.' : '?';
      }
    }
    return out;
  }
};

// A framebuffer of 0x00RRGGBB pixels for window contexts to draw into.
struct Framebuffer : HostFramebuffer {
  Framebuffer(int w, int h, uint32_t fill = 0xFFFFFF) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, fill);
  }
  // The number of pixels of `in` (surface pixels) that differ from `fill`.
  int CountNot(uint32_t fill, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += At(x, y) != fill;
    return n;
  }
};

}  // namespace gdi_test
