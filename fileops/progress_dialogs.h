// The modeless progress dialogs that long operations keep on screen while
// they work: the plain two-line status, and the ones with a stop button for
// deleting and searching. Each change is painted at once, so it shows while
// the owner keeps working between its calls of PumpMessages.
#pragma once

#include "framework/w_dlg.h"

#include <cstdint>

// Control identifiers the progress dialogs share.
constexpr int kStatusGroupId = 5010;
constexpr int kStatusLine1Id = 5201;
constexpr int kStatusLine2Id = 5202;

// The base of every progress dialog with a stop button: the stop button,
// the Escape key and closing the dialog only set `abortRequested`; the
// owning operation reads it after each unit of work and clears it when it
// goes on.
class AbortableStatusDialog : public W_ModelessDlg {
 public:
  // A modeless dialog from `templateName` owned by `owner`.
  AbortableStatusDialog(const char* templateName, W_Win* owner);

  // Command 2 sets abortRequested and keeps the dialog open; every other
  // command is W_Dlg's. Returns whether it was handled.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;

  // 1 once the user asked to stop; the owner clears it to go on.
  int16_t abortRequested = 0;
};

// Two lines of text under a caption of the owner's choice, without a stop
// button (the archive scan).
class DialogStatus : public W_ModelessDlg {
 public:
  // The caption is kept in the dialog's own 1032-byte buffer.
  DialogStatus(W_Win* owner, const char* caption);

  // Shows the caption.
  void SetupControls() override;
  // Sets the first line and paints it.
  void SetLine1(const char* text);
  // Sets the second line and paints it.
  void SetLine2(const char* text);

 private:
  char caption_[1032] = {};
};

// The path being deleted, with the stop button "中断".
class DialogDeleteStatus : public AbortableStatusDialog {
 public:
  explicit DialogDeleteStatus(W_Win* owner);

  // Makes the dialog the active window.
  void SetupControls() override;
  // Shows the path being deleted.
  void SetLine(const char* text);
};

// The directory being searched and the number searched so far, in the
// group title "検索中 : N Dirs".
class DialogPathSearchStatus : public AbortableStatusDialog {
 public:
  explicit DialogPathSearchStatus(W_Win* owner);

  // Clears the path line.
  void SetupControls() override;
  // Shows `text` as the path, counts it and rewrites the group title.
  void AnnouncePath(const char* text);

  // Directories announced (or, for the file search, hits).
  uint32_t counter = 0;

 protected:
  // For the file search dialog, which shares the template layout.
  DialogPathSearchStatus(const char* templateName, W_Win* owner);
  // Sets control `id` and paints it at once.
  void ShowText(int id, const char* text);
};

// The directory being searched, the last hit and the number of hits, in
// the group title "検索中 : N Files".
class DialogFileSearchStatus : public DialogPathSearchStatus {
 public:
  explicit DialogFileSearchStatus(W_Win* owner);

  // Clears both lines.
  void SetupControls() override;
  // Shows the directory being searched, without counting.
  void SetPath(const char* text);
  // Counts a hit, shows it and rewrites the group title.
  void AnnounceHit(const char* text);
};

// Sets control `id` of `dialog` to `text` and paints it at once.
void SetItemTextNow(HWND dialog, int id, const char* text);
// Paints again, at once, the visible controls that lie over group box
// `groupId` of `dialog`, after the group box was painted.
void RepaintInsideGroup(HWND dialog, int groupId);
