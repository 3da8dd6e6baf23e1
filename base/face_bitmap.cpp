#include "base/face_bitmap.h"

#include "win16/gdi.h"
#include "win16/user.h"

HBITMAP ComposeOnFace(const char* pictureName, const char* maskName, int* width, int* height) {
  HBITMAP picture = LoadBitmap(nullptr, pictureName);
  HBITMAP mask = LoadBitmap(nullptr, maskName);
  HBITMAP result = nullptr;
  if (picture && mask) {
    BITMAP bm{};
    GetObject(picture, sizeof bm, &bm);
    const int w = bm.bmWidth, h = bm.bmHeight;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), bits = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    result = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ o1 = SelectObject(from, picture), o2 = SelectObject(bits, mask), o3 = SelectObject(to, result);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool shown = (GetPixel(bits, x, y) & 0xFFFFFF) != 0;
        SetPixel(to, x, y, shown ? GetPixel(from, x, y) : face);
      }
    }
    SelectObject(from, o1);
    SelectObject(bits, o2);
    SelectObject(to, o3);
    DeleteDC(from);
    DeleteDC(bits);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    if (width) *width = w;
    if (height) *height = h;
  }
  if (picture) DeleteObject(picture);
  if (mask) DeleteObject(mask);
  return result;
}
