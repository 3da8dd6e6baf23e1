// Device contexts: window, memory and display contexts, their saved states,
// device capabilities and the mapping of logical units.
#include "device.h"
#include "window_dc.h"

#include "win16/user.h"

namespace gdi {

namespace {

// Pixels per logical inch of the screen.
constexpr int kScreenDpi = 96;

DcState DefaultState(DcKind kind) {
  DcState s;
  s.pen = StockHandle(BLACK_PEN);
  s.brush = StockHandle(WHITE_BRUSH);
  s.font = StockHandle(SYSTEM_FONT);
  s.palette = StockHandle(DEFAULT_PALETTE);
  if (kind == DcKind::Memory) s.bitmap = StockHandle(kStockBitmapIndex);
  return s;
}

// Takes over data and overwrites its state with the defaults for its kind, so the kind must be set
// before the call. Surface, origin and base clip stay as the caller gave them.
HDC NewDc(std::unique_ptr<DcData> data) {
  data->state = DefaultState(data->kind);
  CountSelections(data->state, +1);
  auto object = std::make_unique<Object>();
  object->kind = Kind::Dc;
  object->dc = std::move(data);
  uintptr_t h = Insert(std::move(object));
  if (!h) return nullptr;
  return MAKE_HANDLE(HDC, h);
}

BOOL DropDc(HDC hdc, bool windowDc) {
  DcData* dc = FindDc(hdc);
  // Window contexts go only through ReleaseWindowDC, memory and display contexts only through
  // DeleteDC; a mismatch changes nothing.
  if (!dc || (dc->kind == DcKind::Window) != windowDc) return FALSE;
  CountSelections(dc->state, -1);
  for (const DcState& s : dc->saved) CountSelections(s, -1);
  Erase(HANDLE_VALUE(hdc));
  return TRUE;
}

}  // namespace

BitmapData* SelectedBitmap(const DcData& dc) {
  if (dc.kind != DcKind::Memory) return nullptr;
  Object* o = FindKind(dc.state.bitmap, Kind::Bitmap);
  return o ? &o->bitmap : nullptr;
}

RectSet DeviceArea(const DcData& dc) {
  switch (dc.kind) {
    case DcKind::Window: {
      RectSet area;
      for (const Rect& r : dc.baseClip) area = area.Or(RectSet(r));
      return area;
    }
    case DcKind::Memory: {
      BitmapData* bm = SelectedBitmap(dc);
      return bm ? RectSet(Rect{0, 0, bm->width, bm->height}) : RectSet();
    }
    case DcKind::Display: break;
  }
  return RectSet();
}

// Fails only for an unknown handle. A context with nothing to draw on still succeeds, with an
// empty surface and no visible rectangles, so callers must look at the surface or the clip. The
// target points at the table's context, so the lock must be held while it is used.
bool Resolve(HDC hdc, Target* out) {
  DcData* dc = FindDc(hdc);
  if (!dc) return false;
  out->dc = dc;
  out->mono = false;
  if (dc->kind == DcKind::Window) {
    out->surface = dc->windowSurface;
  } else if (BitmapData* bm = SelectedBitmap(*dc)) {
    out->surface = bm->AsSurface();
    out->mono = bm->bitsPixel == 1;
  } else {
    out->surface = Surface{};
  }
  out->devX = dc->originX;
  out->devY = dc->originY;
  // Logical to surface units in one step: originX 100, window origin 10 and viewport origin 0 give
  // dx 90, so logical 15 lands on surface column 105. devX and devY carry the origin alone, for
  // values already in device units.
  out->dx = dc->originX - dc->state.windowOrg.x + dc->state.viewportOrg.x;
  out->dy = dc->originY - dc->state.windowOrg.y + dc->state.viewportOrg.y;
  std::vector<Rect> rects;
  if (dc->kind == DcKind::Window) {
    rects = dc->baseClip;
  } else if (out->surface.pixels) {
    rects.push_back(out->surface.Bounds());
  }
  if (dc->state.clip) {
    // Works on a copy, as the clip in the state must stay in device units; shifting it in place
    // would move it again at each call.
    RectSet user = *dc->state.clip;
    user.Offset(dc->originX, dc->originY);
    std::vector<Rect> cut;
    for (const Rect& a : rects) {
      for (const Rect& b : user.Rects()) {
        Rect c = Intersect(a, b);
        if (!c.Empty()) cut.push_back(c);
      }
    }
    rects.swap(cut);
  }
  out->clip.emplace(out->surface, rects);
  return true;
}

std::shared_ptr<Font> SelectedFont(const DcData& dc) {
  if (Object* o = FindKind(dc.state.font, Kind::Font)) {
    if (o->font.font) return o->font.font;
  }
  return Font::Stock(SYSTEM_FONT);
}

HDC CreateWindowDC(const Surface& surface, int originX, int originY, const ClipList& clip) {
  auto lock = TableLock();
  auto data = std::make_unique<DcData>();
  data->kind = DcKind::Window;
  data->windowSurface = surface;
  data->originX = originX;
  data->originY = originY;
  for (const Rect& r : clip.Rects()) {
    // Cut to the surface so that baseClip never reaches beyond its pixels; Resolve starts from
    // these rectangles as they are.
    Rect cut = Intersect(r, surface.Bounds());
    if (!cut.Empty()) data->baseClip.push_back(cut);
  }
  return NewDc(std::move(data));
}

void ReleaseWindowDC(HDC hdc) {
  auto lock = TableLock();
  DropDc(hdc, true);
}

// Must run before the pixels go away. The window contexts on them keep their handles and state,
// but have nothing left to draw on until ReleaseWindowDC drops them.
void DetachSurface(const uint32_t* pixels) {
  if (!pixels) return;
  auto lock = TableLock();
  ForEachDc(
      [](DcData& dc, const void* arg) {
        if (dc.kind != DcKind::Window || dc.windowSurface.pixels != arg) return;
        dc.windowSurface = Surface{};
        dc.baseClip.clear();
      },
      pixels);
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC hdc) {
  auto lock = TableLock();
  DcData* other = hdc ? FindDc(hdc) : nullptr;
  if (hdc && !other) return nullptr;
  auto data = std::make_unique<DcData>();
  data->kind = DcKind::Memory;
  return NewDc(std::move(data));
}

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (!driver) return nullptr;
  const char* want = "DISPLAY";
  for (int i = 0;; ++i) {
    char c = driver[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The terminator is compared too, so want is never read past its end: "display" matches,
    // "DISP" fails on its terminator and "DISPLAY2" on the 2.
    if (c != want[i]) return nullptr;
    if (!c) break;
  }
  auto lock = TableLock();
  auto data = std::make_unique<DcData>();
  data->kind = DcKind::Display;
  return NewDc(std::move(data));
}

BOOL DeleteDC(HDC hdc) {
  auto lock = TableLock();
  return DropDc(hdc, false);
}

int SaveDC(HDC hdc) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  // The live and the saved state now both hold the same handles, so these are counted once more.
  // The returned level counts from 1, which leaves 0 for failure.
  CountSelections(dc->state, +1);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // Negative levels count back from the newest: with three saved, -1 becomes 3 and -3 becomes 1,
  // while -4 becomes 0 and is refused.
  if (level < 0) level = depth + 1 + level;
  if (level < 1 || level > depth) return FALSE;
  // Levels above the wanted one are lost: restoring 1 of 3 drops 3 and 2 here, and 1 itself is
  // used up below.
  while (static_cast<int>(dc->saved.size()) > level) {
    CountSelections(dc->saved.back(), -1);
    dc->saved.pop_back();
  }
  // Only the live state's count is dropped. The saved state's count passes on with the move, so it
  // isn't raised again.
  CountSelections(dc->state, -1);
  dc->state = std::move(dc->saved.back());
  dc->saved.pop_back();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  // Asked before GDI is locked: the window system's lock comes first.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  BitmapData* bm = SelectedBitmap(*dc);
  bool mono = bm && bm->bitsPixel == 1;
  switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres, from 25.4 to the inch with both sides scaled by ten: 1920 pixels give 1920 *
    // 254 / 960 = 508.
    case HORZSIZE: return screenWidth * 254 / (kScreenDpi * 10);
    case VERTSIZE: return screenHeight * 254 / (kScreenDpi * 10);
    case HORZRES: return screenWidth;
    case VERTRES: return screenHeight;
    case BITSPIXEL: return mono ? 1 : 32;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return mono ? 2 : -1;
    case ASPECTX: return 10;
    case ASPECTY: return 10;
    case ASPECTXY: return 14;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // BitBlt, bitmaps over 64K, StretchBlt
    case LOGPIXELSX: return kScreenDpi;
    case LOGPIXELSY: return kScreenDpi;
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}

