// What a file operation's work asks of its user, and nothing else: the
// progress of the current file and of the whole operation in 64-bit byte
// counts, the stop request, the name-conflict and delete questions, a name
// typed in place of another, and every message box. Copy, move, delete,
// extraction, split, join and search work only through this interface, so
// they never touch a window: `DialogOperationUi` (fileops/dialog_operation_ui.h)
// answers it with the progress and question dialogs, and tests answer it
// from a script (tests/support/scripted_operation_ui.h).
//
// The interface also holds the outcome words an operation hands back, per
// item (`TransferOutcome`) and for the whole operation (`OperationOutcome`).
#pragma once

#include "win16/types.h"

#include <cstdarg>
#include <cstdint>

// ---- Outcomes ----------------------------------------------------------------

// The result of one item of a copy, move, extraction or split: a set of bits.
using TransferOutcome = uint32_t;
constexpr TransferOutcome OUT_DONE = 0x001;         // transferred, or needs no transfer
constexpr TransferOutcome OUT_EXISTS = 0x020;       // a file of that name exists and stays
constexpr TransferOutcome OUT_DIR_BLOCKED = 0x040;  // a file of that name blocks the directory
constexpr TransferOutcome OUT_NO_SPACE = 0x080;     // the file does not fit the target drive
constexpr TransferOutcome OUT_SOURCE_OPEN = 0x100;  // the source cannot be opened or read
constexpr TransferOutcome OUT_TARGET_OPEN = 0x200;  // the target cannot be created, replaced or reached
constexpr TransferOutcome OUT_SAME_PATH = 0x400;    // source and target are the same file
constexpr TransferOutcome OUT_STOP = 0x800;         // stop the whole operation after this item
constexpr TransferOutcome OUT_DIR_NOT_MADE = 0x1000;  // the target directory could not be made: its tree is skipped

// The result of a whole operation.
struct OperationOutcome {
  bool declined = false;   // the user declined to start (nothing was done)
  bool stopped = false;    // ended early: the stop button, Cancel, or an error that stops
  bool failed = false;     // some item failed or was skipped with a report
  uint32_t itemsDone = 0;  // items that counted as done
  uint64_t bytesDone = 0;  // bytes of the items done
  // True when every item went through and nothing stopped the operation.
  bool Whole() const { return !declined && !stopped && !failed; }
};

// ---- Questions ---------------------------------------------------------------

// Overwrite methods of a name conflict (the values of OW_Method).
constexpr int16_t OW_NEVER = 4;        // keep the existing file, skip this one
constexpr int16_t OW_IF_NEWER = 5;     // replace only an older existing file
constexpr int16_t OW_ALWAYS = 6;       // replace
constexpr int16_t OW_RENAME_NEW = 7;   // ask for another name for the incoming file
constexpr int16_t OW_NUMBER_NEW = 8;   // give the incoming file a numbered name
constexpr int16_t OW_RENAME_OLD = 9;   // ask for a new name for the existing file
constexpr int16_t OW_NUMBER_OLD = 10;  // give the existing file a numbered name

// A name conflict: the incoming file, the existing one, and the method to use.
struct ConflictQuestion {
  const char* source = "";         // full path of the incoming file
  const char* target = "";         // full path of the existing file
  const char* numberedName = "";   // file-name part of the free numbered name; "" when none is free
  bool showFollowUp = true;        // offer "以降設定" (the same choice for the rest)
  int16_t method = OW_IF_NEWER;    // in: preselected; out: chosen (OW_*)
  int16_t followUp = 0;            // in and out: 0 file by file, 1 the same for all following
};

// Deleting a directory, or a file with the read-only, hidden or system bit.
struct DeleteQuestion {
  const char* path = "";   // full path
  bool directory = false;  // a directory rather than a special file
  int16_t answer = 0;      // in and out: 0 keep, 1 delete
  int16_t followUp = 0;    // in and out: 0 item by item, 1 the same for all following
};

// The progress dialog an operation keeps on screen while it works.
enum class ProgressKind {
  Transfer,  // two names, the file's and the overall figures, the item counter, free space
  Delete,    // the path being deleted
};

// ---- The interface -----------------------------------------------------------

class OperationUi {
 public:
  virtual ~OperationUi() = default;

  // Opens the progress display: `verb` ("コピー", "移動", "分割", "解凍" ...)
  // names the operation; `itemTotal` is the number of items.
  virtual void OpenProgress(ProgressKind kind, const char* verb, int itemTotal) = 0;
  // Closes it (safe when none is open).
  virtual void CloseProgress() = 0;

  // The names being worked on; `target` is null where there is none (delete).
  virtual void ShowNames(const char* source, const char* target) = 0;
  // Bytes done of the current file.
  virtual void ShowFileProgress(uint64_t total, uint64_t done) = 0;
  // Bytes done of the whole operation (shown only for more than one item).
  virtual void ShowTotalProgress(uint64_t total, uint64_t done) = 0;
  // Advances the item counter by one.
  virtual void CountItem() = 0;
  // The free bytes on the target drive.
  virtual void ShowFreeSpace(double bytes) = 0;

  // Lets waiting window messages run (so the stop button can be pressed) and
  // tells whether the user asked to stop since the request was last cleared.
  // Called after each unit of work; cheap enough to call often.
  virtual bool StopRequested() = 0;
  // Forgets the stop request (the user chose to go on).
  virtual void ClearStopRequest() = 0;

  // A message box: `caption` null for none, `style` the MB_* buttons and
  // icon. Returns the button chosen (IDOK, IDYES, IDNO, IDCANCEL ...).
  virtual int Ask(const char* text, const char* caption, UINT style) = 0;
  // The name-conflict question; false on Cancel (the question is unchanged).
  virtual bool AskConflict(ConflictQuestion& question) = 0;
  // The delete question; false on Cancel (the question is unchanged).
  virtual bool AskDelete(DeleteQuestion& question) = 0;
  // Edits the 262-byte name `text` in place under `caption` and `label`;
  // false on Cancel (`text` unchanged).
  virtual bool AskName(char* text, const char* caption, const char* label) = 0;

  // Asks for a directory, such as the one holding the next piece of a join
  // on another disk: `path` (304 bytes) is the initial text and, on OK, the
  // directory; `caption`, `label` and `text` describe the question. False on
  // Cancel (`path` unchanged). The base asks with AskName.
  virtual bool AskFolder(char* path, const char* caption, const char* label, const char* text);

  // The owner window of the operation's dialogs, or null (used for the
  // drive retry boxes, which the layer shows itself).
  virtual HWND Owner() const { return nullptr; }

  // printf-formatted warning box captioned "Error!"; returns the answer.
  int ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Plain warning box without caption; returns the answer.
  int Warn(const char* text);
  // Plain information box without caption; returns the answer.
  int Note(const char* text);
  // Yes/No question with `caption` and `icon` (MB_ICONINFORMATION,
  // MB_ICONEXCLAMATION); true for Yes.
  bool AskYesNo(const char* text, const char* caption, UINT icon);
};
