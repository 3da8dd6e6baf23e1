// The file operations' user on screen: the copy or delete progress dialog
// with its stop button, message boxes owned by the operation's window, and
// the overwrite, delete and name questions. The figures are painted at most
// every few tens of milliseconds (and at a file's start and end), so a fast
// copy is not slowed by its own progress; the stop button is answered at
// the same pace.
#pragma once

#include "fileops/operation_ui.h"
#include "framework/w_win.h"

class AbortableStatusDialog;
class DialogCopyStatus;
class DialogDeleteStatus;

class DialogOperationUi : public OperationUi {
 public:
  // Dialogs and boxes are owned by `owner` (may be null).
  explicit DialogOperationUi(W_Win* owner);
  ~DialogOperationUi() override;
  DialogOperationUi(const DialogOperationUi&) = delete;
  DialogOperationUi& operator=(const DialogOperationUi&) = delete;

  void OpenProgress(ProgressKind kind, const char* verb, int itemTotal) override;
  void CloseProgress() override;
  void ShowNames(const char* source, const char* target) override;
  void ShowFileProgress(uint64_t total, uint64_t done) override;
  void ShowTotalProgress(uint64_t total, uint64_t done) override;
  void CountItem() override;
  void ShowFreeSpace(double bytes) override;
  bool StopRequested() override;
  void ClearStopRequest() override;
  int Ask(const char* text, const char* caption, UINT style) override;
  bool AskConflict(ConflictQuestion& question) override;
  bool AskDelete(DeleteQuestion& question) override;
  bool AskName(char* text, const char* caption, const char* label) override;
  HWND Owner() const override;

  // The open progress dialog, or null (for tests and automation).
  AbortableStatusDialog* Progress() const;
  // The window that owns the dialogs (may be null).
  W_Win* owner() const { return owner_; }

 private:
  // True when enough time has passed since the last painted figure.
  bool Due(DWORD* last, DWORD interval);

  W_Win* owner_;
  DialogCopyStatus* copy_ = nullptr;
  DialogDeleteStatus* delete_ = nullptr;
  DWORD lastFigures_ = 0;
  DWORD lastPump_ = 0;
  DWORD lastTotal_ = 0;
  bool stop_ = false;
};
