// Splitting a file into numbered pieces with its information file and,
// when asked, the batch file that joins the pieces with MS-DOS commands
// alone; and joining the pieces an information file lists back into the
// whole file. Both work through the operation interface only.
//
// The join writes into an unnamed file beside the target and names it only
// when every piece had the length its line records and the whole has the
// recorded size: a failed or stopped join leaves nothing under the name.
// An information file is untrusted input: its names must be plain names,
// its sizes must fit, and it is read only up to a bound.
#pragma once

#include "fileops/operation_ui.h"
#include "listing/transfer_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One piece line of an information file.
struct DividedPiece {
  std::string name;  // a plain name, no directory
  int64_t size = 0;
};

// What an information file records.
struct DividedInfo {
  std::string fileName;      // the split file's name, no directory
  int64_t size = 0;          // its size in bytes
  unsigned attributes = 0;   // _A_RDONLY, _A_HIDDEN, _A_SYSTEM, _A_ARCH
  unsigned year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::vector<DividedPiece> pieces;
};

// The largest information file the join reads.
constexpr size_t kDividedInfoLimit = 4 << 20;

// The information file's text, CR LF lines.
std::string DividedInfoText(const DividedInfo& info);

// The joining batch file's text for `fileName` split into the pieces of
// `info` whose names share the base `baseName` (the name before the final
// dot, "BIG").
std::string JoinBatchText(const DividedInfo& info, const std::string& baseName);

// True when `name` is a plain file name: not empty, not "." or "..", no
// backslash, slash or colon (outside double-byte characters), no control
// characters, at most 255 bytes.
bool IsPlainPieceName(const std::string& name);

// Reading an information file's text.
enum class DividedParse {
  Ok,
  NotDivided,  // no signature, a name that is a path, a size that does not fit, a broken line
  Incomplete,  // the piece sizes do not add up to the recorded size, or no piece
};
DividedParse ParseDividedInfo(const char* data, size_t size, DividedInfo& out);

// Splits `source` (a full path) into pieces of `pieceSize` bytes in the
// directory `targetDir`, writing the information file after the pieces and
// the batch file when `makeBatch`. OUT_DONE when all was written; OUT_STOP
// when the user stopped; other bits for a failure reported to the user.
TransferOutcome SplitOne(OperationUi& ui, const char* source, const char* targetDir, int64_t pieceSize,
                         bool makeBatch);

// Joins the pieces the information file `infoName` in `infoDir` lists into
// `targetDir`. True when the whole file was made.
bool JoinDivided(OperationUi& ui, const char* infoDir, const char* infoName, const char* targetDir);

// Splits every file of `items` (names in `sourceDir`, as the selection
// gives them; directories are passed over) into `targetDir`, under one
// progress dialog. The target must be a root or an existing directory
// ("分割先の ﾃﾞｨﾚｸﾄﾘ がありません" otherwise). A failed file is reported
// and the next one is split; a stop ends the whole. True when every file
// was split.
bool SplitMarked(OperationUi& ui, const char* sourceDir, const TransferList& items, const char* targetDir,
                 int64_t pieceSize, bool makeBatch);

// Joins every information file of `items` (names in `sourceDir`) into
// `targetDir`. A directory among them is passed over and makes the result
// false, as does any join that fails.
bool JoinMarked(OperationUi& ui, const char* sourceDir, const TransferList& items, const char* targetDir);
