/*
 * Asks for a directory through AskDirectory on a copy of the path, so that the caller's text
 * changes only when the answer is accepted.
 */
#include "views/picker_operation_ui.h"

#include "base/paths.h"
#include "views/dir_name_dialog.h"

#include <cctype>
#include <cstring>

bool PickerOperationUi::AskFolder(char* path, const char* caption, const char* label, const char* text) {
  char chosen[DOS_PATH_SIZE];
  std::memcpy(chosen, path, std::strlen(path) + 1);
  // A = 1, so "d:\x" gives 4; a path without a letter gives 3, drive C.
  int drive = HasDriveLetter(path) ? std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1 : 3;
  if (!AskDirectory(owner(), drive, path, chosen, caption, label, text, true)) return false;
  std::memcpy(path, chosen, std::strlen(chosen) + 1);
  return true;
}
