// The split's dialog: the target directory (the destination chooser of copy
// and move), the piece size from the floppy sizes or typed in kB, and
// whether to write the joining batch file.
#pragma once

#include "framework/w_win.h"

#include <cstdint>

// Control identifiers of the split's own fields.
constexpr int kDivideSizeFirstId = 5011;  // 5011-5014 the floppy sizes
constexpr int kDivideSizeTypedId = 5015;  // the typed size
constexpr int kDivideSizeEditId = 5111;   // its kB, at most five characters
constexpr int kDivideBatchId = 5184;

// The piece size of button `id` (5011-5014) in bytes; 0 for another.
int64_t DividePieceSize(int id);
// The typed size `text` in kB as bytes; 0 when it is empty, 0 or not a number.
int64_t DivideTypedSize(const char* text);

// Asks where to split to. `pathInOut` (304 bytes) is the initial target and,
// on OK, the resolved one; `pieceSize` gets the bytes per piece and
// `makeBatch` whether the batch file is wanted; `subject` is the line at the
// top. False on Cancel (nothing changed).
bool DialogGetDivideDir(W_Win* owner, int drive, const char* baseDirectory, char* pathInOut, int64_t* pieceSize,
                        bool* makeBatch, const char* subject);
