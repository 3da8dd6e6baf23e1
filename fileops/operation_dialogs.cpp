/*
 * Runs the modal questions asked before a file is overwritten or something is deleted. Each dialog
 * class loads the caller's current choice into its controls in SetupControls; the two with radio
 * buttons take it back in ReadControls. The wrapper functions at the end create the dialog, look
 * at its result and copy the choices out on IDOK only, so a cancelled dialog leaves the caller's
 * variables as they were. The overwrite dialog also shows date, time and size of both files, which
 * StampLine formats.
 */
#include "fileops/operation_dialogs.h"

#include "base/dialog_support.h"
#include "fileops/fileop_texts.h"
#include "fileops/operation_ui.h"
#include "win16/dos.h"

#include <cstdio>
#include <cstring>

using namespace fileop_text;

namespace {

struct MethodButton {
  int16_t method;
  int id;
};

// Used in both directions: OverwriteButtonOf goes from method to button, ReadControls from the
// checked button back to the method. A new method needs its row here, and its id must lie within
// kFirstMethodId to kLastMethodId, the range CheckRadioButton clears.
const MethodButton kMethodButtons[] = {
    {OW_IF_NEWER, 5011}, {OW_ALWAYS, 5012},     {OW_RENAME_NEW, 5013}, {OW_NUMBER_NEW, 5014},
    {OW_RENAME_OLD, 5015}, {OW_NUMBER_OLD, 5016}, {OW_NEVER, 5017},
};

constexpr int kFirstMethodId = 5011;
constexpr int kLastMethodId = 5017;

// Keeps the caller's string pointers without copying, so the texts must stay valid while the
// dialog runs.
class OverwriteDialog : public W_Dlg {
 public:
  OverwriteDialog(W_Win* owner, const char* source, const char* target, const char* numbered, bool showFollowUp,
                  int16_t method, int16_t followUp)
      : W_Dlg("DialogCheckOverWrite", owner),
        source_(source),
        target_(target),
        numbered_(numbered ? numbered : ""),
        showFollowUp_(showFollowUp),
        method_(method),
        followUp_(followUp) {}

  void SetupControls() override {
    HWND d = Handle();
    // StampLine writes up to 64 bytes, so this buffer must not be smaller. It can serve both files
    // because SetDlgItemText copies the text.
    char line[64];
    SetDlgItemText(d, kOverwriteSourceId, source_);
    StampLine(line, source_);
    SetDlgItemText(d, kOverwriteSourceStampId, line);
    SetDlgItemText(d, kOverwriteTargetId, target_);
    StampLine(line, target_);
    SetDlgItemText(d, kOverwriteTargetStampId, line);
    SetDlgItemText(d, kOverwriteNumberedId, numbered_);
    // Without a numbered name the two numbering methods cannot be chosen. A preselected one falls
    // back to OW_NEVER, which has to happen before the radio button is checked below.
    if (!numbered_[0]) {
      SetDlgItemText(d, kOverwriteNumberedLabelId, "");
      EnableWindow(GetDlgItem(d, OverwriteButtonOf(OW_NUMBER_NEW)), FALSE);
      EnableWindow(GetDlgItem(d, OverwriteButtonOf(OW_NUMBER_OLD)), FALSE);
      if (method_ == OW_NUMBER_NEW || method_ == OW_NUMBER_OLD) method_ = OW_NEVER;
    }
    int button = OverwriteButtonOf(method_);
    // A method missing from the table gives button 0, and OW_NEVER is checked instead, the choice
    // that overwrites nothing.
    CheckRadioButton(d, kFirstMethodId, kLastMethodId, button ? button : OverwriteButtonOf(OW_NEVER));
    CheckRadioButton(d, kFollowUpEachId, kFollowUpAllId, followUp_ == 1 ? kFollowUpAllId : kFollowUpEachId);
    // The follow-up buttons are hidden but keep their check mark, so ReadControls still returns
    // the preset: a followUp of 1 comes back as 1.
    if (!showFollowUp_) {
      for (int id : {kOverwriteFollowUpGroupId, kFollowUpEachId, kFollowUpAllId})
        ShowWindow(GetDlgItem(d, id), SW_HIDE);
    }
  }
  void ReadControls() override {
    W_Dlg::ReadControls();
    // method_ keeps its earlier value when no button is checked.
    for (const MethodButton& b : kMethodButtons)
      if (IsDlgButtonChecked(Handle(), b.id)) method_ = b.method;
    followUp_ = IsDlgButtonChecked(Handle(), kFollowUpAllId) ? 1 : 0;
  }
  int16_t method() const { return method_; }
  int16_t followUp() const { return followUp_; }

