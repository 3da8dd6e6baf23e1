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

// ShellExecute's answers at or below 32 (above 32: started).
constexpr UINT SE_ERR_FNF = 2;        // the file is not there
constexpr UINT SE_ERR_PNF = 3;        // nor its folder
constexpr UINT SE_ERR_NOASSOC = 31;   // nothing opens files of its kind

// Opens `file` (a DOS path, relative to `directory` or the current
// directory; `operation` "open" or null): a program (.EXE, .COM, or any host
// executable: an ELF file or a script with an execute bit) is started
// with `parameters` as WinExec starts it. A document is opened with the
// program WIN.INI [extensions] names for its extension ("txt=notepad.exe
// ^.txt": "^" stands for the path without its extension), through WinExec;
// the program word "browser" there, or no entry at all, opens the document
// with the desktop's own application through GIO (for "browser" the
// desktop's web browser, the document read as HTML; otherwise the one for
// its content type, guessed from its name and first bytes), started in
// `directory`, detached, its standard streams on /dev/null. A .BAT or .PIF
// file is not run (answer 11). No shell is ever involved. Returns a value
// above 32 when the program started, else one of the codes above or WinExec's.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       int showCommand);

// The program that ShellExecute would open `file` with, into `result` (at
// least DOS_PATH_SIZE bytes): the file itself for a program; the first word
// of its WIN.INI [extensions] entry; else the desktop's application for its
// kind, as the DOS path of its executable (its bare file name when no drive
// holds it). Returns 33 when found, else SE_ERR_FNF, SE_ERR_PNF or
// SE_ERR_NOASSOC (also for .BAT and .PIF files), `result` then empty.
HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);

#pragma GCC visibility pop
