// The progress dialog of copy, move, split and join: the source and target
// names, the current file's figures and bar, the item counter, the free
// space on the target and, for more than one item, the overall figures.
#pragma once

#include "fileops/progress_bar.h"
#include "fileops/progress_dialogs.h"
#include "fileops/progress_text.h"

#include <cstdint>

// The controls of the copy progress dialog.
enum CopyStatusControl {
  kCopySourceLabelId = 5201,
  kCopyTargetLabelId = 5202,
  kCopySourceNameId = 5203,
  kCopyTargetNameId = 5204,
  kCopyFileTotalId = 5205,
  kCopyFileDoneId = 5206,
  kCopyFilePercentId = 5207,
  kCopyItemCountId = 5208,
  kCopyFreeSpaceId = 5209,
  kCopyTotalPercentId = 5210,
  kCopyFileBarId = 5301,
  kCopyTotalBarId = 5302,
};

// The copy progress dialog of template "DialogCopyStatus"; its stop button
// is "中止".
class DialogCopyStatus : public AbortableStatusDialog {
 public:
  // `verb` (such as "コピー", at most 11 bytes) makes the labels "%s元：" and
  // "%s先：" and the caption "%s中"; `itemTotal` is the number of items.
  DialogCopyStatus(W_Win* owner, const char* verb, int16_t itemTotal);

  // Sets the caption and both labels.
  void SetupControls() override;

  // Sets the caption and labels again, then both names, painted at once.
  void ShowNames(const char* source, const char* target);
  // The current file's total and done counts (kB), percentage and bar.
  void ShowFileProgress(uint64_t total, uint64_t done);
  // The overall percentage and bar, shown from the first call on.
  void ShowTotalProgress(uint64_t total, uint64_t done);
  // Counts one item and shows "%4d /%4d" of the counter and the total.
  void CountItem();
  // The free space on the target, in kB.
  void ShowFreeSpace(double bytes);

  // The labels and caption made from the verb.
  const char* SourceLabel() const { return sourceLabel_; }
  const char* TargetLabel() const { return targetLabel_; }
  const char* Caption() const { return caption_; }
  // The bars, for their positions.
  const ProgressBar& FileBar() const { return fileBar_; }
  const ProgressBar& TotalBar() const { return totalBar_; }

  int16_t itemTotal;
  int16_t itemCounter = 0;
  uint64_t fileTotal = 0;  // the last per-file total, in bytes
  uint64_t fileDone = 0;   // the last per-file done count, in bytes
  double freeSpace = 0;    // the last free-space figure, in bytes

 private:
  void ShowLabels();

  char sourceLabel_[kVerbTextSize] = {};
  char targetLabel_[kVerbTextSize] = {};
  char caption_[kVerbTextSize] = {};
  ProgressBar fileBar_{kCopyFileBarId};
  ProgressBar totalBar_{kCopyTotalBarId};
};
