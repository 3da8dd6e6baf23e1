// The look of each button kind, classic and three-dimensional: raised push
// buttons with a black rounded frame (thicker for the default one), white
// check boxes with a cross, round radio buttons, etched group frames; a
// dotted focus mark, the mnemonic underlined, grey text when disabled.
// Owner-drawn buttons are drawn by their parent on WM_DRAWITEM.
#include "user/controls/button_internal.h"
#include "user/dialog_internal.h"

#include <algorithm>
#include <string>

namespace user {
namespace {

// Paints a button of any kind from one snapshot of its window. PaintButton fills the snapshot with
// client rectangle, state, style, text and enabled flag, selects the font into the device context
// and calls the painter that kPainters holds for the button's kind. The painters draw back to
// front: ground first, then frame or mark, then the label, and for push buttons, check boxes and
// radio buttons the focus mark around the rectangle that Label returns. They read the snapshot and
// leave the button's stored state alone. An owner-drawn button is passed to the parent in a
// message instead.
struct Paint {
  HWND hwnd;
  HDC dc;
  RECT rect;         // the client rectangle
  ButtonState state;
  DWORD style;
  std::string text;
  bool enabled;
};

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// x2 is not drawn, as with the right edge of a RECT: from 1 to 4 the line covers pixels 1, 2 and
// 3. VLine treats y2 the same way.
void HLine(HDC dc, int x1, int x2, int y, COLORREF c) { Fill(dc, RECT{x1, y, x2, y + 1}, c); }
void VLine(HDC dc, int x, int y1, int y2, COLORREF c) { Fill(dc, RECT{x, y1, x + 1, y2}, c); }

// The dotted focus mark: every other pixel of the rectangle's edge.
void FocusMark(HDC dc, const RECT& r, COLORREF ink) {
  for (int x = r.left; x < r.right; x += 2) {
    SetPixel(dc, x, r.top, ink);
    SetPixel(dc, x, r.bottom - 1, ink);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, ink);
    SetPixel(dc, r.right - 1, y, ink);
  }
}

// Draws the label into `box` with `format`; returns the rectangle it took.
RECT Label(const Paint& p, RECT box, UINT format, COLORREF colour) {
  SetBkMode(p.dc, TRANSPARENT);
  SetTextColor(p.dc, p.enabled ? colour : GetSysColor(COLOR_GRAYTEXT));
  RECT calc{0, 0, std::max<int>(box.right - box.left, 0), 0};
  // This call measures and draws nothing. The alignment flags are taken out so that the size is
  // counted from 0, 0; the position is worked out below.
  DrawText(p.dc, p.text.c_str(), -1, &calc, (format & ~(DT_VCENTER | DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  DrawText(p.dc, p.text.c_str(), -1, &box, format);
  int w = calc.right - calc.left, h = calc.bottom - calc.top;
  int left = box.left;
  // Repeats the centring DrawText has done, to report where the text went: a text 30 wide in a box
  // from 10 to 90 starts at 10 + (80 - 30) / 2 = 35.
  if (format & DT_CENTER) left = box.left + (box.right - box.left - w) / 2;
  int top = box.top;
  if (format & DT_VCENTER) top = box.top + (box.bottom - box.top - h) / 2;
  return RECT{left, top, left + w, top + h};
}

void DrawPushLook(const Paint& p, bool isDefault) {
  RECT r = p.rect;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  // The corners show the parent's ground: the classic rounded frame.
  FillRect(p.dc, &r, ControlColor(GetParent(p.hwnd), p.hwnd, p.dc, CTLCOLOR_BTN));
  Fill(p.dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNFACE));
  HLine(p.dc, r.left + 1, r.right - 1, r.top, frame);
  HLine(p.dc, r.left + 1, r.right - 1, r.bottom - 1, frame);
  VLine(p.dc, r.left, r.top + 1, r.bottom - 1, frame);
  VLine(p.dc, r.right - 1, r.top + 1, r.bottom - 1, frame);
  // The face starts inside the frame, which is one pixel thick, or two for the default button. In
  // a client area of 50 by 20 it spans 1 to 49 across, or 2 to 48 for the default one.
  int inset = 1;
  if (isDefault) {
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    HBRUSH edge = CreateSolidBrush(frame);
    FrameRect(p.dc, &inner, edge);
    DeleteObject(edge);
    inset = 2;
  }
  RECT face{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  if (p.state.pushed) {
    HLine(p.dc, face.left, face.right, face.top, shadow);
    VLine(p.dc, face.left, face.top, face.bottom, shadow);
  } else {
    // Raised look: one light line at the top and left, two shadow lines at the bottom and right.
    // The light lines stop a pixel early to leave the shared corners to the shadow, and the second
    // shadow lines start a pixel later, which makes a slanted joint.
    HLine(p.dc, face.left, face.right - 1, face.top, light);
    VLine(p.dc, face.left, face.top, face.bottom - 1, light);
    HLine(p.dc, face.left + 1, face.right, face.bottom - 1, shadow);
    HLine(p.dc, face.left + 2, face.right, face.bottom - 2, shadow);
    VLine(p.dc, face.right - 1, face.top + 1, face.bottom, shadow);
    VLine(p.dc, face.right - 2, face.top + 2, face.bottom, shadow);
  }
  RECT label = face;
  if (p.state.pushed) {
    label.left += 1;
    label.top += 1;
    label.right += 1;
    label.bottom += 1;
  }
  RECT drawn = Label(p, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_BTNTEXT));
  if (p.state.focused) {
    // The mark goes just outside the text but is held two pixels inside the face at the left and
    // top and three at the right and bottom, so that a long label doesn't push it onto the bevel.
    RECT mark{std::max<int>(drawn.left - 2, face.left + 2), std::max<int>(drawn.top - 1, face.top + 2),
              std::min<int>(drawn.right + 2, face.right - 3), std::min<int>(drawn.bottom + 1, face.bottom - 3)};
    FocusMark(p.dc, mark, GetSysColor(COLOR_BTNTEXT));
  }
}

// The box or circle of a check box or radio button and where its label goes.
void MarkAndLabel(const Paint& p, int size, RECT* mark, RECT* label) {
  RECT r = p.rect;
  // Centres the mark vertically: in a client area 20 high a mark of 12 starts 4 pixels down.
  int top = r.top + (r.bottom - r.top - size) / 2;
  if (p.style & BS_LEFTTEXT) {
    *mark = RECT{r.right - size, top, r.right, top + size};
    *label = RECT{r.left, r.top, r.right - size - 4, r.bottom};
  } else {
    *mark = RECT{r.left, top, r.left + size, top + size};
    *label = RECT{r.left + size + 4, r.top, r.right, r.bottom};
  }
}

void CheckOrRadioLabel(const Paint& p, const RECT& labelBox) {
  RECT drawn = Label(p, labelBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_WINDOWTEXT));
  // With no text there is nothing to put the mark around, so an unlabelled button shows no focus.
  if (p.state.focused && !p.text.empty()) {
    RECT mark{drawn.left - 1, drawn.top, std::min<int>(drawn.right + 1, labelBox.right), drawn.bottom};
    FocusMark(p.dc, mark, GetSysColor(COLOR_WINDOWTEXT));
  }
}

void DrawCheck(const Paint& p) {
  FillRect(p.dc, &p.rect, ControlColor(GetParent(p.hwnd), p.hwnd, p.dc, CTLCOLOR_BTN));
  RECT box, label;
  MarkAndLabel(p, 12, &box, &label);
  COLORREF ink = GetSysColor(COLOR_WINDOWFRAME);
  Fill(p.dc, box, GetSysColor(p.state.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
  HBRUSH edge = CreateSolidBrush(ink);
  FrameRect(p.dc, &box, edge);
  DeleteObject(edge);
  if (p.state.check != BST_UNCHECKED) {
    // A cross from corner to corner; grey when neither checked nor unchecked.
    COLORREF cross = p.state.check == BST_INDETERMINATE || !p.enabled ? GetSysColor(COLOR_BTNSHADOW) : ink;
    // The box is 12 wide, so n is 8: both diagonals cover offsets 2 to 9, which leaves one clear
    // pixel between the cross and the frame at offsets 0 and 11.
    int n = box.right - box.left - 4;
    for (int i = 0; i < n; ++i) {
      SetPixel(p.dc, box.left + 2 + i, box.top + 2 + i, cross);
      SetPixel(p.dc, box.right - 3 - i, box.top + 2 + i, cross);
    }
  }
  CheckOrRadioLabel(p, label);
}

void DrawRadio(const Paint& p) {
  FillRect(p.dc, &p.rect, ControlColor(GetParent(p.hwnd), p.hwnd, p.dc, CTLCOLOR_BTN));
  RECT circle, label;
  MarkAndLabel(p, 12, &circle, &label);
  COLORREF ink = GetSysColor(COLOR_WINDOWFRAME);
  HBRUSH fill = CreateSolidBrush(GetSysColor(p.state.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
  HPEN pen = CreatePen(PS_SOLID, 1, ink);
  HGDIOBJ oldBrush = SelectObject(p.dc, fill);
  HGDIOBJ oldPen = SelectObject(p.dc, pen);
  Ellipse(p.dc, circle.left, circle.top, circle.right, circle.bottom);
  // A brush must not be deleted while it is selected, so the old one goes back first; the dot's
  // brush and the pen below follow the same order.
  SelectObject(p.dc, oldBrush);
  DeleteObject(fill);
  if (p.state.check == BST_CHECKED) {
    HBRUSH dot = CreateSolidBrush(p.enabled ? ink : GetSysColor(COLOR_BTNSHADOW));
    SelectObject(p.dc, dot);
    // Three pixels in from each side of the 12-pixel circle leaves a dot of 6 by 6.
    Ellipse(p.dc, circle.left + 3, circle.top + 3, circle.right - 3, circle.bottom - 3);
    SelectObject(p.dc, oldBrush);
    DeleteObject(dot);
  }
  SelectObject(p.dc, oldPen);
  DeleteObject(pen);
  CheckOrRadioLabel(p, label);
}

void DrawGroup(const Paint& p) {
  // A group box frames the controls drawn over it and never paints inside
  // its frame; only the band of its title is cleared, for a changed title.
  TEXTMETRIC tm;
  GetTextMetrics(p.dc, &tm);
  RECT r = p.rect;
  RECT band{r.left, r.top, r.right, std::min<LONG>(r.bottom, r.top + tm.tmHeight)};
  FillRect(p.dc, &band, ControlColor(GetParent(p.hwnd), p.hwnd, p.dc, CTLCOLOR_BTN));
  // The top line runs through the middle of the title's height: with a font 16 high it lies 8
  // pixels below the window's top.
  int top = r.top + tm.tmHeight / 2;
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  // An etched frame: a shadow line with a light one just inside and below.
  HLine(p.dc, r.left, r.right - 1, top, shadow);
  HLine(p.dc, r.left + 1, r.right - 2, top + 1, light);
  VLine(p.dc, r.left, top, r.bottom - 1, shadow);
  VLine(p.dc, r.left + 1, top + 1, r.bottom - 2, light);
  HLine(p.dc, r.left, r.right, r.bottom - 2, shadow);
  HLine(p.dc, r.left, r.right, r.bottom - 1, light);
  VLine(p.dc, r.right - 2, top, r.bottom - 1, shadow);
  VLine(p.dc, r.right - 1, top, r.bottom, light);
  if (p.text.empty()) return;
  int x = r.left + std::max<int>(tm.tmAveCharWidth, 4);
  RECT calc{0, 0, 0, 0};
  DrawText(p.dc, p.text.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  // Breaks the frame behind the title with two pixels to spare on either side, so it has to come
  // after the lines and before the label. The limit at r.right - 2 keeps the right-hand lines
  // whole.
  RECT ground{x - 2, r.top, std::min<int>(x + calc.right + 2, r.right - 2), r.top + tm.tmHeight};
  FillRect(p.dc, &ground, ControlColor(GetParent(p.hwnd), p.hwnd, p.dc, CTLCOLOR_BTN));
  RECT box{x, r.top, r.right - 2, r.top + tm.tmHeight};
  Label(p, box, DT_LEFT | DT_TOP | DT_SINGLELINE, GetSysColor(COLOR_WINDOWTEXT));
}

void DrawPush(const Paint& p) { DrawPushLook(p, false); }
void DrawDefPush(const Paint& p) { DrawPushLook(p, true); }

void DrawOwner(const Paint& p) {
  HWND parent = GetParent(p.hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(p.hwnd));
  // Press and focus changes ask for a full drawing too; they show in itemState alone.
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (p.state.pushed ? ODS_SELECTED : 0) | (p.state.focused ? ODS_FOCUS : 0) |
                  (p.enabled ? 0 : ODS_DISABLED);
  dis.hwndItem = p.hwnd;
  dis.hDC = p.dc;
  dis.rcItem = p.rect;
  // `dis` lives on this stack frame, so the parent may use the pointer only until it returns from
  // the message.
  SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The painter of each kind, in ButtonKind order.
void (*const kPainters[])(const Paint&) = {DrawPush, DrawDefPush, DrawCheck, DrawRadio, DrawGroup, DrawOwner};

}  // namespace

void PaintButton(HWND hwnd, HDC dc) {
  Paint p{hwnd, dc, RECT{}, ButtonStateOf(hwnd), static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), std::string(),
          IsWindowEnabled(hwnd) != FALSE};
  GetClientRect(hwnd, &p.rect);
  char text[512];
  GetWindowText(hwnd, text, sizeof text);
  p.text = text;
  // A null font means WM_SETFONT has set none. The selection also serves an owner-drawn button's
  // parent, which gets this same device context.
  HGDIOBJ oldFont = SelectObject(dc, p.state.font ? static_cast<HGDIOBJ>(p.state.font) : GetStockObject(SYSTEM_FONT));
  kPainters[static_cast<int>(KindOf(p.style))](p);
  SelectObject(dc, oldFont);
}

}  // namespace user
