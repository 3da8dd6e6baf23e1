// The Edit control's text: its lines, double-byte-safe positions, and
// replacing the selection under the typing limit.
#include "user/controls/edit_internal.h"
#include "user/user_internal.h"
#include "win16/text.h"

#include <algorithm>

namespace user {
namespace edit {

bool Multi(const Edit& e) { return (e.style & ES_MULTILINE) != 0; }

void Relines(Edit& e) {
  e.starts.assign(1, 0);
  e.widest = 0;
  size_t width = 0;
  const std::string& t = e.text;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (Multi(e) && c == '\n') {
      e.starts.push_back(i + 1);
      e.widest = std::max(e.widest, width);
      width = 0;
    } else if (c == '\t') {
      width += 8;
    } else if (c != '\r') {
      ++width;
    }
  }
  e.widest = std::max(e.widest, width);
}

int LineCount(const Edit& e) { return static_cast<int>(e.starts.size()); }

int LineOf(const Edit& e, size_t offset) {
  auto it = std::upper_bound(e.starts.begin(), e.starts.end(), offset);
  return static_cast<int>(it - e.starts.begin()) - 1;
}

size_t LineStart(const Edit& e, int line) {
  line = std::max(0, std::min(line, LineCount(e) - 1));
  return e.starts[static_cast<size_t>(line)];
}

size_t LineEnd(const Edit& e, int line) {
  line = std::max(0, std::min(line, LineCount(e) - 1));
  if (static_cast<size_t>(line) + 1 >= e.starts.size()) return e.text.size();
  size_t end = e.starts[static_cast<size_t>(line) + 1] - 1;  // the line feed
  if (end > e.starts[static_cast<size_t>(line)] && e.text[end - 1] == '\r') --end;
  return end;
}

size_t Snap(const Edit& e, size_t offset) {
  offset = std::min(offset, e.text.size());
  int line = LineOf(e, offset);
  size_t start = LineStart(e, line), end = LineEnd(e, line);
  if (offset > end) return end;  // never between CR and LF
  // Walk the line from its start: a trail byte cannot be told by itself.
  // A lead byte with no trail byte before the line's end counts alone.
  size_t at = start;
  while (at < offset) {
    size_t next = at + (IsDBCSLeadByte(static_cast<BYTE>(e.text[at])) && at + 1 < end ? 2 : 1);
    if (next > offset) return at;
    at = next;
  }
  return offset;
}

size_t NextChar(const Edit& e, size_t offset) {
  if (offset >= e.text.size()) return e.text.size();
  int line = LineOf(e, offset);
  if (offset >= LineEnd(e, line)) return LineStart(e, line + 1) > offset ? LineStart(e, line + 1) : e.text.size();
  size_t step = IsDBCSLeadByte(static_cast<BYTE>(e.text[offset])) && offset + 1 < LineEnd(e, line) ? 2 : 1;
  return offset + step;
}

size_t PrevChar(const Edit& e, size_t offset) {
  if (offset == 0) return 0;
  int line = LineOf(e, offset);
  size_t start = LineStart(e, line);
  if (offset == start) return LineEnd(e, line - 1);
  return Snap(e, offset - 1);
}

size_t SelStart(const Edit& e) { return std::min(e.anchor, e.caret); }
size_t SelEnd(const Edit& e) { return std::max(e.anchor, e.caret); }

bool ReplaceSel(Edit& e, const std::string& s, bool limited) {
  size_t from = SelStart(e), to = SelEnd(e);
  std::string add = s;
  if (!Multi(e)) {
    // A single line keeps only what comes before a line break.
    size_t brk = add.find_first_of("\r\n");
    if (brk != std::string::npos) add.resize(brk);
  }
  if (limited) {
    size_t kept = e.text.size() - (to - from);
    size_t room = e.limit > kept ? e.limit - kept : 0;
    size_t fits = Cp932CutLength(add.data(), add.size(), room);
    if (fits < add.size()) {
      add.resize(fits);
      Notify(e, EN_MAXTEXT);
    }
  }
  if (add.empty() && from == to) return false;
  e.text.replace(from, to - from, add);
  e.caret = e.anchor = from + add.size();
  Relines(e);
  return true;
}

void Notify(const Edit& e, WORD code) {
  HWND parent = GetParent(e.hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(e.hwnd)),
              MAKELONG(static_cast<WORD>(HANDLE_VALUE(e.hwnd)), code));
}

void Changed(Edit& e, bool byUser) {
  HWND hwnd = e.hwnd;
  if (Window* w = Find(hwnd)) w->text = e.text;
  if (byUser) e.modified = true;
  ShowCaretPos(e);
  UpdateBars(e);
  if (!byUser && Multi(e)) {
    // Many lines set by WM_SETTEXT are no change the parent hears of.
    Redraw(e);
    return;
  }
  Notify(e, EN_UPDATE);
  Edit* again = Of(hwnd);
  if (!again) return;
  // Only invalidated: painting now, before the parent's own first paint,
  // would be covered by it.
  Redraw(*again);
  Notify(*again, EN_CHANGE);
}

}  // namespace edit
}  // namespace user
