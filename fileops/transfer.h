// Copying and moving: a list of items from a source directory into a target
// directory, whole trees included, with the free-space question, the name
// conflicts settled by the overwrite method (asking when OW_Check is on),
// the byte copy, the same-drive move by rename, and the removal of a move's
// sources at the end. The work speaks to its user only through an
// OperationUi.
//
// Nothing is lost whatever happens in the middle: a file is copied into an
// unnamed file beside its target and takes the target's name (replacing an
// old file in one step) only when it is whole and its length checked, so a
// full disk, a stop, a changing source or a killed process leaves the old
// file or the new one, never a partial file under the target's name; and a
// move deletes only sources that reached the target.
#pragma once

#include "config/settings_record.h"
#include "fileops/operation_ui.h"
#include "fileops/transfer_support.h"
#include "listing/transfer_list.h"

// The running overwrite state of one operation, taken from the settings when
// it starts and never written back.
struct OverwriteState {
  int16_t confirm;   // OW_Check: ask at every conflict
  int16_t method;    // OW_Method: the running method (OW_*)
  int16_t followUp;  // OW_Next: 1 when the chosen method holds for the rest
};

// What one transfer knows besides the item: the operation's wording, its
// kind, its settings and its running overwrite state.
struct TransferContext {
  bool move = false;           // a move (the wording and the deletion phase)
  bool sameDriveMove = false;  // a move within one drive letter: files move by rename
  bool clearCdReadOnly = true; // ClrRDO_CD
  OverwriteState state{1, OW_IF_NEWER, 0};
  transfer::RoomCache room;    // the free room of the folder being written
  uint64_t itemSize = 0;       // the size of the item at hand, when the list knows it
  bool itemSizeKnown = false;
};

// The command entry: tests the target (no "*", a ready drive, a root or an
// existing directory; else "コピー先のディレクトリーがありません" or the move's
// text, and the outcome is declined), then transfers `items` (relative to
// `sourceDir`, as CollectMarkedItems gives them) into `targetDir`.
OperationOutcome CopyMoveMarked(OperationUi& ui, const char* sourceDir, const TransferList& items,
                                const SettingsRecord& settings, const char* targetDir, bool move);

// Transfers `items` from `sourceDir` into `targetDir`. A directory copied or
// moved into itself or below itself is refused before anything is written.
// Declined when the user says No to the free-space question.
OperationOutcome TransferItems(OperationUi& ui, const TransferList& items, const char* sourceDir,
                               const char* targetDir, bool move, const SettingsRecord& settings);

// One item with full paths; reads and updates `context.state`.
TransferOutcome TransferOne(OperationUi& ui, const char* source, const char* target, uint32_t attributes,
                            TransferContext& context);

// The byte copy of one file (or the creation of one directory): `replace`
// lets the finished copy take the place of an existing `target`.
TransferOutcome CopyFileData(OperationUi& ui, const char* source, const char* target, bool replace,
                             uint32_t attributes);
