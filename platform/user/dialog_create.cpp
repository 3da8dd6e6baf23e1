// Making a dialog from its template: the font and its base units, the
// dialog window placed in dialog units, its controls in template order,
// WM_INITDIALOG and the first focus.
#include "user/dialog_internal.h"
#include "user/user_internal.h"
#include "win16/button.h"
#include "win16/font.h"

#include <algorithm>
#include <string>

namespace user {

const char kDialogClass[] = "#32770";

namespace {

const char kDialogProp[] = "Win16DialogState";

// The class names of the built-in control atoms of a template.
const char* BuiltInClass(WORD ordinal) {
  switch (ordinal) {
    case CTLCLASS_BUTTON: return "BUTTON";
    case CTLCLASS_EDIT: return "EDIT";
    case CTLCLASS_STATIC: return "STATIC";
    case CTLCLASS_LISTBOX: return "LISTBOX";
    case CTLCLASS_SCROLLBAR: return "SCROLLBAR";
    case CTLCLASS_COMBOBOX: return "COMBOBOX";
    default: return nullptr;
  }
}

// The template's font: its point size at the screen's resolution, by face name.
HFONT TemplateFont(const DialogTemplate& t) {
  if (!(t.style & DS_SETFONT) || t.pointSize == 0 || t.faceName.empty()) return nullptr;
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  if (dpi <= 0) dpi = 96;
  int height = -((t.pointSize * dpi + 36) / 72);
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, t.faceName.c_str());
}

int Scale(int units, int base, int per) { return (units * base + (units >= 0 ? per / 2 : -per / 2)) / per; }

}  // namespace

SIZE BaseUnitsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{std::max<int>(tm.tmAveCharWidth, 1), std::max<int>(tm.tmHeight, 1)};
}

Dialog* DialogOf(HWND hwnd) { return static_cast<Dialog*>(GetProp(hwnd, kDialogProp)); }

bool EnsureDialogClass() {
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, kDialogClass, &wc)) return true;
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = DefDlgProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kDialogClass;
  return RegisterClass(&wc) != 0;
}

void ForgetDialog(HWND hwnd) {
  Dialog* d = static_cast<Dialog*>(RemoveProp(hwnd, kDialogProp));
  if (!d) return;
  if (d->ownFont && d->font) DeleteObject(d->font);
  delete d;
}

bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out) {
  if (!name) return false;
  HRSRC found = FindResource(instance, name, RT_DIALOG);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(instance, found);
  if (!loaded) return false;
  const void* bytes = LockResource(loaded);
  bool ok = bytes && ReadDialogTemplate(bytes, SizeofResource(instance, found), out);
  if (bytes) UnlockResource(loaded);
  FreeResource(loaded);
  return ok;
}

