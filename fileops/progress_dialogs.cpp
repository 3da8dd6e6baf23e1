#include "fileops/progress_dialogs.h"

#include "fileops/progress_text.h"
#include "framework/w_ctrl.h"

#include "win16/text.h"

void SetItemTextNow(HWND dialog, int id, const char* text) {
  if (!dialog) return;
  SetDlgItemText(dialog, id, text ? text : "");
  if (HWND control = GetDlgItem(dialog, id)) UpdateWindow(control);
}

void RepaintInsideGroup(HWND dialog, int groupId) {
  HWND group = dialog ? GetDlgItem(dialog, groupId) : nullptr;
  if (!group) return;
  RECT frame;
  GetWindowRect(group, &frame);
  // The group box paints over its whole area, the controls inside it too.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    bool overlaps = r.left < frame.right && frame.left < r.right && r.top < frame.bottom && frame.top < r.bottom;
    if (c == group || !IsWindowVisible(c) || !overlaps) continue;
    InvalidateRect(c, nullptr, TRUE);
    UpdateWindow(c);
  }
}

namespace {

// The stop button. While the owner works it pumps messages without the
// dialog manager, so Escape reaches the focused button itself: it asks to
// stop as a click does.
class StopButton : public W_Ctrl {
 public:
  StopButton(W_Win* parent, UINT id) : W_Ctrl("Button", parent, id) {}
  BOOL OnKey(MessageRecord& record) override {
    if (record.message != WM_KEYDOWN || record.wParam != VK_ESCAPE) return 0;
    SendMessage(DialogWindow(), WM_COMMAND, IDCANCEL, MAKELONG(HANDLE_VALUE(Handle()), BN_CLICKED));
    return 1;
  }
};

}  // namespace

AbortableStatusDialog::AbortableStatusDialog(const char* templateName, W_Win* owner)
    : W_ModelessDlg(templateName, owner) {}

void AbortableStatusDialog::SetupControls() {
  if (GetDlgItem(Handle(), IDCANCEL) && !ControlObject(IDCANCEL)) AdoptControl(new StopButton(this, IDCANCEL));
}

BOOL AbortableStatusDialog::OnKey(MessageRecord& record) {
  if (record.message != WM_KEYDOWN || record.wParam != VK_ESCAPE) return W_ModelessDlg::OnKey(record);
  abortRequested = 1;
  return 1;
}

BOOL AbortableStatusDialog::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  if (id == IDCANCEL) {
    // The owner asks its own question after its current unit of work.
    abortRequested = 1;
    return 1;
  }
  return W_ModelessDlg::OnCommand(id, notifyCode, result);
}

DialogStatus::DialogStatus(W_Win* owner, const char* caption) : W_ModelessDlg("DialogStatus", owner) {
  Cp932CopyCut(caption_, caption ? caption : "", sizeof caption_);
}

void DialogStatus::SetupControls() { SetWindowText(Handle(), caption_); }

void DialogStatus::SetLine1(const char* text) { SetItemTextNow(Handle(), kStatusLine1Id, text); }

void DialogStatus::SetLine2(const char* text) { SetItemTextNow(Handle(), kStatusLine2Id, text); }

DialogDeleteStatus::DialogDeleteStatus(W_Win* owner) : AbortableStatusDialog("DialogDeleteStatus", owner) {}

void DialogDeleteStatus::SetupControls() {
  AbortableStatusDialog::SetupControls();
  SetActiveWindow(Handle());
}

void DialogDeleteStatus::SetLine(const char* text) { SetItemTextNow(Handle(), kStatusLine1Id, text); }

DialogPathSearchStatus::DialogPathSearchStatus(W_Win* owner)
    : AbortableStatusDialog("DialogPathSearchStatus", owner) {}

DialogPathSearchStatus::DialogPathSearchStatus(const char* templateName, W_Win* owner)
    : AbortableStatusDialog(templateName, owner) {}

void DialogPathSearchStatus::SetupControls() {
  AbortableStatusDialog::SetupControls();
  SetDlgItemText(Handle(), kStatusLine1Id, "");
}

void DialogPathSearchStatus::ShowText(int id, const char* text) {
  SetItemTextNow(Handle(), id, text);
  if (id == kStatusGroupId) RepaintInsideGroup(Handle(), id);
}

void DialogPathSearchStatus::AnnouncePath(const char* text) {
  ShowText(kStatusLine1Id, text);
  ++counter;
  char title[kTitleTextSize];
  ShowText(kStatusGroupId, FormatDirsTitle(title, counter));
}

DialogFileSearchStatus::DialogFileSearchStatus(W_Win* owner)
    : DialogPathSearchStatus("DialogFileSearchStatus", owner) {}

void DialogFileSearchStatus::SetupControls() {
  AbortableStatusDialog::SetupControls();
  SetDlgItemText(Handle(), kStatusLine1Id, "");
  SetDlgItemText(Handle(), kStatusLine2Id, "");
}

void DialogFileSearchStatus::SetPath(const char* text) { ShowText(kStatusLine1Id, text); }

void DialogFileSearchStatus::AnnounceHit(const char* text) {
  ++counter;
  ShowText(kStatusLine2Id, text);
  char title[kTitleTextSize];
  ShowText(kStatusGroupId, FormatFilesTitle(title, counter));
}
