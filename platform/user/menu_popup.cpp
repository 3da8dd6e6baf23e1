// Popup menus: their layout and the classic drawing (grey ground, raised 3D
// frame, check marks, grayed items, separators and columns).
#include "user/menu_internal.h"
#include "user/sys_color_draw.h"
#include "win16/gdi.h"
#include "win16/text.h"

#include <algorithm>

namespace user {
namespace {

constexpr int kFrame = 3;        // raised frame plus one pixel of ground
constexpr int kCheckSpace = 16;  // the check-mark column left of the text
constexpr int kRightSpace = 16;  // room right of the text (and the popup arrow)
constexpr int kTabGap = 16;      // between the text and its accelerator
constexpr int kSeparator = 8;

// The byte 0x1E marks the key of an item that its owner's WM_MENUCHAR
// answers; it is never drawn. (It is no trail byte of cp932.)
std::string WithoutKeyMarks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\x1E'), text.end());
  return text;
}

// The part of an item's text before its tab, and the accelerator after it.
void SplitTab(const std::string& text, std::string* left, std::string* right) {
  const char* tab = Cp932FindByte(text.c_str(), '\t');
  if (!tab) {
    *left = WithoutKeyMarks(text);
    right->clear();
    return;
  }
  size_t at = static_cast<size_t>(tab - text.c_str());
  *left = WithoutKeyMarks(text.substr(0, at));
  *right = WithoutKeyMarks(text.substr(at + 1));
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

int LineHeight() {
  static int height = 0;
  if (!height) height = MeasureMenuText("M").cy;
  return height;
}


// A check mark of short strokes in the column left of the text.
void DrawCheck(HDC dc, const RECT& item, COLORREF color) {
  int x = item.left + 4, y = item.top + (item.bottom - item.top) / 2;
  for (int i = 0; i < 3; ++i) {
    for (int t = 0; t < 2; ++t) SetPixel(dc, x + i, y + i - 1 + t, color);
  }
  for (int i = 0; i < 5; ++i) {
    for (int t = 0; t < 2; ++t) SetPixel(dc, x + 3 + i, y + 1 - i + t, color);
  }
}

// An item's own check-mark picture, centred in the column left of the text
// and cut to it. A monochrome picture takes the item's text colour on its
// ground, as the check mark would.
void DrawCheckBitmap(HDC dc, const RECT& item, HBITMAP picture, COLORREF text, COLORREF ground) {
  BITMAP bm{};
  if (!GetObject(picture, sizeof bm, &bm)) return;
  int width = std::min(static_cast<int>(bm.bmWidth), kCheckSpace);
  int height = std::min(static_cast<int>(bm.bmHeight), static_cast<int>(item.bottom - item.top));
  int x = item.left + (kCheckSpace - width) / 2;
  int y = item.top + (item.bottom - item.top - height) / 2;
  HDC src = CreateCompatibleDC(dc);
  if (!src) return;
  HGDIOBJ old = SelectObject(src, picture);
  COLORREF oldText = SetTextColor(dc, text);
  COLORREF oldGround = SetBkColor(dc, ground);
  BitBlt(dc, x, y, width, height, src, (bm.bmWidth - width) / 2, (bm.bmHeight - height) / 2, SRCCOPY);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldGround);
  SelectObject(src, old);
  DeleteDC(src);
}

// The small arrow right of an item that opens a popup.
void DrawArrow(HDC dc, const RECT& item, COLORREF color) {
  int x = item.right - 10, y = item.top + (item.bottom - item.top) / 2;
  for (int i = 0; i < 4; ++i) {
    for (int t = -3 + i; t <= 3 - i; ++t) SetPixel(dc, x + i, y + t, color);
  }
}

void DrawItemText(HDC dc, const MenuItem& item, RECT r, COLORREF color) {
  std::string left, right;
  SplitTab(item.text, &left, &right);
  SetTextColor(dc, color);
  RECT text{r.left + kCheckSpace, r.top, r.right - kRightSpace, r.bottom};
  DrawText(dc, left.c_str(), static_cast<int>(left.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!right.empty()) {
    RECT accel{item.tabX + (r.left - item.rect.left), r.top, r.right - kRightSpace, r.bottom};
    DrawText(dc, right.c_str(), static_cast<int>(right.size()), &accel, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
}

}  // namespace

SIZE MeasureMenuText(const std::string& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return SIZE{0, 0};
  PrepareMenuDc(dc);
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void PrepareMenuDc(HDC dc) {
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
}

SIZE LayoutPopup(Menu* m) {
  int itemHeight = LineHeight() + 4;
  // Each column's widest text and widest text after a tab: the texts after
  // tabs of one column start at one x.
  int x = kFrame, bottom = kFrame;
  size_t start = 0;
  while (start < m->items.size() || (start == 0 && m->items.empty())) {
    size_t end = start + 1;
    while (end < m->items.size() && !(m->items[end].flags & (MF_MENUBARBREAK | MF_MENUBREAK))) ++end;
    if (m->items.empty()) end = 0;
    int maxLeft = 0, maxRight = 0, y = kFrame;
    for (size_t i = start; i < end; ++i) {
      MenuItem& item = m->items[i];
      int height = itemHeight;
      if (IsSeparator(item)) {
        height = kSeparator;
      } else if (item.flags & MF_BITMAP) {
        SIZE b = BitmapSize(item.bitmap);
        maxLeft = std::max(maxLeft, static_cast<int>(b.cx));
        height = std::max(static_cast<int>(b.cy), 1);
      } else {
        std::string left, right;
        SplitTab(item.text, &left, &right);
        maxLeft = std::max(maxLeft, static_cast<int>(MeasureMenuText(left).cx));
        if (Cp932FindByte(item.text.c_str(), '\t')) {
          maxRight = std::max(maxRight, static_cast<int>(MeasureMenuText(right).cx) + 1);
        }
      }
      item.rect.top = y;
      item.rect.bottom = y + height;
      y += height;
    }
    int width = kCheckSpace + maxLeft + (maxRight ? kTabGap + maxRight : 0) + kRightSpace;
    for (size_t i = start; i < end; ++i) {
      m->items[i].rect.left = x;
      m->items[i].rect.right = x + width;
      m->items[i].tabX = x + kCheckSpace + maxLeft + kTabGap;
    }
    bottom = std::max(bottom, y);
    x += width;
    if (end >= m->items.size()) break;
    // A bar break leaves room for the line between the columns.
    if (m->items[end].flags & MF_MENUBARBREAK) x += 4;
    start = end;
  }
  return SIZE{x + kFrame, bottom + kFrame};
}

void PaintPopup(HDC dc, const Menu* m, int selected, SIZE size) {
  PrepareMenuDc(dc);
  RECT all{0, 0, size.cx, size.cy};
  FillSysColor(dc, all, COLOR_BTNFACE);
  // The raised frame: light top and left, dark bottom and right.
  int r = size.cx - 1, b = size.cy - 1;
  SysColorLine(dc, 0, 0, r, 0, COLOR_BTNFACE);
  SysColorLine(dc, 0, 0, 0, b, COLOR_BTNFACE);
  SysColorLine(dc, 0, b, r + 1, b, COLOR_WINDOWFRAME);
  SysColorLine(dc, r, 0, r, b, COLOR_WINDOWFRAME);
  SysColorLine(dc, 1, 1, r - 1, 1, COLOR_BTNHIGHLIGHT);
  SysColorLine(dc, 1, 1, 1, b - 1, COLOR_BTNHIGHLIGHT);
  SysColorLine(dc, 1, b - 1, r, b - 1, COLOR_BTNSHADOW);
  SysColorLine(dc, r - 1, 1, r - 1, b - 1, COLOR_BTNSHADOW);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    RECT ir = item.rect;
    if (i > 0 && (item.flags & MF_MENUBARBREAK)) {
      SysColorLine(dc, ir.left - 3, kFrame, ir.left - 3, size.cy - kFrame, COLOR_BTNSHADOW);
      SysColorLine(dc, ir.left - 2, kFrame, ir.left - 2, size.cy - kFrame, COLOR_BTNHIGHLIGHT);
    }
    if (IsSeparator(item)) {
      int y = ir.top + (ir.bottom - ir.top) / 2 - 1;
      SysColorLine(dc, ir.left + 1, y, ir.right - 1, y, COLOR_BTNSHADOW);
      SysColorLine(dc, ir.left + 1, y + 1, ir.right - 1, y + 1, COLOR_BTNHIGHLIGHT);
      continue;
    }
    bool hot = static_cast<int>(i) == selected;
    bool grayed = (item.flags & MF_GRAYED) != 0;
    if (hot) FillSysColor(dc, ir, COLOR_HIGHLIGHT);
    COLORREF color = GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (item.flags & MF_BITMAP) {
      SIZE bs = BitmapSize(item.bitmap);
      HDC src = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(src, item.bitmap);
      BitBlt(dc, ir.left + kCheckSpace, ir.top, bs.cx, bs.cy, src, 0, 0, hot ? NOTSRCCOPY : SRCCOPY);
      SelectObject(src, old);
      DeleteDC(src);
    } else if (grayed && !hot) {
      // Etched: a light copy one pixel down and right under the shadow.
      RECT shifted{ir.left + 1, ir.top + 1, ir.right + 1, ir.bottom + 1};
      DrawItemText(dc, item, shifted, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawItemText(dc, item, ir, GetSysColor(COLOR_BTNSHADOW));
    } else {
      DrawItemText(dc, item, ir, grayed ? GetSysColor(COLOR_GRAYTEXT) : color);
    }
    COLORREF mark = grayed && !hot ? GetSysColor(COLOR_BTNSHADOW) : color;
    if (item.checked || item.unchecked) {
      HBITMAP picture = (item.flags & MF_CHECKED) ? item.checked : item.unchecked;
      if (picture) DrawCheckBitmap(dc, ir, picture, mark, GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    } else if (item.flags & MF_CHECKED) {
      DrawCheck(dc, ir, mark);
    }
    if (item.flags & MF_POPUP) DrawArrow(dc, ir, mark);
  }
}

int MenuItemAt(const Menu* m, POINT p) {
  for (size_t i = 0; i < m->items.size(); ++i) {
    const RECT& r = m->items[i].rect;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace user