HWND CreateDialogFrom(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                      bool modal) {
  if (!EnsureDialogClass()) return nullptr;
  if (owner && !Find(owner)) owner = nullptr;
  // A dialog is owned by a top-level window, never by a control.
  Window* ownerWindow = owner ? TopLevelOf(Find(owner)) : nullptr;
  HWND ownerTop = ownerWindow ? ownerWindow->handle : nullptr;

  auto* d = new Dialog;
  d->proc = proc;
  d->instance = instance;
  d->modal = modal;
  d->font = TemplateFont(t);
  d->ownFont = d->font != nullptr;
  SIZE base = BaseUnitsOf(d->font);
  d->baseX = base.cx;
  d->baseY = base.cy;

  std::string className = kDialogClass;
  if (t.className.ordinal) className = "#" + std::to_string(t.className.ordinal);
  else if (!t.className.text.empty()) className = t.className.text;
  HMENU menu = nullptr;
  if (t.menu.ordinal) menu = LoadMenu(instance, MAKEINTRESOURCE(t.menu.ordinal));
  else if (!t.menu.text.empty()) menu = LoadMenu(instance, t.menu.text.c_str());

  DWORD style = (t.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  int clientW = Scale(t.cx, d->baseX, 4), clientH = Scale(t.cy, d->baseY, 8);
  HWND hwnd = CreateWindowEx(exStyle, className.c_str(), t.caption.c_str(), style, 0, 0, clientW, clientH, ownerTop,
                             menu, instance, nullptr);
  if (!hwnd) {
    if (menu) DestroyMenu(menu);
    if (d->ownFont) DeleteObject(d->font);
    delete d;
    return nullptr;
  }
  d->hwnd = hwnd;
  SetProp(hwnd, kDialogProp, d);

  // The template gives the client size; the frame and caption come on top.
  RECT outer, inner;
  GetWindowRect(hwnd, &outer);
  GetClientRect(hwnd, &inner);
  int width = clientW + (outer.right - outer.left) - inner.right;
  int height = clientH + (outer.bottom - outer.top) - inner.bottom;
  POINT at{Scale(t.x, d->baseX, 4), Scale(t.y, d->baseY, 8)};
  if (ownerTop && !(t.style & DS_ABSALIGN)) ClientToScreen(ownerTop, &at);
  // A dialog always opens on the screen.
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  at.x = std::max(0, std::min(at.x, screenW - width));
  at.y = std::max(0, std::min(at.y, screenH - height));
  MoveWindow(hwnd, at.x, at.y, width, height, FALSE);

  if (d->font) Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
  for (const DialogItemTemplate& item : t.items) {
    std::string cls = item.className.ordinal ? (BuiltInClass(item.className.ordinal)
                                                    ? BuiltInClass(item.className.ordinal)
                                                    : "#" + std::to_string(item.className.ordinal))
                                             : item.className.text;
    std::string text = item.text.ordinal ? "#" + std::to_string(item.text.ordinal) : item.text.text;
    RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(hwnd, &r);
    LPVOID data = item.creationData.empty() ? nullptr : const_cast<char*>(item.creationData.data());
    HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), text.c_str(),
                                  (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, hwnd, MAKE_HANDLE(HMENU, item.id), instance, data);
    if (!IsWindow(hwnd)) return nullptr;
    if (!control) {
      // A dialog missing one of its controls is not made at all.
      DestroyWindow(hwnd);
      return nullptr;
    }
    if (d->font) Send(control, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
  }

  // The template's default push button stays the default until DM_SETDEFID,
  // whichever button shows the look while it has the focus.
  for (Window* c : Find(hwnd)->children) {
    if (DialogCode(c->handle) & DLGC_DEFPUSHBUTTON) {
      d->defId = c->id;
      break;
    }
  }

  HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  LRESULT setFocus = Send(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hwnd)) return nullptr;
  if (!proc) setFocus = TRUE;
  // TRUE: the dialog manager focuses the first tab stop; FALSE: the
  // procedure has set the focus itself. A dialog not shown yet takes no
  // activation away: its first stop gets the focus once it is activated.
  if (setFocus && first && IsWindow(first)) {
    Window* f = Find(GetFocus());
    if (IsWindowVisible(hwnd) || (f && IsWithin(f, Find(hwnd)))) {
      DialogSetFocus(hwnd, first);
    } else if (Dialog* state = DialogOf(hwnd)) {
      state->savedFocus = first;
    }
  }
  if (!IsWindow(hwnd)) return nullptr;
  if ((t.style & WS_VISIBLE) && !(DialogOf(hwnd) && DialogOf(hwnd)->ended)) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

}  // namespace user

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param) {
  DialogTemplate t;
  // No size comes with the bytes: the template's own structure tells its end.
  DWORD length = user::DialogTemplateLength(dialogTemplate, 0xFFFFFFFFu);
  if (length == 0 || !ReadDialogTemplate(dialogTemplate, length, &t)) {
    return nullptr;
  }
  return user::CreateDialogFrom(instance, t, owner, proc, param, false);
}
