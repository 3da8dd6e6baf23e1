// Joining and splitting of cp932 DOS paths. Every search for "\\", ":" and "."
// skips trail bytes, so a name such as "表" (0x95 0x5C) is never cut in two.
// `out` parameters are path buffers of DOS_PATH_SIZE (304) bytes unless stated;
// `out` may be the same buffer as an input.
#pragma once

#include "win16/types.h"

#include <cstddef>

// True when `path` starts with an ASCII drive letter and a colon.
bool HasDriveLetter(const char* path);

// True when the last byte of `path` is a backslash that is not a trail byte.
bool EndsWithBackslash(const char* path);

// The root of `path` into `out`: "C:\" for a path that starts with a drive
// letter and a colon, "\\SERVER\" for a network path. Returns false (and an
// empty `out`) for anything else.
bool RootOf(char* out, const char* path);

// `directory`, a backslash unless it already ends with one, then `name`; a
// `name` that is itself a full path ("D:\X\Y.TXT") is used unchanged, and an
// empty `directory` gives `name` alone. Returns false and leaves `out` empty
// when the result would not fit in 303 bytes.
bool JoinPath(char* out, const char* directory, const char* name);

// The parent directory of `path`: a trailing backslash is dropped first, and
// the backslash of a drive root is kept, so the parent of "C:\A" and of "C:\"
// is "C:\". A path without a backslash comes back unchanged.
void ParentOf(char* out, const char* path);

// The longest leading part of the full path `path` (drive letter, colon,
// backslash and more) that is a root or an existing directory, with a trailing
// backslash when `addBackslash`. Returns false, with `out` empty, for a root
// or anything that is not such a full path.
bool NearestExistingAncestor(char* out, const char* path, bool addBackslash);

// The name (without extension) and the extension (with its dot) of the last
// component of `path`, as the C run time's path splitter gives them. Each
// output is a 262-byte name buffer and may be null.
void SplitName(const char* path, char* nameOut, char* extOut);

// Appends `text` to the NUL-terminated `buffer` of `*capacity` bytes (a
// buffer from new[], or null with capacity 0), first growing it in steps of
// 256 bytes until the capacity exceeds the combined length; a grown buffer
// replaces the old one, which is freed. Returns the buffer now holding the
// text, or null when memory ran out (the old buffer is then left as it was).
char* AppendGrowing(char* buffer, size_t* capacity, const char* text);
