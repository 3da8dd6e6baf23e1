// Drag and drop of the file list window: the selection dragged out onto any
// window that accepts files (this instance's, another instance's, or one of
// another desktop program through the display), and files dropped on the
// window copied, moved or packed into what it shows.
#pragma once

#include "win16/shell.h"
#include "win16/types.h"

class FileListWin;

// The drag of the selection, from a left-button press that moved: the
// mouse is captured until the button goes up; over a window that accepts
// files the cursor shows one or several files, elsewhere that nothing is
// taken; Escape ends the drag with nothing dropped. A release over an
// accepting window other than `w` drops there.
void DragOut(FileListWin& w);

// The window at screen point `point` that takes a drop: the window there
// when it accepts files, else its parent when that does; null otherwise.
HWND DropTargetAt(POINT point);

// Drops the selection of `w` (the files extracted first for an archive
// listing) on `target` at screen point `point`, carrying the keys held.
// False, with its box for a block that could not be made, when nothing
// was dropped.
bool DropOnWindow(FileListWin& w, HWND target, POINT point, bool ctrl, bool shift);

// WM_DROPFILES on `w`: `drop` is the block (freed here in every case),
// `lParam` what came with it (the sender's keys when this program sent it).
void OnDroppedFiles(FileListWin& w, HDROP drop, LPARAM lParam);
