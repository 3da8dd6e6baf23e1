// The list inside the browse dialog: a file list window whose keys and
// double clicks can end the dialog, without marks by mouse, popup or drag.
#pragma once

#include "views/file_list_win.h"

// The window class of the browse dialog's list control.
constexpr char kBrowseListWinClass[] = "BrowseListWin";

class BrowseListWin : public FileListWin {
 public:
  // A list inside the dialog `parent` that chooses a directory
  // (`forDirectory` 1) or a file (0).
  BrowseListWin(W_Win* parent, UINT id, const ListEnvironment& environment, int16_t forDirectory);

  // Registers kBrowseListWinClass (double clicks, no background) once, so a
  // dialog template can hold the list's control.
  static void RegisterWindowClass();

  // Choosing a file: Enter on a file (no Shift or Ctrl) sends OK. Choosing a
  // directory: Shift+Enter sends OK. Esc sends Cancel. Every other key is a
  // list key.
  BOOL OnKey(MessageRecord& record) override;
  // Ignored while busy, as any list's mouse.
  BOOL OnMouse(UINT message, POINT point, UINT keys) override;

  int16_t browseForDirectory;

 protected:
  // Choosing a file, a double click on a file puts the cursor on it and
  // sends OK; otherwise the list's double click.
  void OnDoubleClick(int32_t index, UINT keys) override;
  void StartDrag(POINT point) override;
  void OpenFilePopup(POINT point) override;

 private:
  // True when the cursor entry is a file (not a directory or "..").
  bool CursorOnFile();
  void SendToDialog(UINT id);
};
