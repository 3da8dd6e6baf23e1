// Regions (HRGN) and the clip region of a context.
#include "device.h"

#include "win16/host.h"

using namespace gdi;

namespace {

constexpr int kFar = 0x7FFF;  // a clip region without limits reaches this far

// The pointer leads into the table's own object, so callers take TableLock first and hold it while
// they use the result. Null when the handle is unknown or names another kind of object.
RegionData* FindRegion(HRGN rgn) {
  Object* o = FindKind(HANDLE_VALUE(rgn), Kind::Region);
  return o ? &o->region : nullptr;
}

Rect Ordered(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return Rect{left, top, right, bottom};
}

// The kind of what the context may draw now.
int VisibleKind(const DcData& dc) {
  RectSet area = DeviceArea(dc);
  // DeviceArea answers in surface units and state.clip is in device units, so the area is moved
  // back by the origin first: with originX 100, surface columns 100 to 300 become 0 to 200.
  area.Offset(-dc.originX, -dc.originY);
  if (dc.state.clip) area = area.And(*dc.state.clip);
  return area.Kind();
}

// The context's clip region in device units, or everything when it has none.
RectSet CurrentClip(const DcData& dc) {
  // Gives IntersectClipRect and ExcludeClipRect a set to cut from when no clip is selected; their
  // result is then stored as a real clip.
  return dc.state.clip ? *dc.state.clip : RectSet(Rect{-kFar, -kFar, kFar, kFar});
}

// Stops at device units, without originX and originY, because state.clip is kept that way and
// Resolve adds the origin. With window origin 10 and viewport origin 30, logical 5 becomes 25.
Rect LogicalToDevice(const DcData& dc, int left, int top, int right, int bottom) {
  int dx = dc.state.viewportOrg.x - dc.state.windowOrg.x, dy = dc.state.viewportOrg.y - dc.state.windowOrg.y;
  Rect r = Ordered(left, top, right, bottom);
  return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto lock = TableLock();
  auto o = std::make_unique<Object>();
  o->kind = Kind::Region;
  o->region.set = RectSet(Ordered(left, top, right, bottom));
  return MAKE_HANDLE(HRGN, Insert(std::move(o)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto lock = TableLock();
  RegionData* d = FindRegion(dest);
  RegionData* a = FindRegion(src1);
  // RGN_COPY has no use for src2; pointing b at the first source lets the check below pass
  // whatever src2 is. dest must be an existing region, and an unknown mode leaves it unchanged.
  RegionData* b = mode == RGN_COPY ? a : FindRegion(src2);
  if (!d || !a || !b) return ERROR;
  switch (mode) {
    case RGN_AND: d->set = a->set.And(b->set); break;
    case RGN_OR: d->set = a->set.Or(b->set); break;
    case RGN_XOR: d->set = a->set.Xor(b->set); break;
    case RGN_DIFF: d->set = a->set.Minus(b->set); break;
    case RGN_COPY: d->set = a->set; break;
    default: return ERROR;
  }
  return d->set.Kind();
}

void SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto lock = TableLock();
  if (RegionData* r = FindRegion(rgn)) r->set = RectSet(Ordered(left, top, right, bottom));
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  auto lock = TableLock();
  RegionData* r = FindRegion(rgn);
  return r && r->set.Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  auto lock = TableLock();
  RegionData* r = FindRegion(rgn);
  return r && rect && r->set.Touches(Ordered(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto lock = TableLock();
  RegionData* ra = FindRegion(a);
  RegionData* rb = FindRegion(b);
  return ra && rb && ra->set.SameAs(rb->set);
}

int GetRgnBox(HRGN rgn, RECT* rect) {
  auto lock = TableLock();
  RegionData* r = FindRegion(rgn);
  if (!r || !rect) return ERROR;
  Rect box = r->set.Box();
  *rect = RECT{box.left, box.top, box.right, box.bottom};
  return r->set.Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto lock = TableLock();
  RegionData* r = FindRegion(rgn);
  if (!r) return ERROR;
  r->set.Offset(dx, dy);
  return r->set.Kind();
}

int SelectClipRgn(HDC hdc, HRGN rgn) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  if (!rgn) {
    dc->state.clip.reset();
  } else {
    RegionData* r = FindRegion(rgn);
    if (!r) return ERROR;
    // Stores the region's set, not its handle, so the context keeps no tie to the region object. A
    // bad handle has already returned with the old clip in place, while a null one removes the
    // clip.
    dc->state.clip = r->set;
  }
  return VisibleKind(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  // The result is in device units, so later changes of the window or viewport origin don't move a
  // clip already made.
  dc->state.clip = CurrentClip(*dc).And(RectSet(LogicalToDevice(*dc, left, top, right, bottom)));
  return VisibleKind(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  dc->state.clip = CurrentClip(*dc).Minus(RectSet(LogicalToDevice(*dc, left, top, right, bottom)));
  return VisibleKind(*dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  // dx and dy are used as device units, without mapping. With no clip there is nothing to move,
  // and the result still describes the device area.
  if (dc->state.clip) dc->state.clip->Offset(dx, dy);
  return VisibleKind(*dc);
}

int GetClipBox(HDC hdc, RECT* rect) {
  auto lock = TableLock();
  Target t;
  if (!rect || !Resolve(hdc, &t)) return ERROR;
  RectSet visible;
  for (const Rect& r : t.clip->Rects()) visible = visible.Or(RectSet(r));
  Rect box = visible.Box();
  // Taking off t.dx and t.dy turns surface units back into logical ones: with dx 90, columns 100
  // to 300 are reported as 10 to 210. An empty area gives plain zeros, without the shift.
  if (visible.Empty()) {
    *rect = RECT{0, 0, 0, 0};
  } else {
    *rect = RECT{box.left - t.dx, box.top - t.dy, box.right - t.dx, box.bottom - t.dy};
  }
  return visible.Kind();
}

BOOL PtVisible(HDC hdc, int x, int y) {
  auto lock = TableLock();
  Target t;
  if (!Resolve(hdc, &t)) return FALSE;
  for (const Rect& r : t.clip->Rects()) {
    // The right and bottom edges lie outside: a rectangle from 10 to 20 holds 10 and 19 but not
    // 20.
    if (t.X(x) >= r.left && t.X(x) < r.right && t.Y(y) >= r.top && t.Y(y) < r.bottom) return TRUE;
  }
  return FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  auto lock = TableLock();
  Target t;
  if (!rect || !Resolve(hdc, &t)) return FALSE;
  Rect r = t.ToSurface(rect->left, rect->top, rect->right, rect->bottom);
  for (const Rect& c : t.clip->Rects()) {
    if (!Intersect(c, r).Empty()) return TRUE;
  }
  return FALSE;
}

std::vector<RECT> HostRegionRects(HRGN rgn) {
  auto lock = TableLock();
  std::vector<RECT> out;
  if (RegionData* r = FindRegion(rgn)) {
    for (const Rect& rect : r->set.Rects()) out.push_back(RECT{rect.left, rect.top, rect.right, rect.bottom});
  }
  return out;
}
