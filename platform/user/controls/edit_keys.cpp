// The Edit control's keyboard and mouse: caret movement and selection by
// whole characters, typing with the limit, typed double-byte characters
// (lead byte, then trail byte), deletion, the clipboard keys, scrolling.
#include "user/controls/edit_internal.h"
#include "win16/scrollbar.h"
#include "win16/text.h"

#include <algorithm>

namespace user {
namespace edit {
namespace {

bool Down(int vk) { return GetKeyState(vk) < 0; }
bool ReadOnly(const Edit& e) { return (e.style & ES_READONLY) != 0; }

// Moves the caret; with Shift the anchor stays and the selection grows.
void MoveTo(Edit& e, size_t to, bool extend) { Select(e, extend ? e.anchor : to, to); }

// The offset on line `line` nearest the caret's current column in pixels.
size_t SameColumn(Edit& e, int line) {
  RECT f = Format(e);
  HDC dc = GetDC(e.hwnd);
  HGDIOBJ old = SelectObject(dc, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
  int x = Width(e, dc, LineStart(e, LineOf(e, e.caret)), e.caret);
  SelectObject(dc, old);
  ReleaseDC(e.hwnd, dc);
  int row = line - e.top;
  return OffsetAt(e, f.left + x - e.xOffset, f.top + row * e.lineHeight);
}

void Edited(Edit& e) { Changed(e, true); }

void DeleteSelOr(Edit& e, bool forward) {
  if (ReadOnly(e)) {
    MessageBeep(0);
    return;
  }
  if (SelStart(e) == SelEnd(e)) {
    size_t other = forward ? NextChar(e, e.caret) : PrevChar(e, e.caret);
    if (other == e.caret) return;
    e.anchor = other;
  }
  if (ReplaceSel(e, "", false)) Edited(e);
}

// The word boundary before or after `at`: runs of spaces are skipped, then
// a run of other characters.
size_t WordStep(const Edit& e, size_t at, bool forward) {
  auto space = [&](size_t i) { return e.text[i] == ' ' || e.text[i] == '\t'; };
  if (forward) {
    size_t i = at;
    while (i < e.text.size() && !space(i) && e.text[i] != '\r' && e.text[i] != '\n') i = NextChar(e, i);
    while (i < e.text.size() && space(i)) i = NextChar(e, i);
    return i == at ? NextChar(e, at) : i;
  }
  size_t i = at;
  while (i > 0 && space(PrevChar(e, i))) i = PrevChar(e, i);
  while (i > 0) {
    size_t p = PrevChar(e, i);
    if (space(p) || e.text[p] == '\n' || e.text[p] == '\r') break;
    i = p;
  }
  return i == at ? PrevChar(e, at) : i;
}

void Type(Edit& e, const std::string& s) {
  if (ReadOnly(e)) {
    MessageBeep(0);
    return;
  }
  std::string t = s;
  if (e.style & ES_UPPERCASE) AnsiUpper(&t[0]);
  if (e.style & ES_LOWERCASE) AnsiLower(&t[0]);
  std::string before = e.text;
  size_t caret = e.caret, anchor = e.anchor;
  if (ReplaceSel(e, t, true)) {
    if (!FitsBox(e)) {
      // Without ES_AUTOHSCROLL a single line takes only what fits in its box.
      e.text.swap(before);
      e.caret = caret;
      e.anchor = anchor;
      Relines(e);
      MessageBeep(0);
      return;
    }
    Edited(e);
  } else {
    MessageBeep(0);
  }
}

}  // namespace

void Select(Edit& e, size_t anchor, size_t caret) {
  anchor = Snap(e, anchor);
  caret = Snap(e, caret);
  bool changed = anchor != e.anchor || caret != e.caret;
  e.anchor = anchor;
  e.caret = caret;
  if (changed) Redraw(e);
  ShowCaretPos(e);
}

void KeyDown(Edit& e, int vk) {
  bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL);
  int line = LineOf(e, e.caret);
  switch (vk) {
    case VK_LEFT:
      if (!shift && SelStart(e) != SelEnd(e)) {
        MoveTo(e, SelStart(e), false);
      } else {
        MoveTo(e, ctrl ? WordStep(e, e.caret, false) : PrevChar(e, e.caret), shift);
      }
      break;
    case VK_RIGHT:
      if (!shift && SelStart(e) != SelEnd(e)) {
        MoveTo(e, SelEnd(e), false);
      } else {
        MoveTo(e, ctrl ? WordStep(e, e.caret, true) : NextChar(e, e.caret), shift);
      }
      break;
    case VK_HOME: MoveTo(e, ctrl ? 0 : LineStart(e, line), shift); break;
    case VK_END: MoveTo(e, ctrl ? e.text.size() : LineEnd(e, line), shift); break;
    case VK_UP:
    case VK_DOWN:
      if (!Multi(e)) {
        // A single line moves as Left and Right do.
        MoveTo(e, vk == VK_UP ? PrevChar(e, e.caret) : NextChar(e, e.caret), shift);
      } else {
        int to = line + (vk == VK_UP ? -1 : 1);
        if (to >= 0 && to < LineCount(e)) MoveTo(e, SameColumn(e, to), shift);
      }
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (Multi(e)) {
        int page = std::max(1, VisibleLines(e) - 1) * (vk == VK_PRIOR ? -1 : 1);
        int to = std::max(0, std::min(line + page, LineCount(e) - 1));
        size_t at = SameColumn(e, to);
        ScrollTo(e, e.top + page, e.xOffset);
        MoveTo(e, at, shift);
      }
      break;
    case VK_DELETE:
      if (shift) {
        Cut(e);
      } else {
        DeleteSelOr(e, true);
      }
      break;
    case VK_INSERT:
      if (ctrl) Copy(e);
      if (shift) Paste(e);
      break;
    default: break;
  }
}

void Char(Edit& e, BYTE c) {
  if (e.lead) {
    BYTE lead = e.lead;
    e.lead = 0;
    if ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC)) {
      Type(e, std::string{static_cast<char>(lead), static_cast<char>(c)});
      return;
    }
    // A lead byte without a trail byte never enters the text.
  }
  switch (c) {
    case 0x08: DeleteSelOr(e, false); return;
    case 0x03: Copy(e); return;
    case 0x18: Cut(e); return;
    case 0x16: Paste(e); return;
    default: break;
  }
  if (c < 0x20 || c == 0x7F) return;  // Enter, Tab, Esc and the other controls belong to the dialog
  if (IsDBCSLeadByte(c)) {
    e.lead = c;
    return;
  }
  Type(e, std::string(1, static_cast<char>(c)));
}

