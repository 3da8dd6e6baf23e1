// The "EDIT" control: one line (scrolling sideways with the caret under
// ES_AUTOHSCROLL) or many (ES_MULTILINE, the read-only text viewer with its
// scroll bars); its messages, focus, caret and notifications.
#include "user/controls/controls_internal.h"
#include "user/controls/edit_internal.h"
#include "user/user_internal.h"
#include "win16/dialog.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace user {
namespace edit {
namespace {

// Answers the messages of edit windows from one Edit record per window, kept in a map by handle.
// Proc makes the record at WM_NCCREATE, looks it up through Of for later messages and erases it at
// WM_NCDESTROY. Most of the work goes to helpers that take the record, and message handlers that
// replace text call Changed only if ReplaceSel returns true. Inside a combo box, ComboKey offers
// the list keys to the parent before the edit acts on them. The map itself is never destroyed, so
// it stays usable during program exit.
std::map<HWND, std::unique_ptr<Edit>>& Edits() {
  static auto* edits = new std::map<HWND, std::unique_ptr<Edit>>;
  return *edits;
}

// A position or line number in wParam; -1 (also as the word 0xFFFF) means
// "the caret's", and texts may be longer than a word reaches.
bool Minus(WPARAM w) { return w == static_cast<WPARAM>(-1) || w == 0xFFFF; }

size_t Clamp(const Edit& e, WORD v) {
  // 0xFFFF (-1) is the end of the text.
  return v == 0xFFFF ? e.text.size() : std::min<size_t>(v, e.text.size());
}

void SetText(Edit& e, const char* s) {
  // The whole text is kept, however long: the limit is only for typing.
  e.text = s ? s : "";
  Relines(e);
  // These offsets belong to the old text and could lie beyond the end of the new one, so they are
  // reset before Changed runs.
  e.caret = e.anchor = 0;
  e.top = 0;
  e.xOffset = 0;
  e.lead = 0;
  e.modified = false;
  Changed(e, false);
}

void Focus(Edit& e, bool on) {
  e.focused = on;
  if (on) {
    CreateCaret(e.hwnd, nullptr, 1, e.lineHeight);
    // A new caret starts hidden, so it is put in place before ShowCaret makes it visible.
    ShowCaretPos(e);
    ShowCaret(e.hwnd);
  } else {
    e.lead = 0;
    DestroyCaret();
    // Losing the focus during a drag ends the drag as releasing the button would.
    if (e.tracking) MouseUp(e);
  }
  // Without ES_NOHIDESEL the selection is painted only while focused, so a repaint is needed just
  // when there is one to show or hide.
  if (SelStart(e) != SelEnd(e) && !(e.style & ES_NOHIDESEL)) Redraw(e);
  Notify(e, on ? EN_SETFOCUS : EN_KILLFOCUS);
}

// The combo box this edit belongs to, or null.
HWND ComboOf(const Edit& e) {
  HWND parent = GetParent(e.hwnd);
  char cls[16] = "";
  // Both the id, kEditId in combobox_internal.h, and the parent's class must match, so an ordinary
  // edit that happens to have id 1001 in a dialog is not mistaken for a combo box's.
  if (!parent || GetDlgCtrlID(e.hwnd) != 1001 || !GetClassName(parent, cls, sizeof cls) ||
      lstrcmpi(cls, "COMBOBOX") != 0) {
    return nullptr;
  }
  return parent;
}

// A combo box's edit leaves the list keys to its combo box.
bool ComboKey(Edit& e, UINT message, WPARAM vk, LPARAM lParam) {
  HWND parent = ComboOf(e);
  if (!parent) return false;
  // With Alt held only Up and Down go to the combo box; other keys, such as Alt+F4, must still
  // reach DefWindowProc.
  bool listKey = message == WM_SYSKEYDOWN ? (vk == VK_DOWN || vk == VK_UP)
                                          : (vk == VK_DOWN || vk == VK_UP || vk == VK_F4 || vk == VK_PRIOR ||
                                             vk == VK_NEXT || vk == VK_RETURN || vk == VK_ESCAPE);
  if (!listKey) return false;
  // Zero from the combo box means it did not use the key, and the edit then handles it as usual.
  return SendMessage(parent, message, vk, lParam) != 0;
}

LRESULT Line(Edit& e, WPARAM wParam, LPARAM lParam) {
  if (wParam >= static_cast<WPARAM>(LineCount(e))) return 0;
  int line = static_cast<int>(wParam);
  char* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer) return 0;
  WORD size = 0;
  // The caller puts the buffer's size in its first two bytes, so it must be read before the text
  // overwrites it.
  std::memcpy(&size, buffer, sizeof size);
  size_t s = LineStart(e, line), n = std::min<size_t>(LineEnd(e, line) - s, size);
  n = Cp932CutLength(e.text.data() + s, LineEnd(e, line) - s, n);
  // No terminating null is written; the caller has to go by the returned count.
  std::memcpy(buffer, e.text.data() + s, n);
  return static_cast<LRESULT>(n);
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Edit* e = Of(hwnd);
  if (message == WM_NCCREATE) {
    auto made = std::make_unique<Edit>();
    made->hwnd = hwnd;
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    made->style = cs ? static_cast<DWORD>(cs->style) : 0;
    // lpszName can carry a small integer instead of a pointer, which must not be read as a string.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) made->text = cs->lpszName;
    Relines(*made);
    Edits()[hwnd] = std::move(made);
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  // Some messages arrive before WM_NCCREATE or after WM_NCDESTROY, when the window has no record.
  if (!e) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      // UpdateBars divides by the line height and character width, so Measure has to come first.
      Measure(*e);
      UpdateBars(*e);
      return 0;
    case WM_NCDESTROY:
      // This frees the record: e must not be used past this point.
      Edits().erase(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETTEXT: SetText(*e, reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      return static_cast<LRESULT>(Cp932CopyCut(buffer, e->text.c_str(), static_cast<size_t>(wParam)));
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e->text.size());
    case WM_SETFONT:
      e->font = reinterpret_cast<HFONT>(wParam);
      Measure(*e);
      if (e->focused) {
        // A caret's height is fixed when it is created, so a new font needs a new caret, which
        // starts hidden again.
        CreateCaret(hwnd, nullptr, 1, e->lineHeight);
        ShowCaret(hwnd);
      }
      ShowCaretPos(*e);
      UpdateBars(*e);
      if (lParam) Redraw(*e);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e->font);
    case WM_SETREDRAW:
      e->redraw = wParam != 0;
      // Redraw does nothing while the flag is off, so switching it on has to catch up on the bars
      // and the whole box.
      if (e->redraw) {
        UpdateBars(*e);
        Redraw(*e);
      }
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // In a combo box the keys its combo box wants (all of them while its
      // list is open, so Enter and Esc close the list) come here first.
      if (HWND combo = ComboOf(*e)) code |= SendMessage(combo, WM_GETDLGCODE, wParam, lParam) & DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS: Focus(*e, true); return 0;
    case WM_KILLFOCUS: Focus(*e, false); return 0;
    case WM_SIZE:
      ShowCaretPos(*e);
      UpdateBars(*e);
      Redraw(*e);
      return 0;
    case WM_ENABLE: Redraw(*e); return 0;
    // Paint fills the entire client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(*e, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      if (ComboKey(*e, message, wParam, lParam)) return 0;
      KeyDown(*e, static_cast<int>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      if (ComboKey(*e, message, wParam, lParam)) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR: Char(*e, static_cast<BYTE>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(*e, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), (wParam & MK_SHIFT) != 0,
                message == WM_LBUTTONDBLCLK);
      return 0;
    // Coordinates are signed words: -5, left of the box, arrives as 65531, and the cast to short
    // restores it.
    case WM_MOUSEMOVE: MouseMove(*e, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); return 0;
    case WM_LBUTTONUP: MouseUp(*e); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(*e, message == WM_VSCROLL, static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)));
      return 0;
    case WM_COPY: Copy(*e); return 0;
    case WM_CUT: Cut(*e); return 0;
    case WM_PASTE: Paste(*e); return 0;
    case WM_CLEAR:
      if (!(e->style & ES_READONLY) && ReplaceSel(*e, "", false)) Changed(*e, true);
      return 0;
    case EM_GETSEL: return MAKELONG(static_cast<WORD>(SelStart(*e)), static_cast<WORD>(SelEnd(*e)));
    case EM_SETSEL: {
      // Both ends come packed in lParam, the start in the low word. A start of 0 with an end of
      // 0xFFFF selects everything, as Clamp turns that end into the text's length.
      WORD from = LOWORD(lParam), to = HIWORD(lParam);
      if (from == 0xFFFF) {
        Select(*e, e->caret, e->caret);  // -1 drops the selection
      } else {
        Select(*e, Clamp(*e, from), Clamp(*e, to));
      }
      return 0;
    }
    case EM_REPLACESEL:
      if (ReplaceSel(*e, lParam ? reinterpret_cast<const char*>(lParam) : "", true)) Changed(*e, true);
      return 0;
    case EM_GETMODIFY: return e->modified;
    case EM_SETMODIFY: e->modified = wParam != 0; return 0;
    // Zero selects the default of 30000; other values are cut to a word, so 65535 is the highest
    // limit.
    case EM_LIMITTEXT: e->limit = wParam ? static_cast<size_t>(static_cast<WORD>(wParam)) : 30000; return 0;
    case EM_CANUNDO: return FALSE;
    case EM_SETREADONLY:
      if (wParam) {
        e->style |= ES_READONLY;
      } else {
        // Only the record's copy of the style changes, which is the one the handlers here test;
        // the window's own style bits stay as they were.
        e->style &= ~static_cast<DWORD>(ES_READONLY);
      }
      return TRUE;
    case EM_GETRECT: {
      if (RECT* r = reinterpret_cast<RECT*>(lParam)) *r = Format(*e);
      return 0;
    }
    case EM_GETLINECOUNT: return LineCount(*e);
    case EM_GETFIRSTVISIBLELINE: return Multi(*e) ? e->top : 0;
    case EM_LINEINDEX: {
      // -1 is a huge number in the unsigned wParam, so it has to be recognised before the range
      // test rejects it.
      if (!Minus(wParam) && wParam >= static_cast<WPARAM>(LineCount(*e))) return -1;
      int line = Minus(wParam) ? LineOf(*e, e->caret) : static_cast<int>(wParam);
      return static_cast<LRESULT>(LineStart(*e, line));
    }
    case EM_LINEFROMCHAR:
      return LineOf(*e, Minus(wParam) ? e->caret : std::min<size_t>(wParam, e->text.size()));
    case EM_LINELENGTH: {
      // The parameter is a character offset, not a line number; the length returned is that of the
      // line containing it.
      int line = LineOf(*e, Minus(wParam) ? e->caret : std::min<size_t>(wParam, e->text.size()));
      return static_cast<LRESULT>(LineEnd(*e, line) - LineStart(*e, line));
    }
    case EM_GETLINE: return Line(*e, wParam, lParam);
    case EM_LINESCROLL:
      if (Multi(*e)) {
        // The low word counts lines and the high word characters, both signed. xOffset is in
        // pixels, hence the multiplication; ScrollTo limits the result.
        ScrollTo(*e, e->top + static_cast<short>(LOWORD(lParam)),
                 e->xOffset + static_cast<short>(HIWORD(lParam)) * e->aveWidth);
      }
      return TRUE;
    case EM_SCROLL: Scroll(*e, true, static_cast<int>(wParam), 0); return TRUE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// The map owns the record, so the pointer holds only until the window's WM_NCDESTROY.
Edit* Of(HWND hwnd) {
  auto it = Edits().find(hwnd);
  return it == Edits().end() ? nullptr : it->second.get();
}

}  // namespace edit

bool RegisterEditClass() {
  WNDCLASS wc{};
  // Without CS_DBLCLKS the window would never get WM_LBUTTONDBLCLK, which Proc passes to
  // MouseDown.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = edit::Proc;
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.lpszClassName = "EDIT";
  return RegisterClass(&wc) != 0;
}

}  // namespace user
