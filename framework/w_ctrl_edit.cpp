// The text controls: the edit (text binding with the typing limit,
// select-all on focus and the accepted-character filter) and the combo box text.
#include "framework/w_ctrl.h"

#include <cstring>

W_EditCtrl::W_EditCtrl(W_Win* parent, UINT id, const char* accepted)
    : W_Ctrl("Edit", parent, id, WS_BORDER | ES_AUTOHSCROLL), accepted_(accepted) {}

bool W_EditCtrl::Accepts(const char* c, size_t length) const {
  for (size_t i = 0; accepted_[i];) {
    size_t next = Cp932Next(accepted_, i);
    if (next - i == length && std::memcmp(accepted_ + i, c, length) == 0) return true;
    i = next;
  }
  return false;
}

void W_EditCtrl::PassChar(BYTE c, LPARAM lParam) {
  WNDPROC previous = PreviousProc();
  CallWindowProc(previous ? previous : DefWindowProc, Handle(), WM_CHAR, c, lParam);
}

LRESULT W_EditCtrl::Dispatch(MessageRecord& r) {
  if (r.message == WM_CHAR && accepted_ && Handle()) {
    BYTE c = static_cast<BYTE>(r.wParam);
    if (lead_) {
      // A double-byte character is judged whole: its bytes go in together or not at all.
      char both[2] = {static_cast<char>(lead_), static_cast<char>(c)};
      BYTE lead = lead_;
      lead_ = 0;
      if (Accepts(both, 2)) {
        PassChar(lead, r.lParam);
        PassChar(c, r.lParam);
      } else {
        MessageBeep(0);
      }
      return 0;
    }
    if (c >= 0x20 && c != 0x7F) {
      if (IsDBCSLeadByte(c)) {
        lead_ = c;
        return 0;
      }
      char one = static_cast<char>(c);
      if (!Accepts(&one, 1)) {
        MessageBeep(0);
        return 0;
      }
    }
  }
  LRESULT answer = W_Ctrl::Dispatch(r);
  if (r.message == WM_SETFOCUS && Handle() && GetFocus() == Handle()) {
    SendMessage(Handle(), EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  }
  return answer;
}

void W_EditCtrl::ReadControl() {
  if (!Data() || !Handle()) return;
  GetWindowText(Handle(), static_cast<char*>(Data()), Size());
}

void W_EditCtrl::WriteControl() {
  if (!Data() || !Handle()) return;
  SetWindowText(Handle(), static_cast<const char*>(Data()));
  // The limit holds for typing only: a longer stored text stays whole.
  SendMessage(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(Size() - 1), 0);
}

W_ComboText::W_ComboText(W_Win* parent, UINT id) : W_Ctrl("ComboBox", parent, id) {}

void W_ComboText::ReadControl() {
  if (!Data() || !Handle()) return;
  GetWindowText(Handle(), static_cast<char*>(Data()), Size());
}

void W_ComboText::WriteControl() {
  if (!Data() || !Handle()) return;
  SetWindowText(Handle(), static_cast<const char*>(Data()));
  SendMessage(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(Size() - 1), 0);
}
