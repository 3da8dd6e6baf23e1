// The control base class and the controls that carry a check state, an
// index, a label text or a scroll position.
#include "framework/w_ctrl.h"

#include "framework/w_lib.h"

namespace {

// Each control object finds its window through the parent dialog and moves one bound value between
// that window and the caller's variable. SetData stores only the pointer and the size, so the
// variable must outlive the binding; ReadControl and WriteControl then do the transfer on request.
// Single controls talk to their own handle, while the groups address their buttons by identifier,
// counting up from the group's own. The size is a number of buttons for the groups, not of bytes.
const char kSource[] = "W_CTRL.CPP";

}  // namespace

W_Ctrl::W_Ctrl(const char* className, W_Win* parent, UINT id, DWORD extraStyle) : W_Win(className, parent, id) {
  create_.style |= extraStyle;
  // Without a parent window there is nothing to attach to yet, and the object keeps only its
  // creation values.
  HWND dialog = parent ? parent->Handle() : nullptr;
  if (!dialog) return;
  // A control of the template: the object takes it over instead of making one.
  if (HWND control = GetDlgItem(dialog, static_cast<int>(id))) Attach(control);
}

void W_Ctrl::SetData(void* data, int size) {
  data_ = data;
  // Unbinding forces the size to 0, so the group loops that run up to Size() do nothing.
  size_ = data ? size : 0;
}

void W_Ctrl::ReadControl() {}
void W_Ctrl::WriteControl() {}

W_CheckBox::W_CheckBox(W_Win* parent, UINT id) : W_Ctrl("Button", parent, id) {}

void W_CheckBox::ReadControl() {
  if (!Word() || !Handle()) return;
  *Word() = static_cast<int16_t>(SendMessage(Handle(), BM_GETCHECK, 0, 0));
}

void W_CheckBox::WriteControl() {
  if (!Word() || !Handle()) return;
  // The cast through uint16_t keeps a negative state from being sign-extended into a wider WPARAM.
  SendMessage(Handle(), BM_SETCHECK, static_cast<WPARAM>(static_cast<uint16_t>(*Word())), 0);
}

W_RadioGroup::W_RadioGroup(W_Win* parent, UINT id) : W_Ctrl("Button", parent, id, BS_GROUPBOX) {}

W_RadioGroup::~W_RadioGroup() { DropButtons(); }

void W_RadioGroup::DropButtons() {
  // Only objects made by this group are in the list; a button wrapped elsewhere is never deleted
  // here.
  for (W_Ctrl* button : ownButtons_) delete button;
  ownButtons_.clear();
}

void W_RadioGroup::SetData(void* data, int size) {
  W_Ctrl::SetData(data, size);
  // The buttons of an earlier binding go first, so binding again does not pile up objects, and
  // binding null just drops them.
  DropButtons();
  HWND dialog = DialogWindow();
  // With group identifier 100 and size 3 the buttons looked up are 101, 102 and 103.
  for (int i = 1; i <= Size(); ++i) {
    HWND button = dialog ? GetDlgItem(dialog, static_cast<int>(Id()) + i) : nullptr;
    if (!button) {
      AssertionFailure("butn", kSource, __LINE__);
      continue;
    }
    // A button the dialog already wraps keeps its own object.
    if (FindWin(button)) continue;
    // The new object attaches itself in its constructor, because the dialog window exists at this
    // point. It stays unbound: the group does the transfer for it.
    ownButtons_.push_back(new W_CheckBox(create_.parent, Id() + static_cast<UINT>(i)));
  }
}

void W_RadioGroup::ReadControl() {
  if (!Word()) return;
  HWND dialog = DialogWindow();
  // The index stays -1 when no button is checked or the dialog has no window, and that -1 is
  // stored too.
  int16_t chosen = -1;
  for (int i = 0; dialog && i < Size(); ++i) {
    // The first checked button wins; index 2 of group 100 is identifier 103.
    if (SendDlgItemMessage(dialog, static_cast<int>(Id()) + 1 + i, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      chosen = static_cast<int16_t>(i);
      break;
    }
  }
  *Word() = chosen;
}

void W_RadioGroup::WriteControl() {
  if (!Word()) return;
  HWND dialog = DialogWindow();
  for (int i = 0; dialog && i < Size(); ++i) {
    // Every button is set, not just the chosen one, so an index of -1 clears them all.
    WPARAM check = *Word() == i ? BST_CHECKED : BST_UNCHECKED;
    SendDlgItemMessage(dialog, static_cast<int>(Id()) + 1 + i, BM_SETCHECK, check, 0);
  }
}

W_CheckGroup::W_CheckGroup(W_Win* parent, UINT id) : W_Ctrl("Button", parent, id, BS_GROUPBOX) {}

void W_CheckGroup::ReadControl() {
  if (!Word()) return;
  HWND dialog = DialogWindow();
  for (int i = 0; dialog && i < Size(); ++i) {
    // Element i belongs to identifier group + 1 + i, so the bound array needs at least Size()
    // int16 elements.
    Word()[i] = static_cast<int16_t>(SendDlgItemMessage(dialog, static_cast<int>(Id()) + 1 + i, BM_GETCHECK, 0, 0));
  }
}

void W_CheckGroup::WriteControl() {
  if (!Word()) return;
  HWND dialog = DialogWindow();
  for (int i = 0; dialog && i < Size(); ++i) {
    SendDlgItemMessage(dialog, static_cast<int>(Id()) + 1 + i, BM_SETCHECK,
                       static_cast<WPARAM>(static_cast<uint16_t>(Word()[i])), 0);
  }
}

W_StaticText::W_StaticText(W_Win* parent, UINT id) : W_Ctrl("Static", parent, id, SS_NOPREFIX) {}

void W_StaticText::WriteControl() {
  if (!Data() || !Handle()) return;
  SetWindowText(Handle(), static_cast<const char*>(Data()));
}

W_ScrollBarCtrl::W_ScrollBarCtrl(W_Win* parent, UINT id) : W_Ctrl("ScrollBar", parent, id) {}

void W_ScrollBarCtrl::SetSteps(int line, int page) {
  line_ = line;
  page_ = page;
}

int W_ScrollBarCtrl::Scroll(UINT code, int position) {
  if (!Handle()) return 0;
  int now = GetScrollPos(Handle(), SB_CTL);
  switch (code) {
    case SB_LINEUP: now -= line_; break;
    case SB_LINEDOWN: now += line_; break;
    case SB_PAGEUP: now -= page_; break;
    case SB_PAGEDOWN: now += page_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: now = position; break;
    // Other codes, such as the end of scrolling, leave the thumb alone and report where it is.
    default: return now;
  }
  SetScrollPos(Handle(), SB_CTL, now, TRUE);
  // The position is read back because the scroll bar limits it to its range: with range 0 to 100,
  // position 95 and page step 10, the 105 set above comes back as 100.
  return GetScrollPos(Handle(), SB_CTL);
}

W_ListBoxSel::W_ListBoxSel(W_Win* parent, UINT id) : W_Ctrl("ListBox", parent, id) {}

void W_ListBoxSel::ReadControl() {
  if (!Word() || !Handle()) return;
  *Word() = static_cast<int16_t>(SendMessage(Handle(), LB_GETCURSEL, 0, 0));
}

void W_ListBoxSel::WriteControl() {
  if (!Word() || !Handle()) return;
  // An index the list does not have shows no selection, not a stale one.
  if (SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(static_cast<int>(*Word())), 0) == LB_ERR) {
    SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}
