// The file operations' user on screen where the program's pickers are at
// hand: a directory is asked for with the destination dialog (its history,
// the running instances, browse, tree and jump), not the bare name box.
#pragma once

#include "fileops/dialog_operation_ui.h"

class PickerOperationUi : public DialogOperationUi {
 public:
  using DialogOperationUi::DialogOperationUi;
  bool AskFolder(char* path, const char* caption, const char* label, const char* text) override;
};
