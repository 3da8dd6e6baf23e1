// Deleting: one path (a file, an empty directory or a link), a whole tree
// without asking, and the marked entries of a window with every confirmation
// the settings ask for. The work speaks to its user only through an
// OperationUi.
#pragma once

#include "config/settings_record.h"
#include "fileops/operation_ui.h"
#include "listing/transfer_list.h"

// DeletePath's answers.
constexpr int DELETE_DONE = 1;
constexpr int DELETE_FAILED = 0;
constexpr int DELETE_REFUSED_SPECIAL = 2;  // a read-only, hidden or system file, not cleared
constexpr int DELETE_REFUSED_DIRECTORY = 5;

// Deletes the file, empty directory or link `path`. With `clearAttributes`
// the read-only, hidden and system bits are cleared first (and put back when
// the delete then fails); without it a directory gives 5 and such a file 2,
// untouched. A link to a folder goes itself, never the folder. A path that
// is already gone counts as deleted. A file that cannot be deleted is
// reported ("ファイルが消去できません"); a directory is not.
int DeletePath(OperationUi& ui, const char* path, bool clearAttributes);

// Removes everything below `path` and then `path` itself, without asking;
// links inside are removed as links. A path already gone counts as success.
// Returns whether `path` is gone.
bool DeleteTree(OperationUi& ui, const char* path, bool clearAttributes);

// The running answers of one deletion, taken from the settings.
struct DeleteAnswers {
  int16_t ask;       // ask before this kind of item
  int16_t answer;    // 0 keep, 1 delete
  int16_t followUp;  // 1: the answer holds for the rest
};

// Deletes `items` (relative to `sourceDir`, each directory before its
// contents, as CollectMarkedItems gives them) with the confirmations of
// ChkDelDir, ChkDelSys, DelMethod and DelNext and the delete progress. The
// directories go last, deepest first, and only when every file went. The
// current directory ends where it was. The outcome is whole when every
// deletion succeeded and nothing was stopped.
OperationOutcome DeleteMarked(OperationUi& ui, const char* sourceDir, const TransferList& items,
                              const SettingsRecord& settings);

// The text of the delete confirmation: "ﾏｰｸﾌｧｲﾙ" when entries are marked,
// else `cursorName`, followed by " を削除します", into `out` (304 bytes).
void DeleteConfirmText(char* out, bool marked, const char* cursorName);
