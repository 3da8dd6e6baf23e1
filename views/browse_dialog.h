// The browse dialog: a directory or a file chosen in a file list.
#pragma once

#include "framework/w_dlg.h"
#include "views/list_environment.h"

#include <string>

class BrowseListWin;

// Control identifiers of the browse dialog.
constexpr int kBrowseListId = 5400;
constexpr int kBrowseStatusId = 5201;
constexpr int kBrowseHintId = 5202;

// The status line "【filter】    path    Free:NkB" for a line `width`
// characters wide: while it is longer, the directories of `path` fold from
// the right into one "...\" (the one before the last only when it has more
// than 3 bytes, else nothing folds; then each one further left, down to the
// first after the root; the root and the last name stay); the text is then
// cut to `width` bytes (at most 303).
std::string BrowseStatusText(const char* filter, const char* path, double freeKb, int width);

// The browse dialog of template "DialogBrowse" around a BrowseListWin.
class DialogBrowse : public W_Dlg {
 public:
  // Over `owner`, a list of `startPath` (null or empty: the root of the
  // Windows directory's drive) with the files `pattern` (null: "*.*"),
  // choosing a directory (`forDirectory`) or a file; the list works in
  // `environment` (its settings must be set).
  DialogBrowse(W_Win* owner, const char* startPath, const char* pattern, bool forDirectory,
               const ListEnvironment& environment);
  ~DialogBrowse() override;

  // Caption and hint, place and layout, the list read with the pattern.
  void SetupControls() override;
  // Buttons 5181-5187 go to the list as its commands (the focus goes back
  // to it); the list's notifications rebuild the result and the status
  // line; OK takes the result.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  BOOL OnSize(const RECT& rect, UINT sizeType) override;
  BOOL OnMove(int x, int y) override;

  // The rectangle to open in (screen coordinates), or null for the stored
  // or default one.
  const RECT* rect = nullptr;
  // The choice: the listed directory, or with a file to choose the cursor
  // entry in it (the parent for ".."). Whole after OK.
  char path[304] = {};
  RECT lastRect{};  // the dialog's last screen rectangle
  BrowseListWin* list = nullptr;

 private:
  // Recomputes `path` from the list and rebuilds the status line.
  void TakeResult();

  std::string start_;
  std::string pattern_;
  bool forDirectory_;
  ListEnvironment environment_;
};

// Lets the user choose a directory (`forDirectory`) or a file, starting at
// `startPath` (null: the root of the Windows directory's drive) with the
// file pattern `pattern` (null: "*.*"). `rect` (screen coordinates) places
// the dialog; null uses the remembered rectangle (BrowsePos), stored again
// when it closes. The process's current directory is the same afterwards,
// and the main window checks its list for what the dialog's commands
// changed. Returns true with the full path (at most 303 bytes) in the
// 304-byte `pathOut`; false on Cancel.
bool Browse(W_Win* owner, const char* startPath, const char* pattern, char* pathOut, bool forDirectory,
            const RECT* rect);
