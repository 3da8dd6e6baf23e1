// The selection every file operation works on: the marked entries of a
// listing (or, with none marked, the entry under the cursor), optionally
// with the whole tree below each directory, a directory always before its
// contents; and the selection as one line of names.
#pragma once

#include "listing/listing.h"
#include "listing/transfer_list.h"

#include <cstddef>
#include <cstdint>

// When entries are marked, every marked entry whose attribute word shares a
// bit with `mask`, in listing order; otherwise the entry at `cursor`
// (1-based) when it does. Each item is the entry's name, attribute word and
// size. The parent entry is never taken.
void CollectSelection(const Listing& listing, int32_t cursor, uint32_t mask, TransferList& list);

// Every marked entry (or the cursor entry when none is marked), whatever its
// attributes; with `recurse`, each directory is followed by everything below
// it in the directory walker's order (each directory's files, then each
// subdirectory followed by its own contents), named by the directory's
// name, a backslash and the walker's path. A link to a folder is taken as
// one item and never entered. `directory` is the listing's folder. Returns
// false when some path would not fit in 303 bytes; `tooLong` (304 bytes, may
// be null) then receives the first such path, cut, and the list holds what
// came before it.
bool CollectMarkedItems(const Listing& listing, int32_t cursor, const char* directory, bool recurse,
                        TransferList& list, char* tooLong = nullptr);

// Appends `entry` (a name in `directory`) and, for a directory with
// `recurse`, everything below it as CollectMarkedItems names it. False as
// CollectMarkedItems is, with the first path that did not fit in `tooLong`.
bool AppendWithTree(const FileEntry& entry, const char* directory, bool recurse, TransferList& list,
                    char* tooLong = nullptr);

// The bytes of SelectionText's line, one separator byte counted per name.
size_t SelectionTextLength(const TransferList& list);
// Each name (quoted when it holds one of blank , + = [ ] ;) and a blank,
// into `out` of `capacity` bytes. False as soon as the next name would
// leave fewer than 3 bytes, or for an empty list.
bool SelectionText(const TransferList& list, char* out, size_t capacity);
