// The fill helpers: a list box or combo box emptied and filled from a
// list source, each item carrying its element's value.
#include "framework/w_ctrl_fill.h"

// A source hands out one text and value at a time, and one shared routine pours them into either
// kind of list control. A table of message numbers is all that differs between list box and combo
// box. The string source keeps a position that First resets and Next continues, so a fill can be
// repeated on the same source.
BOOL W_StringListSource::Deliver(char* text, DWORD* value) {
  if (next_ >= items_.size()) return FALSE;
  Cp932CopyCut(text, items_[next_].c_str(), kTextSize);
  *value = static_cast<DWORD>(next_);
  ++next_;
  return TRUE;
}

BOOL W_StringListSource::First(char* text, DWORD* value) {
  next_ = 0;
  return Deliver(text, value);
}

BOOL W_StringListSource::Next(char* text, DWORD* value) { return Deliver(text, value); }

namespace {

// The messages one kind of control is filled with.
struct FillMessages {
  UINT reset, add, setData, setSelection;
  LRESULT error, errorSpace;
};

const FillMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_SETCURSEL, LB_ERR, LB_ERRSPACE};
const FillMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA, CB_SETCURSEL, CB_ERR, CB_ERRSPACE};

int Fill(HWND control, const FillMessages& m, W_ListSource& source, int selection, BOOL redraw) {
  if (!control) return 0;
  SendMessage(control, m.reset, 0, 0);
  SendMessage(control, WM_SETREDRAW, FALSE, 0);
  int added = 0;
  char text[W_ListSource::kTextSize];
  DWORD value = 0;
  for (BOOL more = source.First(text, &value); more; more = source.Next(text, &value)) {
    LRESULT index = SendMessage(control, m.add, 0, reinterpret_cast<LPARAM>(text));
    // A refused item ends the fill; the items already added stay and are the ones counted.
    if (index == m.error || index == m.errorSpace) break;
    // The value goes to the index the control answered, since a sorted list may insert the text
    // anywhere.
    SendMessage(control, m.setData, static_cast<WPARAM>(index), static_cast<LPARAM>(value));
    ++added;
  }
  SendMessage(control, WM_SETREDRAW, TRUE, 0);
  if (redraw) InvalidateRect(control, nullptr, TRUE);
  // The selection is a position in the finished list, so it can only be set after the last item;
  // -1 selects nothing.
  SendMessage(control, m.setSelection, static_cast<WPARAM>(selection), 0);
  return added;
}

}  // namespace

int FillListBox(HWND listBox, W_ListSource& source, int selection, BOOL redraw) {
  return Fill(listBox, kListBox, source, selection, redraw);
}

int FillComboBox(HWND comboBox, W_ListSource& source, int selection, BOOL redraw) {
  return Fill(comboBox, kComboBox, source, selection, redraw);
}