void MouseDown(Edit& e, int x, int y, bool shift, bool dbl) {
  if (!e.focused) SetFocus(e.hwnd);
  Edit* again = Of(e.hwnd);
  if (!again) return;
  size_t at = OffsetAt(*again, x, y);
  if (dbl) {
    // A double click selects the word under it.
    size_t from = at, to = at;
    auto word = [&](size_t i) {
      char ch = again->text[i];
      return ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n';
    };
    while (from > 0 && word(PrevChar(*again, from))) from = PrevChar(*again, from);
    while (to < again->text.size() && word(to)) to = NextChar(*again, to);
    Select(*again, from, to);
    return;
  }
  Select(*again, shift ? again->anchor : at, at);
  again->tracking = true;
  SetCapture(again->hwnd);
}

void MouseMove(Edit& e, int x, int y) {
  if (!e.tracking) return;
  Select(e, e.anchor, OffsetAt(e, x, y));
}

void MouseUp(Edit& e) {
  if (!e.tracking) return;
  e.tracking = false;
  if (GetCapture() == e.hwnd) ReleaseCapture();
}

void Scroll(Edit& e, bool vertical, int code, int pos) {
  if (!Multi(e)) return;
  int page = std::max(1, VisibleLines(e) - 1);
  RECT f = Format(e);
  int hpage = std::max(e.aveWidth, static_cast<int>(f.right - f.left) * 2 / 3);
  int top = e.top, x = e.xOffset;
  int& v = vertical ? top : x;
  int line = vertical ? 1 : e.aveWidth, big = vertical ? page : hpage;
  switch (code) {
    case SB_LINEUP: v -= line; break;
    case SB_LINEDOWN: v += line; break;
    case SB_PAGEUP: v -= big; break;
    case SB_PAGEDOWN: v += big; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: v = vertical ? pos : pos * e.aveWidth; break;
    case SB_TOP: v = 0; break;
    case SB_BOTTOM: v = 1 << 30; break;
    default: return;
  }
  ScrollTo(e, top, x);
}

}  // namespace edit
}  // namespace user
