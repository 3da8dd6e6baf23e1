// Mouse cursors: the standard shapes, those of the resources, the current
// cursor, its show count and position.
#include "user/icon_store.h"
#include "user/user_internal.h"
#include "win16/resources.h"

#include <atomic>

namespace user {
namespace {

HCURSOR current = nullptr;
int showCount = 0;
// Read by PostMessage on any thread to stamp the message.
std::atomic<int> positionX{0}, positionY{0};

bool Standard(uintptr_t id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645);
}

}  // namespace

bool clipped = false;
RECT clip{};

void SetCursorPosition(int x, int y) {
  if (clipped) {
    // The pointer cannot leave the confining rectangle.
    x = x < clip.left ? clip.left : x >= clip.right ? clip.right - 1 : x;
    y = y < clip.top ? clip.top : y >= clip.bottom ? clip.bottom - 1 : y;
  }
  positionX = x;
  positionY = y;
}

void ResetCursor() {
  current = nullptr;
  showCount = 0;
  clipped = false;
  SetCursorPosition(0, 0);
}

}  // namespace user

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
  // The standard cursors are their own handles; the others come from the
  // module's resources.
  if (!module && IS_INTRESOURCE(name) && user::Standard(reinterpret_cast<uintptr_t>(name))) {
    return MAKE_HANDLE(HCURSOR, reinterpret_cast<uintptr_t>(name));
  }
  return user::LoadPointerResource(module, name, RT_CURSOR);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = user::current;
  user::current = cursor;
  return old;
}

HCURSOR GetCursor() { return user::current; }

int ShowCursor(BOOL show) { return show ? ++user::showCount : --user::showCount; }

void GetCursorPos(POINT* point) {
  if (point) *point = POINT{user::positionX.load(), user::positionY.load()};
}

void SetCursorPos(int x, int y) { user::SetCursorPosition(x, y); }

void ClipCursor(const RECT* rect) {
  user::clipped = rect && rect->right > rect->left && rect->bottom > rect->top;
  if (user::clipped) {
    user::clip = *rect;
    POINT p;
    GetCursorPos(&p);
    user::SetCursorPosition(p.x, p.y);
  }
}

void GetClipCursor(RECT* rect) {
  if (!rect) return;
  if (user::clipped) {
    *rect = user::clip;
  } else {
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
}
