// The pickers and input boxes the settings, list and key dialogs open from
// their buttons. Those live in folders above this one, so the main window
// installs them here at start-up; a button whose service is not installed
// does nothing.
#pragma once

#include "config/history_list.h"
#include "win16/types.h"

#include <string>
#include <vector>

class W_Win;

struct DialogServices {
  // Chooses a file (`forDirectory` false) or a directory starting at
  // `startPath` (null: the root of the Windows directory's drive) with the
  // pattern `pattern` (null: "*.*"); `rect` places the dialog (null: the
  // remembered place). True with the full path in the 304-byte `pathOut`.
  bool (*browse)(W_Win* owner, const char* startPath, const char* pattern, char* pathOut, bool forDirectory,
                 const RECT* rect) = nullptr;
  // Asks for a directory: `drive` (A = 1) where its tree starts,
  // `baseDirectory` (may be null) for relative input, `pathInOut` (304
  // bytes) the initial text and the result; `title`, `label` and `text`
  // replace the caption, the label and the line above the box.
  bool (*askDirectory)(W_Win* owner, int drive, const char* baseDirectory, char* pathInOut, const char* title,
                       const char* label, const char* text, bool allowBrowse) = nullptr;
  // Asks for a name: `text` (262 bytes) in and out, `caption` and `label`
  // replace the template's. True on OK.
  bool (*askName)(W_Win* owner, char* text, const char* caption, const char* label) = nullptr;
  // Chooses a directory with the tree, or from the jump list as a popup at
  // screen point `at`, for the jump entry dialog; true with the directory
  // in the 304-byte `pathOut`.
  bool (*pickFromTree)(W_Win* owner, char* pathOut) = nullptr;
  bool (*pickFromJumpList)(W_Win* owner, POINT at, char* pathOut) = nullptr;
  // The directories the running instances show: the other instances'
  // first, then this one's.
  std::vector<std::string> (*instanceDirectories)() = nullptr;
  // The path history the directory boxes offer.
  const HistoryList* pathHistory = nullptr;
};

// Installs the services (copied).
void SetDialogServices(const DialogServices& services);
// The services installed (each null until installed).
const DialogServices& Services();
