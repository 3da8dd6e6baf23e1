// The font dialog's sample control.
#include "commdlg/font_sample.h"

#include "commdlg/commdlg_internal.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace commdlg {

const char kFontSampleClass[] = "Win16FontSample";

namespace {

// This property is the control's only state: a font that it created itself and must delete, either
// when another replaces it or when the window goes.
const char kFontProp[] = "Win16FontSampleFont";

HFONT FontOf(HWND hwnd) { return static_cast<HFONT>(GetProp(hwnd, kFontProp)); }

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  // The whole client area is filled here because WM_ERASEBKGND below erases nothing.
  FillRect(dc, &r, face);
  DeleteObject(face);
  HFONT font = FontOf(hwnd);
  // Before a font has been set, the DC's own font draws the sample and there is nothing to
  // restore.
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  std::string sample = Sj(u8"AaBbＡａあア亜");
  DrawText(dc, sample.c_str(), static_cast<int>(sample.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT SampleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case FSM_SETLOGFONT: {
      // The font is made from the LOGFONT at once, so the control does not keep the caller's
      // pointer. A null lParam goes back to the DC's own font.
      HFONT font = lp ? CreateFontIndirect(reinterpret_cast<const LOGFONT*>(lp)) : nullptr;
      HFONT old = FontOf(hwnd);
      SetProp(hwnd, kFontProp, font);
      // Deleted only after the property holds the new handle, so that FontOf does not return a
      // dead one.
      if (old) DeleteObject(old);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(FontOf(hwnd));
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCDESTROY:
      if (HFONT font = FontOf(hwnd)) DeleteObject(font);
      RemoveProp(hwnd, kFontProp);
      return DefWindowProc(hwnd, msg, wp, lp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

bool EnsureFontSampleClass() { return EnsureClass(kFontSampleClass, SampleProc, 0); }

}  // namespace commdlg
