// An operation interface with nobody in front of it: no progress, no stop,
// every question answered No or Cancel and every box left unshown. For work
// the user did not ask for and need not hear about, such as clearing away
// the program's own temporary folders.
#pragma once

#include "fileops/operation_ui.h"

class QuietOperationUi : public OperationUi {
 public:
  void OpenProgress(ProgressKind, const char*, int) override {}
  void CloseProgress() override {}
  void ShowNames(const char*, const char*) override {}
  void ShowFileProgress(uint64_t, uint64_t) override {}
  void ShowTotalProgress(uint64_t, uint64_t) override {}
  void CountItem() override {}
  void ShowFreeSpace(double) override {}
  bool StopRequested() override { return false; }
  void ClearStopRequest() override {}
  int Ask(const char*, const char*, UINT style) override;
  bool AskConflict(ConflictQuestion&) override { return false; }
  bool AskDelete(DeleteQuestion&) override { return false; }
  bool AskName(char*, const char*, const char*) override { return false; }
};