int GetObjectType(HGDIOBJ obj) {
  auto lock = TableLock();
  Object* o = Find(HANDLE_VALUE(obj));
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Dc: return o->dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

// ---- Mapping ----

namespace {

// x goes in the low word and y in the high word, so only 16 bits of each survive: (-1, 2) gives
// 0x0002FFFF.
DWORD PackPoint(POINT p) { return static_cast<DWORD>(MAKELONG(p.x, p.y)); }

// The member pointer picks which point is exchanged. 0 comes back for an unknown handle and also
// for an old point of (0, 0), so the result alone doesn't tell them apart.
DWORD SetPoint(HDC hdc, POINT DcState::*field, int x, int y) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  DWORD old = PackPoint(dc->state.*field);
  dc->state.*field = POINT{x, y};
  return old;
}

DWORD GetPoint(HDC hdc, POINT DcState::*field) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  return dc ? PackPoint(dc->state.*field) : 0;
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = dc->state.mapMode;
  dc->state.mapMode = mode;
  return old;
}

int GetMapMode(HDC hdc) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  return dc ? dc->state.mapMode : 0;
}

DWORD SetWindowOrg(HDC hdc, int x, int y) { return SetPoint(hdc, &DcState::windowOrg, x, y); }
DWORD GetWindowOrg(HDC hdc) { return GetPoint(hdc, &DcState::windowOrg); }
DWORD SetViewportOrg(HDC hdc, int x, int y) { return SetPoint(hdc, &DcState::viewportOrg, x, y); }
DWORD GetViewportOrg(HDC hdc) { return GetPoint(hdc, &DcState::viewportOrg); }
DWORD SetBrushOrg(HDC hdc, int x, int y) { return SetPoint(hdc, &DcState::brushOrg, x, y); }
DWORD GetBrushOrg(HDC hdc) { return GetPoint(hdc, &DcState::brushOrg); }
DWORD GetCurrentPosition(HDC hdc) { return GetPoint(hdc, &DcState::position); }

