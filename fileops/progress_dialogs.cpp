/*
 * Keeps status text visible while the operation that owns the dialog is busy. During the work,
 * text goes through SetItemTextNow, which sets a control and paints it without waiting for the
 * message loop; a new group title also makes RepaintInsideGroup redraw the controls the group box
 * covers. Stop requests run the other way: OnCommand only sets abortRequested, and the operation
 * has to poll it.
 */
#include "fileops/progress_dialogs.h"

#include "fileops/progress_text.h"

#include "win16/text.h"

void SetItemTextNow(HWND dialog, int id, const char* text) {
  if (!dialog) return;
  SetDlgItemText(dialog, id, text ? text : "");
  // UpdateWindow has the control handle WM_PAINT right here; left to the queue, the paint would
  // wait until the owner pumps messages again.
  if (HWND control = GetDlgItem(dialog, id)) UpdateWindow(control);
}

void RepaintInsideGroup(HWND dialog, int groupId) {
  HWND group = dialog ? GetDlgItem(dialog, groupId) : nullptr;
  if (!group) return;
  RECT frame;
  // GetWindowRect gives screen coordinates for the group and for each control below, so the
  // rectangles compare directly.
  GetWindowRect(group, &frame);
  // The group box paints over its whole area, the controls inside it too.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    // The comparisons are strict because right and bottom lie just outside a rectangle: a control
    // that only touches the frame's edge does not overlap it.
    bool overlaps = r.left < frame.right && frame.left < r.right && r.top < frame.bottom && frame.top < r.bottom;
    if (c == group || !IsWindowVisible(c) || !overlaps) continue;
    InvalidateRect(c, nullptr, TRUE);
    UpdateWindow(c);
  }
}

AbortableStatusDialog::AbortableStatusDialog(const char* templateName, W_Win* owner)
    : W_ModelessDlg(templateName, owner) {}

BOOL AbortableStatusDialog::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  if (id == IDCANCEL) {
    // The owner asks its own question after its current unit of work.
    abortRequested = 1;
    // Reported as handled without calling the base class, which therefore never sees IDCANCEL.
    return 1;
  }
  return W_ModelessDlg::OnCommand(id, notifyCode, result);
}

DialogStatus::DialogStatus(W_Win* owner, const char* caption) : W_ModelessDlg("DialogStatus", owner) {
  // Copied because the caption is first needed in SetupControls, when the caller's string may be
  // gone; a null caption becomes an empty one.
  Cp932CopyCut(caption_, caption ? caption : "", sizeof caption_);
}

void DialogStatus::SetupControls() { SetWindowText(Handle(), caption_); }

void DialogStatus::SetLine1(const char* text) { SetItemTextNow(Handle(), kStatusLine1Id, text); }

void DialogStatus::SetLine2(const char* text) { SetItemTextNow(Handle(), kStatusLine2Id, text); }

DialogDeleteStatus::DialogDeleteStatus(W_Win* owner) : AbortableStatusDialog("DialogDeleteStatus", owner) {}

void DialogDeleteStatus::SetupControls() {
  SetActiveWindow(Handle());
}

void DialogDeleteStatus::SetLine(const char* text) { SetItemTextNow(Handle(), kStatusLine1Id, text); }

DialogPathSearchStatus::DialogPathSearchStatus(W_Win* owner)
    : AbortableStatusDialog("DialogPathSearchStatus", owner) {}

DialogPathSearchStatus::DialogPathSearchStatus(const char* templateName, W_Win* owner)
    : AbortableStatusDialog(templateName, owner) {}

void DialogPathSearchStatus::SetupControls() {
  SetDlgItemText(Handle(), kStatusLine1Id, "");
}

void DialogPathSearchStatus::ShowText(int id, const char* text) {
  SetItemTextNow(Handle(), id, text);
  // Only the title needs this step, since the text lines do not cover other controls the way the
  // group box does.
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
  SetDlgItemText(Handle(), kStatusLine1Id, "");
  SetDlgItemText(Handle(), kStatusLine2Id, "");
}

void DialogFileSearchStatus::SetPath(const char* text) { ShowText(kStatusLine1Id, text); }

void DialogFileSearchStatus::AnnounceHit(const char* text) {
  // This is the inherited counter; it stands for hits as long as AnnouncePath, which raises it
  // too, is not used on this dialog.
  ++counter;
  ShowText(kStatusLine2Id, text);
  char title[kTitleTextSize];
  ShowText(kStatusGroupId, FormatFilesTitle(title, counter));
}
