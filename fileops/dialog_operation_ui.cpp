/*
 * Connects a running file operation to its progress dialog and questions. At most one of the two
 * progress dialogs is open, and calls that do not suit it, or that come while none is open, do
 * nothing. Figures are held back by timers, and StopRequested also lets waiting messages through,
 * so an operation has to call it regularly for the stop button to work.
 */
#include "fileops/dialog_operation_ui.h"

#include "fileops/copy_status.h"
#include "fileops/input_dialogs.h"
#include "fileops/operation_dialogs.h"
#include "fileops/progress_dialogs.h"
#include "framework/w_lib.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

// The figures are painted at most this often (milliseconds).
constexpr DWORD kFigureInterval = 40;
// Waiting messages (the stop button among them) are let through this often.
constexpr DWORD kPumpInterval = 20;

}  // namespace

DialogOperationUi::DialogOperationUi(W_Win* owner) : owner_(owner) {}

DialogOperationUi::~DialogOperationUi() { CloseProgress(); }

// Zero in `last` means not yet shown, so the first call is due and a tick count of 0 is stored as
// 1. The unsigned difference survives the wrap of the counter: from 0xFFFFFFF0 to 5 it is 21 ms.
bool DialogOperationUi::Due(DWORD* last, DWORD interval) {
  DWORD now = GetTickCount();
  if (*last != 0 && now - *last < interval) return false;
  *last = now ? now : 1;
  return true;
}

void DialogOperationUi::OpenProgress(ProgressKind kind, const char* verb, int itemTotal) {
  CloseProgress();
  stop_ = false;
  lastFigures_ = lastPump_ = lastTotal_ = 0;
  if (kind == ProgressKind::Delete) {
    delete_ = new DialogDeleteStatus(owner_);
    // When the dialog cannot be created the operation still runs, only without a display.
    if (!delete_->Create()) {
      delete delete_;
      delete_ = nullptr;
    }
  } else {
    // The counter is 16 bits wide, so 40000 items are shown as 32767.
    copy_ = new DialogCopyStatus(owner_, verb, static_cast<int16_t>(itemTotal > 32767 ? 32767 : itemTotal));
    if (!copy_->Create()) {
      delete copy_;
      copy_ = nullptr;
    }
  }
}

void DialogOperationUi::CloseProgress() {
  if (copy_) {
    copy_->Destroy();
    delete copy_;
    copy_ = nullptr;
  }
  if (delete_) {
    delete_->Destroy();
    delete delete_;
    delete_ = nullptr;
  }
}

AbortableStatusDialog* DialogOperationUi::Progress() const {
  if (copy_) return copy_;
  return delete_;
}

void DialogOperationUi::ShowNames(const char* source, const char* target) {
  if (copy_) copy_->ShowNames(source, target ? target : "");
  if (delete_) delete_->SetLine(source);
}

void DialogOperationUi::ShowFileProgress(uint64_t total, uint64_t done) {
  if (!copy_) return;
  // A file's start and end always show; between them, at the figures' pace.
  if (done == 0 || done >= total || Due(&lastFigures_, kFigureInterval)) copy_->ShowFileProgress(total, done);
}

void DialogOperationUi::ShowTotalProgress(uint64_t total, uint64_t done) {
  if (!copy_) return;
  // Has its own timer, or the file figures painted just before would use up its turn.
  if (done == 0 || done >= total || Due(&lastTotal_, kFigureInterval)) copy_->ShowTotalProgress(total, done);
}

void DialogOperationUi::CountItem() {
  if (copy_) copy_->CountItem();
}

void DialogOperationUi::ShowFreeSpace(double bytes) {
  if (copy_) copy_->ShowFreeSpace(bytes);
}

bool DialogOperationUi::StopRequested() {
  AbortableStatusDialog* dialog = Progress();
  if (dialog && Due(&lastPump_, kPumpInterval)) PumpMessages(dialog);
  // The press is kept in stop_ until ClearStopRequest, even if the dialog closes meanwhile.
  if (dialog && dialog->abortRequested) stop_ = true;
  return stop_;
}

void DialogOperationUi::ClearStopRequest() {
  stop_ = false;
  // The dialog's flag has to go too, or the next StopRequested would set stop_ again.
  if (AbortableStatusDialog* dialog = Progress()) dialog->abortRequested = 0;
}

int DialogOperationUi::Ask(const char* text, const char* caption, UINT style) {
  return MessageBox(Owner(), text, caption, style);
}

bool DialogOperationUi::AskConflict(ConflictQuestion& question) {
  return DialogCheckOverWrite(owner_, question.source, question.target, question.numberedName,
                              question.showFollowUp, &question.method, &question.followUp);
}

bool DialogOperationUi::AskDelete(DeleteQuestion& question) {
  return DialogCheckDelete(owner_, &question.answer, &question.followUp, question.path, question.directory);
}

bool DialogOperationUi::AskName(char* text, const char* caption, const char* label) {
  return DialogGetFileName(owner_, text, caption, label);
}

HWND DialogOperationUi::Owner() const { return owner_ ? owner_->Handle() : nullptr; }
