// Icons and cursors as the window system keeps them: an image bitmap and a
// mask, made from a resource's pixels or drawn for the system's icons.
#pragma once

#include "win16/resources.h"
#include "win16/types.h"

#include <cstdint>

namespace user {

// One icon or cursor.
struct Pointer {
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
  HBITMAP mask = nullptr;   // white where the image is transparent, black elsewhere
  HBITMAP image = nullptr;  // the picture, black where it is transparent
};

// The icon or cursor resource `name` of `module` as a shared handle (the
// same one each time), or null when the module has no such resource or it
// is malformed. `type` is RT_ICON or RT_CURSOR.
HICON LoadPointerResource(HINSTANCE module, LPCSTR name, LPCSTR type);
// The image behind a handle from LoadIcon or LoadCursor, or null when the
// handle names none (a standard cursor, for one).
const Pointer* FindPointer(HICON handle);
// Makes the two bitmaps of an image from top-down 0xAARRGGBB pixels (alpha
// 0 transparent). Returns false when the bitmaps cannot be made.
bool MakePointer(const DWORD* pixels, int width, int height, Pointer* out);
// Draws system icon `id` (32512-32516) into `pixels`, 32 x 32 0xAARRGGBB.
void DrawSystemIcon(int id, DWORD* pixels);

}  // namespace user
