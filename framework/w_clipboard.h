// Clipboard helpers: bytes to and from the clipboard's global blocks. The
// caller opens the clipboard (and empties it before setting) and closes it.
#pragma once

#include "win16/win16.h"

#include <cstddef>

// Copies the clipboard's `format` data into `buffer` (at most `size` bytes).
// Returns the bytes copied: the data's block size when it fits, 0 when there
// is no data.
DWORD GetClipboardBytes(UINT format, void* buffer, size_t size);
// Puts `count` bytes of `data` on the clipboard as `format` in a new
// shareable global block (no bytes: one NUL). Returns TRUE when the
// clipboard took it.
BOOL SetClipboardBytes(UINT format, const void* data, DWORD count);
