// The "COMBOBOX" control: CBS_DROPDOWN (an EDIT child with a list) and
// CBS_DROPDOWNLIST (a selection field with a list). The list drops on a
// press of the arrow button, F4 or Alt+Down, and with the extended UI on
// Down; the items live in the dropped list box.
#include "user/controls/combobox_internal.h"
#include "user/controls/controls_internal.h"
#include "user/controls/listbox_internal.h"
#include "win16/dialog.h"
#include "win16/edit.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace user {
namespace combo {
namespace {

// Runs the combo box as a thin layer over a list box, which holds the items and the selection, and
// an optional edit child. The map keeps one Combo per window, made at WM_NCCREATE and erased at
// WM_NCDESTROY; Proc looks it up for each message. Most CB_ messages go straight on to the list,
// while keys go through Key, and notices from the children come back as WM_COMMAND to FromEdit and
// FromList. Sending a message may run code that destroys the combo box, so after such calls the
// record has to be looked up again by its window handle.
std::map<HWND, std::unique_ptr<Combo>>& Combos() {
  static auto* combos = new std::map<HWND, std::unique_ptr<Combo>>;
  return *combos;
}

// Gives null for a window with no record. The pointer is good until WM_NCDESTROY, so across calls
// that can send messages keep the handle and ask again.
Combo* Of(HWND hwnd) {
  auto it = Combos().find(hwnd);
  return it == Combos().end() ? nullptr : it->second.get();
}

int FontHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

void Layout(Combo& c) {
  if (!c.edit) return;
  RECT r;
  GetClientRect(c.hwnd, &r);
  RECT b = ButtonRect(c);
  // The extra pixel lays the edit's right border over the first column of the button: with b.left
  // at 80 the edit covers columns 0 to 80. A very narrow window gives width 0, not a negative one.
  MoveWindow(c.edit, 0, 0, std::max<int>(0, b.left + 1), r.bottom, TRUE);
}

int CurSel(const Combo& c) { return static_cast<int>(SendMessage(c.list, LB_GETCURSEL, 0, 0)); }

std::string ItemText(const Combo& c, int i) {
  int n = static_cast<int>(SendMessage(c.list, LB_GETTEXTLEN, i, 0));
  if (n < 0) return "";
  // LB_GETTEXT also writes a closing zero, which the reported length leaves out; the resize below
  // drops it again.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  SendMessage(c.list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
  s.resize(static_cast<size_t>(n));
  return s;
}

// The selected item's text goes into the edit, all of it selected, without
// the edit's own change notices reaching the parent.
void ShowSelection(Combo& c) {
  if (!c.edit) {
    InvalidateRect(c.hwnd, nullptr, FALSE);
    return;
  }
  int sel = CurSel(c);
  std::string text = sel == LB_ERR ? "" : ItemText(c, sel);
  c.quiet = true;
  SetWindowText(c.edit, text.c_str());
  SendMessage(c.edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  c.quiet = false;
}

void Toggle(Combo& c) {
  if (c.dropped) {
    CloseUp(c);
  } else {
    Drop(c);
  }
}

// Moves the selection by a list key while the list is closed or open.
void Step(Combo& c, int vk) {
  HWND hwnd = c.hwnd;
  int before = CurSel(c);
  // The list moves its own selection. If it reports LBN_SELCHANGE, that arrives through Proc in
  // FromList, which updates the field and tells the parent.
  SendMessage(c.list, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
  Combo* again = Of(hwnd);
  if (!again) return;
  // Covers a key that leaves a filled list with nothing selected: the first item is then chosen.
  // LB_SETCURSEL sends no notice by itself, so the field and the parent are brought up to date by
  // hand.
  if (CurSel(*again) == before && before == LB_ERR && SendMessage(again->list, LB_GETCOUNT, 0, 0) > 0) {
    SendMessage(again->list, LB_SETCURSEL, 0, 0);
    ShowSelection(*again);
    Notify(*again, CBN_SELCHANGE);
  }
}

// Before a key opens the list the combo box asks for its extended UI
// through the window, where a subclass may open the list itself. True when
// the list opened so (or the combo box went away) and the key is done.
bool AskOpened(HWND hwnd) {
  Combo* c = Of(hwnd);
  if (!c || c->dropped) return false;
  SendMessage(hwnd, CB_GETEXTENDEDUI, 0, 0);
  c = Of(hwnd);
  return !c || c->dropped;
}

// Keys the combo box acts on (from itself or from its edit); TRUE when taken.
LRESULT Key(Combo& c, UINT message, int vk) {
  HWND hwnd = c.hwnd;
  if (message == WM_SYSKEYDOWN) {
    if (vk != VK_DOWN && vk != VK_UP) return FALSE;
    // A key came between Alt's press and release: its release is no menu key.
    DefWindowProc(hwnd, WM_KEYDOWN, 0, 0);
    if (!AskOpened(hwnd)) Toggle(*Of(hwnd));
    return TRUE;
  }
  switch (vk) {
    case VK_F4:
      if (!AskOpened(hwnd)) Toggle(*Of(hwnd));
      return TRUE;
    case VK_RETURN:
    case VK_ESCAPE:
      // With the list closed both keys are left alone, so Enter and Escape keep their meaning in a
      // dialog.
      if (!c.dropped) return FALSE;
      CloseUp(c);
      return TRUE;
    case VK_DOWN:
    case VK_UP: {
      if (!c.dropped) {
        // Asked through the window, so a subclass may answer or act here.
        LRESULT extended = SendMessage(hwnd, CB_GETEXTENDEDUI, 0, 0);
        Combo* again = Of(hwnd);
        if (!again || again->dropped) return TRUE;
        // With the extended UI, Down opens a closed list while Up still steps through it; without
        // it both keys step.
        if (extended && vk == VK_DOWN) {
          Drop(*again);
          return TRUE;
        }
        Step(*again, vk);
        return TRUE;
      }
      Step(c, vk);
      return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
      // Home and End move the caret when there is an edit. Without one they move the selection.
      if (c.edit && (vk == VK_HOME || vk == VK_END)) return FALSE;
      Step(c, vk);
      return TRUE;
    default: return FALSE;
  }
}

void FromEdit(Combo& c, WORD code) {
  switch (code) {
    case EN_CHANGE:
      if (!c.quiet) Notify(c, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      if (!c.quiet) Notify(c, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      SendMessage(c.edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
      Notify(c, CBN_SETFOCUS);
      break;
    case EN_KILLFOCUS:
      CloseUp(c);
      if (Combo* again = Of(c.hwnd)) Notify(*again, CBN_KILLFOCUS);
      break;
    default: break;
  }
}

LRESULT FromList(Combo& c, WORD code) {
  if (code == LBN_SELCHANGE) {
    // The field changes before the notice, so a parent that asks for the text in its handler gets
    // the new item.
    ShowSelection(c);
    Notify(c, CBN_SELCHANGE);
  }
  return 0;
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Combo* c = Of(hwnd);
  if (message == WM_NCCREATE) {
    auto made = std::make_unique<Combo>();
    made->hwnd = hwnd;
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Taken from the creation data, so this copy still has the scroll bar bits that are removed
    // from the window's own style below.
    made->style = cs ? static_cast<DWORD>(cs->style) : 0;
    // The height asked for at creation is that of the dropped box; it is saved here because
    // WM_CREATE shrinks the window to the field.
    made->droppedHeight = cs ? cs->cy : 100;
    Combos()[hwnd] = std::move(made);
    // Scroll bar styles belong to the dropped list, not to the field.
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  if (!c) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      c->fieldHeight = FontHeight(nullptr) + 6;
      RECT r;
      GetWindowRect(hwnd, &r);
      // The window is the field alone; the list drops below it.
      SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, c->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      // Resizing sends messages, so the record is looked up again. Returning -1 makes the window's
      // creation fail.
      if (!(c = Of(hwnd)) || !MakeList(*c)) return -1;
      if (!DropDownList(*c)) {
        DWORD es = WS_CHILD | WS_VISIBLE | WS_BORDER | ((c->style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        c->edit = CreateWindow("EDIT", "", es, 0, 0, 10, c->fieldHeight, hwnd, MAKE_HANDLE(HMENU, kEditId), nullptr,
                               nullptr);
        if (!c->edit) return -1;
        // The width of 10 given above is a placeholder; the real one depends on where the button
        // lies.
        Layout(*c);
      }
      return 0;
    }
    case WM_DESTROY:
      // The popup is destroyed by hand, while the edit is a child window and goes with its parent.
      // Both handles are cleared together so later messages find no list.
      if (IsWindow(c->popup)) DestroyWindow(c->popup);
      c->popup = c->list = nullptr;
      return 0;
    case WM_NCDESTROY:
      // This frees the Combo, so `c` must not be used after it.
      Combos().erase(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    // Can arrive from the resize in WM_CREATE, before there is an edit; Layout then does nothing.
    case WM_SIZE: Layout(*c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(*c, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFONT: {
      c->font = reinterpret_cast<HFONT>(wParam);
      if (c->edit) SendMessage(c->edit, WM_SETFONT, wParam, lParam);
      if (c->list) SendMessage(c->list, WM_SETFONT, wParam, lParam);
      // The field is as tall as the font needs.
      c->fieldHeight = FontHeight(c->font) + 6;
      RECT r;
      GetWindowRect(hwnd, &r);
      SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, c->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    case WM_ENABLE:
      if (c->edit) EnableWindow(c->edit, wParam != 0);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    // An open list asks for all keys, or a dialog would act on Enter and Escape before Key could
    // close the list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      if (c->edit) {
        // No notice goes out here: the edit reports EN_SETFOCUS, and FromEdit turns that into
        // CBN_SETFOCUS.
        SetFocus(c->edit);
      } else {
        c->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(*c, CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!c->edit) {
        c->focused = false;
        CloseUp(*c);
        if ((c = Of(hwnd))) {
          InvalidateRect(hwnd, nullptr, FALSE);
          Notify(*c, CBN_KILLFOCUS);
        }
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (Key(*c, message, static_cast<int>(wParam))) return TRUE;
      // Alt combinations not taken by Key go on to the default handling, which menus depend on.
      return message == WM_SYSKEYDOWN ? DefWindowProc(hwnd, message, wParam, lParam) : FALSE;
    case WM_CHAR:
      // A typed letter picks the next item starting with it.
      if (!c->edit && c->list) SendMessage(c->list, WM_CHAR, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT b = ButtonRect(*c);
      bool onButton = p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
      // With an edit just the arrow button opens the list; without one the whole field does.
      if (!onButton && c->edit) return 0;
      if (c->dropped) {
        CloseUp(*c);
        return 0;
      }
      SetFocus(c->edit ? c->edit : hwnd);
      if ((c = Of(hwnd))) Drop(*c);
      return 0;
    }
    case WM_COMMAND:
      // The low word of lParam is the sender's handle. The second test matters without an edit: a
      // command from a menu carries handle 0, which would equal the null edit.
      if (reinterpret_cast<HWND>(static_cast<uintptr_t>(LOWORD(lParam))) == c->edit && c->edit) {
        FromEdit(*c, HIWORD(lParam));
      } else if (c->list && LOWORD(lParam) == HANDLE_VALUE(c->list)) {
        FromList(*c, HIWORD(lParam));
      }
      return 0;
    case WM_CANCELMODE: CloseUp(*c); return 0;
    case kComboListDone: {
      CloseUp(*c);
      return 0;
    }
    case WM_SETTEXT:
      if (c->edit) {
        c->quiet = true;
        SetWindowText(c->edit, reinterpret_cast<const char*>(lParam));
        c->quiet = false;
        return TRUE;
      } else {
        // Without an edit the text can only be that of an item: -1 searches from the top, and a
        // text not in the list changes nothing. No selection notice is sent.
        LRESULT found = SendMessage(c->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (found == LB_ERR) return CB_ERR;
        SendMessage(c->list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
      }
    case WM_GETTEXT:
      if (c->edit) return SendMessage(c->edit, WM_GETTEXT, wParam, lParam);
      if (!lParam || !wParam) return 0;
      return static_cast<LRESULT>(Cp932CopyCut(reinterpret_cast<char*>(lParam),
                                               CurSel(*c) == LB_ERR ? "" : ItemText(*c, CurSel(*c)).c_str(),
                                               static_cast<size_t>(wParam)));
    case WM_GETTEXTLENGTH:
      if (c->edit) return SendMessage(c->edit, WM_GETTEXTLENGTH, 0, 0);
      return CurSel(*c) == LB_ERR ? 0 : static_cast<LRESULT>(ItemText(*c, CurSel(*c)).size());
    // The list's results are returned unchanged, which works because LB_ERR and CB_ERR are both
    // -1. The indexes are the list's own as well.
    case CB_ADDSTRING: return SendMessage(c->list, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING: return SendMessage(c->list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return SendMessage(c->list, LB_DELETESTRING, wParam, lParam);
    case CB_GETCOUNT: return SendMessage(c->list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return SendMessage(c->list, LB_GETCURSEL, 0, 0);
    case CB_GETLBTEXT: return SendMessage(c->list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessage(c->list, LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA: return SendMessage(c->list, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return SendMessage(c->list, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return SendMessage(c->list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessage(c->list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMHEIGHT: return SendMessage(c->list, LB_GETITEMHEIGHT, 0, 0);
    case CB_RESETCONTENT:
      SendMessage(c->list, LB_RESETCONTENT, 0, 0);
      ShowSelection(*c);
      return CB_OKAY;
    case CB_SETCURSEL: {
      LRESULT r = SendMessage(c->list, LB_SETCURSEL, wParam, 0);
      // A 16-bit caller passes -1 as 0xFFFF, which is 65535 in a wider wParam. The cast to short
      // recognises it, and the list is sent a full-width -1 to clear the selection.
      if (static_cast<short>(wParam) == -1) SendMessage(c->list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      // Updates the field without CBN_SELCHANGE, which is kept for choices the user makes.
      ShowSelection(*c);
      return r;
    }
    case CB_SELECTSTRING: {
      LRESULT r = SendMessage(c->list, LB_SELECTSTRING, wParam, lParam);
      if (r != LB_ERR) ShowSelection(*c);
      return r;
    }
    case CB_LIMITTEXT:
      if (!c->edit) return CB_ERR;
      SendMessage(c->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL: return c->edit ? SendMessage(c->edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL:
      if (!c->edit) return CB_ERR;
      SendMessage(c->edit, EM_SETSEL, 0, lParam);
      return TRUE;
    case CB_SHOWDROPDOWN:
      if (wParam) {
        Drop(*c);
      } else {
        CloseUp(*c);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE: return c->dropped;
    case CB_SETEXTENDEDUI: c->extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return c->extendedUI;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return CB_ERR;
      GetWindowRect(hwnd, r);
      // In screen coordinates, with the field included: a field whose top is at 200 and a dropped
      // height of 100 give a bottom of 300.
      r->bottom = r->top + c->droppedHeight;
      return CB_OKAY;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace
}  // namespace combo

bool RegisterComboBoxClass() {
  WNDCLASS wc{};
  // CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which Proc treats like a
  // first press. No extra bytes are asked for, since the state lives in the map.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = combo::Proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "COMBOBOX";
  return RegisterClass(&wc) != 0;
}

}  // namespace user
