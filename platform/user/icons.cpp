// Icons: the system's icons and those of a module's resources, shared
// handles to an image and its mask, and DrawIcon.
#include "user/icon_store.h"

#include "resources/resources_internal.h"
#include "win16/gdi.h"
#include "win16/icons.h"
#include "win16/user.h"

#include <map>
#include <memory>
#include <vector>

namespace user {
namespace {

// System icons are their number plus this, apart from the standard cursors.
constexpr uintptr_t kSystemIconBias = 0x100;
constexpr int kFirstSystemIcon = 32512, kLastSystemIcon = 32516;
// Icons and cursors from resources are numbered from here.
constexpr uintptr_t kFirstLoaded = 0x30000;

struct Store {
  std::map<uintptr_t, Pointer> systemIcons;   // handle -> image, made on first use
  std::vector<Pointer> loaded;                // kFirstLoaded + index -> image
  std::map<const BYTE*, uintptr_t> byData;    // resource bytes -> handle
};

Store& TheStore() {
  static Store* store = new Store;  // its bitmaps live as long as the process
  return *store;
}

bool IsSystemIcon(uintptr_t value) {
  return value >= kFirstSystemIcon + kSystemIconBias && value <= kLastSystemIcon + kSystemIconBias;
}

}  // namespace

bool MakePointer(const DWORD* pixels, int width, int height, Pointer* out) {
  size_t count = static_cast<size_t>(width) * height;
  std::vector<BYTE> mask(count * 4), image(count * 4);
  for (size_t i = 0; i < count; ++i) {
    DWORD p = pixels[i];
    bool opaque = (p >> 24) != 0;
    BYTE* m = &mask[i * 4];
    BYTE* c = &image[i * 4];
    m[0] = m[1] = m[2] = opaque ? 0 : 0xFF;
    c[0] = opaque ? BYTE(p) : 0;
    c[1] = opaque ? BYTE(p >> 8) : 0;
    c[2] = opaque ? BYTE(p >> 16) : 0;
  }
  HBITMAP maskBitmap = CreateBitmap(width, height, 1, 32, mask.data());
  HBITMAP imageBitmap = CreateBitmap(width, height, 1, 32, image.data());
  if (!maskBitmap || !imageBitmap) {
    if (maskBitmap) DeleteObject(maskBitmap);
    if (imageBitmap) DeleteObject(imageBitmap);
    return false;
  }
  out->width = width;
  out->height = height;
  out->mask = maskBitmap;
  out->image = imageBitmap;
  return true;
}

HICON LoadPointerResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
  ResourceEntry entry;
  if (!name || !resources::FindEntry(module, name, type, &entry)) return nullptr;
  Store& store = TheStore();
  auto known = store.byData.find(entry.data);
  if (known != store.byData.end()) return MAKE_HANDLE(HICON, known->second);
  ImageTemplate image;
  if (!ReadImageTemplate(entry.data, entry.size, &image)) return nullptr;
  Pointer pointer;
  if (!MakePointer(image.pixels.data(), image.width, image.height, &pointer)) return nullptr;
  pointer.hotX = image.hotX;
  pointer.hotY = image.hotY;
  store.loaded.push_back(pointer);
  uintptr_t value = kFirstLoaded + store.loaded.size() - 1;
  store.byData[entry.data] = value;
  return MAKE_HANDLE(HICON, value);
}

const Pointer* FindPointer(HICON handle) {
  Store& store = TheStore();
  uintptr_t value = HANDLE_VALUE(handle);
  if (IsSystemIcon(value)) {
    auto it = store.systemIcons.find(value);
    if (it != store.systemIcons.end()) return &it->second;
    DWORD pixels[32 * 32];
    DrawSystemIcon(static_cast<int>(value - kSystemIconBias), pixels);
    Pointer pointer;
    if (!MakePointer(pixels, 32, 32, &pointer)) return nullptr;
    return &(store.systemIcons[value] = pointer);
  }
  if (value >= kFirstLoaded && value - kFirstLoaded < store.loaded.size()) return &store.loaded[value - kFirstLoaded];
  return nullptr;
}

}  // namespace user

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
  uintptr_t id = reinterpret_cast<uintptr_t>(name);
  bool system = IS_INTRESOURCE(name) && id >= user::kFirstSystemIcon && id <= user::kLastSystemIcon;
  if (system && !module) return MAKE_HANDLE(HICON, id + user::kSystemIconBias);
  if (!name) return nullptr;
  HICON icon = user::LoadPointerResource(module, name, RT_ICON);
  // A dialog may name a system icon by its number within the program.
  if (!icon && system) icon = MAKE_HANDLE(HICON, id + user::kSystemIconBias);
  return icon;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  const user::Pointer* p = user::FindPointer(icon);
  if (!p || !hdc) return FALSE;
  HDC memory = CreateCompatibleDC(hdc);
  if (!memory) return FALSE;
  // The mask clears the opaque part to black, then the picture is put into it.
  HGDIOBJ old = SelectObject(memory, p->mask);
  BitBlt(hdc, x, y, p->width, p->height, memory, 0, 0, SRCAND);
  SelectObject(memory, p->image);
  BitBlt(hdc, x, y, p->width, p->height, memory, 0, 0, SRCINVERT);
  SelectObject(memory, old);
  DeleteDC(memory);
  return TRUE;
}

BOOL DestroyIcon(HICON icon) { return user::FindPointer(icon) ? TRUE : FALSE; }

BOOL DestroyCursor(HCURSOR cursor) {
  uintptr_t value = HANDLE_VALUE(cursor);
  bool standard = (value >= 32512 && value <= 32516) || (value >= 32640 && value <= 32645);
  return standard || user::FindPointer(cursor) ? TRUE : FALSE;
}
