// SHELL: dropped files. A drop block is a global memory block: a WORD
// offset of the names (8), the drop point x and y (client coordinates of the
// target, 16-bit signed), a WORD that is non-zero when the drop fell on the
// non-client area, then each full path as NUL-terminated cp932 bytes, ended
// by an empty name. WM_DROPFILES carries its handle in wParam; the window
// that receives it owns the block and frees it with DragFinish.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

typedef HANDLE HDROP;

// The header of a drop block, followed by the names at `pFiles`.
struct DROPFILESHEADER {
  WORD pFiles;   // offset of the first name from the start of the block
  short x, y;    // the drop point
  WORD fNC;      // non-zero: the point lies in the non-client area
};

// With `index` 0xFFFF returns the number of names in the block. Otherwise
// copies name `index` into `buffer` (cut to `size` - 1 bytes, never inside a
// double-byte character, NUL-terminated) and returns the bytes copied; with a
// null buffer returns the name's length. 0 for a bad block or index.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop point into `point`; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the drop block.
void DragFinish(HDROP drop);
// Sets or clears WS_EX_ACCEPTFILES on `hwnd`.
void DragAcceptFiles(HWND hwnd, BOOL accept);

#pragma GCC visibility pop