 private:
  const char* source_;
  const char* target_;
  const char* numbered_;
  bool showFollowUp_;
  int16_t method_;
  int16_t followUp_;
};

class ConfirmDeleteDialog : public W_Dlg {
 public:
  ConfirmDeleteDialog(W_Win* owner, const char* text, int16_t defaultKey)
      : W_Dlg("DialogConfirmDetele", owner), text_(text), defaultKey_(defaultKey) {}
  void SetupControls() override {
    HWND d = Handle();
    SetDlgItemText(d, kConfirmTextId, text_);
    // There is no recycle bin: its button stays hidden and disabled.
    ShowWindow(GetDlgItem(d, kConfirmRecycleId), SW_HIDE);
    EnableWindow(GetDlgItem(d, kConfirmRecycleId), FALSE);
    // Only a defaultKey of 2 makes deletion the default; any other value puts it on Cancel, so a
    // stray Enter deletes nothing.
    int defaultId = defaultKey_ == 2 ? kConfirmDeleteId : IDCANCEL;
    // DM_SETDEFID decides which button Enter presses, while the BM_SETSTYLE messages below move
    // the heavy default border to match. Both are needed, or the dialog would show one default and
    // act on another.
    SendMessage(d, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
    int other = defaultId == kConfirmDeleteId ? IDCANCEL : kConfirmDeleteId;
    SendDlgItemMessage(d, defaultId, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendDlgItemMessage(d, other, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SetFocus(GetDlgItem(d, defaultId));
    focusControl_ = defaultId;
    MessageBeep(MB_ICONEXCLAMATION);
  }
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override {
    if (id == kConfirmDeleteId) {
      // The parameter `result` hides the dialog's member of that name, hence `this->`. It is set
      // before Destroy so that the wrapper finds it once the window has gone.
      this->result = kConfirmDeleteResult;
      Destroy();
      return TRUE;
    }
    return W_Dlg::OnCommand(id, notifyCode, result);
  }

 private:
  const char* text_;
  int16_t defaultKey_;
};

// Asks about a single file or directory; `directory` only selects the wording. An answer of 1
// means delete, anything else preselects keeping, and followUp 1 means the choice for all.
class CheckDeleteDialog : public W_Dlg {
 public:
  CheckDeleteDialog(W_Win* owner, const char* path, bool directory, int16_t answer, int16_t followUp)
      : W_Dlg("DialogCheckDelete", owner), path_(path), directory_(directory), answer_(answer), followUp_(followUp) {}
  void SetupControls() override {
    HWND d = Handle();
    SetDlgItemText(d, kCheckDeleteTitleId, directory_ ? kDeleteDirTitle : kDeleteFileTitle);
    SetDlgItemText(d, kCheckDeleteLabelId, directory_ ? kDeleteDirLabel : kDeleteFileLabel);
    SetDlgItemText(d, kCheckDeletePathId, path_);
    CheckRadioButton(d, kCheckDeleteKeepId, kCheckDeleteDeleteId, answer_ == 1 ? kCheckDeleteDeleteId : kCheckDeleteKeepId);
    CheckRadioButton(d, kFollowUpEachId, kFollowUpAllId, followUp_ == 1 ? kFollowUpAllId : kFollowUpEachId);
  }
  void ReadControls() override {
    W_Dlg::ReadControls();
    answer_ = IsDlgButtonChecked(Handle(), kCheckDeleteDeleteId) ? 1 : 0;
    followUp_ = IsDlgButtonChecked(Handle(), kFollowUpAllId) ? 1 : 0;
  }
  int16_t answer() const { return answer_; }
  int16_t followUp() const { return followUp_; }

 private:
  const char* path_;
  bool directory_;
  int16_t answer_;
  int16_t followUp_;
};

}  // namespace

// Returns 0 for a method without a button; callers must test for it where any value may arrive.
int OverwriteButtonOf(int16_t method) {
  for (const MethodButton& b : kMethodButtons)
    if (b.method == method) return b.id;
  return 0;
}

void StampLine(char* out, const char* path) {
  find_t found{};
  // _A_SUBDIR is not among the attributes, so a directory gets the unknown stamp, as does a null
  // or missing path.
  if (!path || _dos_findfirst(path, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH, &found) != 0) {
    std::strcpy(out, kUnknownStamp);
    return;
  }
  _dos_findclose(&found);
  unsigned date = found.wr_date, time = found.wr_time;
  // DOS packs the year since 1980, month and day into one word, and the time into another with
  // seconds halved. Date 0x5821 gives 2024/ 1/ 1 and time 0x6C2F gives 13:33:30. Even a 20-digit
  // size makes only 47 characters, which fits the 64 bytes.
  std::snprintf(out, 64, "%4u/%2u/%2u  %2u:%02u:%02u  %9llu byte", (date >> 9) + 1980, (date >> 5) & 15, date & 31,
                time >> 11, (time >> 5) & 63, (time & 31) * 2, static_cast<unsigned long long>(found.size));
}

// `method` and `followUp` are read for the preselection before the dialog opens, so both must
// point to initialized values.
bool DialogCheckOverWrite(W_Win* owner, const char* source, const char* target, const char* numberedName,
                          bool showFollowUp, int16_t* method, int16_t* followUp) {
  OverwriteDialog dialog(owner, source, target, numberedName, showFollowUp, *method, *followUp);
  dialog.Create();
  bool ok = dialog.result == IDOK;
  if (ok) {
    *method = dialog.method();
    *followUp = dialog.followUp();
  }
  RepaintMainWindow();
  return ok;
}

int DialogConfirmDetele(W_Win* owner, const char* text, int16_t defaultKey) {
  ConfirmDeleteDialog dialog(owner, text, defaultKey);
  dialog.Create();
  // Every result but the delete button's own is turned into IDCANCEL, so callers have just two
  // values to handle.
  return dialog.result == kConfirmDeleteResult ? kConfirmDeleteResult : IDCANCEL;
}

bool DialogCheckDelete(W_Win* owner, int16_t* answer, int16_t* followUp, const char* path, bool directory) {
  CheckDeleteDialog dialog(owner, path, directory, *answer, *followUp);
  dialog.Create();
  bool ok = dialog.result == IDOK;
  if (ok) {
    *answer = dialog.answer();
    *followUp = dialog.followUp();
  }
  RepaintMainWindow();
  return ok;
}
