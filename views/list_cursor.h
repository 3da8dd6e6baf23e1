// Moving a file list window's cursor, and the one-entry mark toggle the
// mouse and the marking commands share. Each move returns whether the
// cursor moved; after a move the old and the new cursor item are redrawn,
// the view follows and the main window hears of it.
#pragma once

#include <cstdint>

class FileListWin;

// Up or down `n` entries; at an end, `wrap` jumps to the other end.
bool MoveUp(FileListWin& w, int32_t n, bool wrap);
bool MoveDown(FileListWin& w, int32_t n, bool wrap);
// One column (or, in the row layouts, a page or half a page) back or forward.
bool PreviousColumn(FileListWin& w, bool wrap);
bool NextColumn(FileListWin& w, bool wrap);
// One screen back or forward.
bool PreviousScreen(FileListWin& w);
bool NextScreen(FileListWin& w);
// The first or last entry; the first or last visible entry (no scrolling).
bool MoveToFirst(FileListWin& w);
bool MoveToLast(FileListWin& w);
bool MoveToScreenTop(FileListWin& w);
bool MoveToScreenEnd(FileListWin& w);

// Toggles the mark of entry `index` (the parent entry is never marked) and
// keeps the counters; with `redraw` the item is drawn again at once.
// Posts nothing. Returns whether the entry is marked now.
bool ToggleMark(FileListWin& w, int32_t index, bool redraw);
// Unmarks every entry and repaints the indicator columns.
void ClearMarks(FileListWin& w);
// Invalidates the indicator columns of the visible items.
void RepaintIndicators(FileListWin& w);
