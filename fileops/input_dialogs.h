// The general text input dialogs: a name, a window's display wildcard and a
// command line to run with the execution history. Each runs modally inside
// one call and paints the main window again once it has gone.
#pragma once

#include "framework/w_ctrl.h"
#include "framework/w_dlg.h"

class HistoryList;

// Sizes of the input dialogs' texts, the NUL included.
constexpr int kFileNameSize = 262;       // DialogGetFileName's text and working copy
constexpr int kWildcardTextSize = 262;   // DialogGetWildCard's working copy
constexpr int kWildcardBoundSize = 258;  // what its combo box takes: 257 bytes
constexpr int kLastWildcardSize = 264;   // the remembered wildcard
constexpr int kExecCommandMax = 608;     // the longest command line the box takes (607 bytes), NUL included

// Control identifiers of the input dialogs.
constexpr int kInputEditId = 5110;
constexpr int kInputLabelId = 5201;
constexpr int kInputComboId = 5251;
constexpr int kInputExtraButtonId = 5181;  // "全てのファイル" or "ﾌｧｲﾙ参照"

// Asks for a name. `text` (262 bytes) is in and out; `caption` and `label`
// replace the template's when given. Returns true on OK (the edited text is
// then in `text`), false on Cancel (`text` untouched).
bool DialogGetFileName(W_Win* owner, char* text, const char* caption = nullptr, const char* label = nullptr);

// Asks for a display wildcard: the combo box lists the last wildcard and
// starts with `text` (262 bytes, in and out). OK stores the text as the last
// wildcard too; "全てのファイル(*.*) (&A)" gives "*.*" and leaves the last
// wildcard alone. Returns true for either, false on Cancel.
bool DialogGetWildCard(W_Win* owner, char* text);

// Asks for a command line to run in `directory`: the combo box lists the
// execution history, nothing selected, and starts with `command` (`size`
// bytes, in and out). OK copies the text into `command`; an empty one is
// refused with a box and gives false, any other is added to the history,
// the main window is told to save it, and the result is true. Cancel gives
// false and leaves `command` alone.
bool DialogGetExecCmd(W_Win* owner, const char* directory, char* command, int size);

// The last display wildcard (264 bytes), empty at start-up.
char* LastWildcard();
// Makes `buffer` (264 bytes, owned by the caller) the last wildcard; null
// goes back to the module's own.
void BindLastWildcard(char* buffer);

// Makes `history` the execution history the command dialog lists and adds
// to (null: none).
void SetExecHistory(HistoryList* history);

// The file browser of the command dialog: runs it with `owner`, starting in
// `directory`, over all files; when the user picks a file its path replaces
// `path` (`size` bytes). Returns whether a file was picked.
using FileBrowser = bool (*)(W_Win* owner, const char* directory, char* path, int size);
// Installs the file browser; until one is installed "ﾌｧｲﾙ参照" does nothing.
void SetFileBrowser(FileBrowser browser);

// The combo box of the wildcard and command dialogs, bound to its text: it
// wants every key,
// and opens its list when the dialog manager asks for its extended
// interface, unless the list is open already or Alt is held.
class InputComboBox : public W_ComboText {
 public:
  InputComboBox(W_Win* parent, UINT id);
  // Answers WM_GETDLGCODE with DLGC_WANTALLKEYS (but for Enter, Escape and
  // Tab while the list is shut, which stay the dialog's) and turns
  // CB_GETEXTENDEDUI into opening the list.
  BOOL OnOtherMessage(MessageRecord& record) override;
  // Opens the list: the mouse pointer, when it is over the dialog, moves to
  // the right end of the box's top edge; the selection is cleared before
  // and after the list shows.
  void OpenList();
};