// A shift by viewport origin less window origin, without the context's originX and originY: device
// units count from the context's own corner, not the surface's. With 30 and 10, logical 5 becomes
// 25. A null list is accepted when count is 0 or less.
BOOL LPtoDP(HDC hdc, POINT* points, int count) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x += dc->state.viewportOrg.x - dc->state.windowOrg.x;
    points[i].y += dc->state.viewportOrg.y - dc->state.windowOrg.y;
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x -= dc->state.viewportOrg.x - dc->state.windowOrg.x;
    points[i].y -= dc->state.viewportOrg.y - dc->state.windowOrg.y;
  }
  return TRUE;
}

HDC HostCreateWindowDC(HostFramebuffer* framebuffer, int originX, int originY, const std::vector<RECT>& visible) {
  // A pixel buffer shorter than width times height is refused, as the last rows would run past its
  // end. The cast makes the product a size_t, so it isn't limited to the range of int.
  if (!framebuffer || framebuffer->width <= 0 || framebuffer->height <= 0 ||
      framebuffer->pixels.size() < static_cast<size_t>(framebuffer->width) * framebuffer->height)
    return nullptr;
  Surface surface{framebuffer->pixels.data(), framebuffer->width, framebuffer->height, framebuffer->width};
  // An empty list means the whole surface is visible, not that nothing is.
  if (visible.empty()) return CreateWindowDC(surface, originX, originY, ClipList(surface));
  std::vector<Rect> rects;
  for (const RECT& r : visible) rects.push_back(Rect{r.left, r.top, r.right, r.bottom});
  return CreateWindowDC(surface, originX, originY, ClipList(surface, rects));
}

void HostReleaseWindowDC(HDC dc) { ReleaseWindowDC(dc); }

// Finds the contexts by the address of the pixels, so it must be called while the framebuffer
// still has the buffer they were made with.
void HostDetachFramebuffer(const HostFramebuffer* framebuffer) {
  if (framebuffer) DetachSurface(framebuffer->pixels.data());
}
