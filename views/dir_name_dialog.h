// The destination dialog: a directory typed (relative to the window's
// directory), taken from the path history or another running instance, or
// chosen with the browse dialog, the tree or the jump list. Copy, move and
// the other commands that name a target directory ask with AskDirectory.
#pragma once

#include "framework/w_dlg.h"

#include <cstddef>
#include <string>
#include <vector>

// Control identifiers of the destination dialog.
constexpr int kDirTextId = 5201;
constexpr int kDirLabelId = 5202;
constexpr int kDirPathComboId = 5251;
constexpr int kDirInstanceListId = 5140;
constexpr int kDirBrowseId = 5181;
constexpr int kDirTreeId = 5182;
constexpr int kDirJumpId = 5183;

// What ResolveDestination made of a typed text.
enum class Destination {
  Resolved,      // the result is in `out` (empty for an empty text)
  ParentOfRoot,  // ".." with a root as base: "基準ディレクトリがルートディレクトリなので、親は指定できません"
  NetworkPath,   // "\\..." : "ネットワークパスは直接指定できません"
  TooLong,       // the result would pass 303 bytes
};

// Resolves the typed `text` (every "/" taken as "\") against
// `baseDirectory` into the 304-byte `out`: "." is the base; ".." and what
// follows is the base's parent and the rest; "\X" is X on the base's root;
// "N:" (N 1-9) is the numbered directory N; "D:" without a backslash is the
// last directory shown on drive D; another text with ":" second is kept; any
// other text is a name below the base.
Destination ResolveDestination(const char* text, const char* baseDirectory, char* out);

// Asks for a directory. `drive` (A = 1) is where the tree of this dialog
// starts; `baseDirectory` resolves relative input; `pathInOut` (304 bytes)
// is the initial text and, on OK, the resolved directory; `title`, `label`
// and `text` (each may be null) replace the caption, the label over the
// path box and the line above it; `allowBrowse` false disables "参照(&B)".
// OK adds the result to the path history and has the main window save it.
// Returns true on OK, false on Cancel (`pathInOut` untouched).
bool AskDirectory(W_Win* owner, int drive, const char* baseDirectory, char* pathInOut, const char* title,
                  const char* label, const char* text, bool allowBrowse);

// The directory chooser of the destination dialog, for the dialogs that
// hold it with fields of their own (the split's piece size, the search's
// pattern): template `templateName` carries the controls above. OK with a
// resolved path calls AcceptExtras, which may keep the dialog open; the
// result is then in `path`.
class DirectoryChooserDialog : public W_Dlg {
 public:
  DirectoryChooserDialog(const char* templateName, W_Win* owner, int drive, const char* base, const char* initial,
                         const char* title, const char* label, const char* text, bool allowBrowse);
  void SetupControls() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;

  char path[DOS_PATH_SIZE] = {};

 protected:
  // Reads and checks the dialog's own fields on OK; false keeps it open.
  virtual bool AcceptExtras() { return true; }
  // False when the dialog places its own focus (the DefDirInput setting is
  // then not followed).
  bool followDefaultInput_ = true;

 private:
  int drive_;
  const char* base_;
  const char* title_;
  const char* label_;
  const char* text_;
  bool allowBrowse_;
};

// The directories the running instances show: each other instance's main
// window title after its "Kovra - ", then this instance's own.
std::vector<std::string> InstanceDirectories();

// The jump list, read from the program's directory at each use, as a popup
// at screen point `at`; true with the chosen directory in the 304-byte
// `pathOut`.
bool PickJumpDirectory(W_Win* owner, POINT at, char* pathOut);
