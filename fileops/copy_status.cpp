/*
 * Turns the progress of a copy into the texts and bars of its dialog. The constructor builds both
 * labels and the caption from the verb once, and they are written out again with each pair of
 * names. The progress calls take plain byte counts, format them here and move the owner-drawn
 * bars, repainting at once because a running copy does not wait for the message loop.
 */
#include "fileops/copy_status.h"

// "%s元：", "%s先：" and "%s中".
const char kSourceFormat[] = "%s\x8c\xb3\x81\x46";
const char kTargetFormat[] = "%s\x90\xe6\x81\x46";
const char kCaptionFormat[] = "%s\x92\x86";

DialogCopyStatus::DialogCopyStatus(W_Win* owner, const char* verb, int16_t itemTotal)
    : AbortableStatusDialog("DialogCopyStatus", owner), itemTotal(itemTotal) {
  FormatVerbText(sourceLabel_, kSourceFormat, verb);
  FormatVerbText(targetLabel_, kTargetFormat, verb);
  FormatVerbText(caption_, kCaptionFormat, verb);
  AddOwnerDrawItem(&fileBar_);
  AddOwnerDrawItem(&totalBar_);
}

void DialogCopyStatus::ShowLabels() {
  SetWindowText(Handle(), caption_);
  SetItemTextNow(Handle(), kCopySourceLabelId, sourceLabel_);
  SetItemTextNow(Handle(), kCopyTargetLabelId, targetLabel_);
}

void DialogCopyStatus::SetupControls() {
  SetWindowText(Handle(), caption_);
  SetDlgItemText(Handle(), kCopySourceLabelId, sourceLabel_);
  SetDlgItemText(Handle(), kCopyTargetLabelId, targetLabel_);
}

void DialogCopyStatus::ShowNames(const char* source, const char* target) {
  ShowLabels();
  SetItemTextNow(Handle(), kCopySourceNameId, source);
  SetItemTextNow(Handle(), kCopyTargetNameId, target);
}

void DialogCopyStatus::ShowFileProgress(uint64_t total, uint64_t done) {
  fileTotal = total;
  fileDone = done;
  // One buffer serves three figures in turn, so each text has to reach its control before the next
  // one is formatted.
  char text[kFigureTextSize];
  SetItemTextNow(Handle(), kCopyFileTotalId, FormatKilobytes(text, total));
  SetItemTextNow(Handle(), kCopyFileDoneId, FormatKilobytes(text, done));
  SetItemTextNow(Handle(), kCopyFilePercentId, FormatPercent(text, total, done));
  fileBar_.SetPosition(Handle(), BarPosition(total, done));
  if (HWND bar = GetDlgItem(Handle(), kCopyFileBarId)) UpdateWindow(bar);
}

void DialogCopyStatus::ShowTotalProgress(uint64_t total, uint64_t done) {
  char text[kFigureTextSize];
  SetDlgItemText(Handle(), kCopyTotalPercentId, FormatPercent(text, total, done));
  totalBar_.SetPosition(Handle(), BarPosition(total, done));
  // ShowWindow is repeated on each call and changes nothing once the controls are visible. An id
  // that the template lacks is passed over.
  for (int id : {kCopyTotalPercentId, kCopyTotalBarId}) {
    if (HWND control = GetDlgItem(Handle(), id)) {
      ShowWindow(control, SW_SHOW);
      UpdateWindow(control);
    }
  }
}

void DialogCopyStatus::CountItem() {
  // Counted before it is shown, so the first of 12 items reads "   1 /  12".
  ++itemCounter;
  char text[kFigureTextSize];
  SetItemTextNow(Handle(), kCopyItemCountId, FormatItemCount(text, itemCounter, itemTotal));
}

void DialogCopyStatus::ShowFreeSpace(double bytes) {
  freeSpace = bytes;
  char text[kFigureTextSize];
  SetItemTextNow(Handle(), kCopyFreeSpaceId, FormatFreeSpace(text, bytes));
}
