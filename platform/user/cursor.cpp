// Mouse cursors: the standard shapes, those of the resources, the current
// cursor, its show count and position.
#include "display/display.h"
#include "user/icon_store.h"
#include "user/user_internal.h"
#include "win16/host.h"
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

constexpr unsigned kArrow = 32512;
constexpr unsigned kUnknownShape = ~0u;
unsigned shownShape = kUnknownShape;  // what the display was last told

// The host shows the standard shapes; a cursor of the resources shows as
// the arrow there, and no cursor (or a negative show count) hides it.
void ShowShape() {
  unsigned shape = 0;
  if (current && showCount >= 0) {
    uintptr_t id = static_cast<uintptr_t>(HANDLE_VALUE(current));
    shape = Standard(id) ? static_cast<unsigned>(id) : kArrow;
  }
  if (shape == shownShape) return;
  shownShape = shape;
  display::Current().ShowCursorShape(shape);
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
  shownShape = kUnknownShape;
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
  user::ShowShape();
  return old;
}

HCURSOR GetCursor() { return user::current; }

int ShowCursor(BOOL show) {
  int count = show ? ++user::showCount : --user::showCount;
  user::ShowShape();
  return count;
}

unsigned HostCursorShape() { return user::shownShape == user::kUnknownShape ? 0 : user::shownShape; }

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
