#include "snapshot.h"

#include "win16/host.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Handles every paint that waits, children included, so the framebuffer
// holds the finished dialog.
void PaintAll() {
  MSG msg;
  for (int rounds = 0; rounds < 1000 && PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++rounds) {
    DispatchMessage(&msg);
  }
}

// The caption bar of `dialog`, `width` x `height` pixels: the active caption
// colour with the title centred in the caption text colour.
std::vector<uint32_t> CaptionBar(HWND dialog, int width, int height) {
  std::vector<uint32_t> pixels;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (!dc || !bitmap) return pixels;
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT bar{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  FillRect(dc, &bar, brush);
  DeleteObject(brush);
  char title[256] = {};
  GetWindowText(dialog, title, sizeof title);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  DrawText(dc, title, -1, &bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = Rgb(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

}  // namespace

bool SaveDialogPng(HWND dialog, const std::string& path, std::string* error) {
  UpdateWindow(dialog);
  PaintAll();
  HostFramebuffer client;
  if (!HostHeadlessSurface(dialog, &client) || client.width <= 0 || client.height <= 0) {
    *error = "the dialog has no framebuffer";
    return false;
  }
  // A one-pixel black frame around the title bar (when there is a caption)
  // and the client area.
  bool captioned = (GetWindowLong(dialog, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  int captionHeight = captioned ? GetSystemMetrics(SM_CYCAPTION) : 0;
  int width = client.width + 2;
  int height = client.height + captionHeight + 2;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
  if (captioned) {
    std::vector<uint32_t> bar = CaptionBar(dialog, client.width, captionHeight);
    for (int y = 0; y < captionHeight && !bar.empty(); ++y) {
      for (int x = 0; x < client.width; ++x) {
        pixels[static_cast<size_t>(y + 1) * width + x + 1] = bar[static_cast<size_t>(y) * client.width + x];
      }
    }
  }
  for (int y = 0; y < client.height; ++y) {
    for (int x = 0; x < client.width; ++x) {
      pixels[static_cast<size_t>(y + 1 + captionHeight) * width + x + 1] = client.At(x, y);
    }
  }
  HostFramebuffer picture;
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  return HostSavePng(picture, path, error);
}
