// KERNEL services: file handles, global memory, modules and libraries,
// version, Windows folders, ticks and program start.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// ---- Files -------------------------------------------------------------

#define OFS_MAXPATHNAME DOS_PATH_SIZE

// Filled by OpenFile. The path buffer holds a whole DOS path of this system
// (304 bytes rather than Windows 3.1's 128).
struct OFSTRUCT {
  BYTE cBytes;                      // size of this record
  BYTE fFixedDisk;                  // non-zero when the file is on a fixed disk
  WORD nErrCode;                    // DOS error code when OpenFile failed
  BYTE reserved[4];                 // MS-DOS date and time of the file
  char szPathName[OFS_MAXPATHNAME]; // full path of the file
};

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

// _lopen access modes.
#define READ 0
#define WRITE 1
#define READ_WRITE 2

// Opens, creates, tests or deletes a file by `style`. Share modes hold across
// processes; an open that another open's share mode refuses is retried for a
// bounded time (about two seconds) before failing with ERROR_SHARING_VIOLATION.
// Host files that are neither regular files nor folders are never opened.
// Returns a handle, or HFILE_ERROR with the DOS error in `info->nErrCode`.
HFILE OpenFile(LPCSTR path, OFSTRUCT* info, UINT style);
// Opens an existing file with READ, WRITE or READ_WRITE and share bits.
HFILE _lopen(LPCSTR path, int mode);
// Creates or truncates a file with the given attribute byte, opened for writing.
HFILE _lcreat(LPCSTR path, int attribute);
// Reads up to `count` bytes; returns the bytes read, or (UINT)HFILE_ERROR.
UINT _lread(HFILE file, void* buffer, UINT count);
// Writes `count` bytes; a count of 0 truncates the file at the current position.
// Returns the bytes written (short on a full disk), or (UINT)HFILE_ERROR.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Moves the file position (origin 0 start, 1 current, 2 end); returns the new
// position or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
// Closes the file; returns 0 or HFILE_ERROR.
HFILE _lclose(HFILE file);
// The length of an open file in 64 bits, or -1.
int64_t _filelengthi64(HFILE file);
// The DOS error code of the last failed file call of this process.
unsigned GetLastDosError();

#define MOVEFILE_REPLACE_EXISTING 0x0001

// Moves `from` to `to` on one drive. With MOVEFILE_REPLACE_EXISTING an existing
// `to` (not read-only, not a directory) is replaced in one step, so a reader
// sees the old file or the new one, whole. Returns TRUE on success.
BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags);

// ---- Copying files (this system's own services) --------------------------

// Copies up to `count` bytes from `from`'s position to `to`'s position, both
// moving on, with the host's fastest means (the kernel's own copy where the
// file systems allow it, else large blocks). Returns the bytes copied (fewer
// only at the end of `from`), or -1 with the DOS error (ERROR_HANDLE_DISK_FULL
// for a full disk; bytes already written stay written).
int64_t CopyFileBytes(HFILE from, HFILE to, int64_t count);
// Finishes a copy: when both files are `length` bytes long, gives `to` the
// last-write time of `from` (to the two seconds MS-DOS keeps) and its host
// permission bits (an executable stays executable), leaving the owner able to
// write it. FALSE when a length differs (ERROR_READ_FAULT) or cannot be read.
BOOL CopyFileStamp(HFILE from, HFILE to, int64_t length);
// Creates a file for reading and writing that has no name yet, in the folder
// where `path` would be. Nothing of it can be seen until PublishFile names
// it; closing it unpublished discards it, and so does the end of the process,
// however it ends. Returns the handle or HFILE_ERROR (GetLastDosError).
HFILE CreateUnnamedFile(LPCSTR path);
// Gives the unnamed `file` the name `path`, whole, in one step. Without
// `replace` an existing `path` fails with ERROR_FILE_EXISTS; with it, an
// existing file (not read-only, not a folder) is replaced in one step, so
// the old file or the new one is there at any moment. A folder on another
// file system gives ERROR_NOT_SAME_DEVICE. Returns TRUE on success.
BOOL PublishFile(HFILE file, LPCSTR path, BOOL replace);

// ---- Global memory -----------------------------------------------------

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Allocates a block of `size` bytes; null when memory runs out.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// Resizes a block keeping its contents (new bytes zeroed with GMEM_ZEROINIT);
// returns the handle or null, leaving the old block intact on failure.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags);
// The block's address (its lock count goes up), or null for a bad handle.
void* GlobalLock(HGLOBAL block);
// Lowers the lock count; TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block);
// Frees a block; null on success, the handle itself on failure.
HGLOBAL GlobalFree(HGLOBAL block);
// The block's size in bytes, 0 for a bad handle.
DWORD GlobalSize(HGLOBAL block);
// The handle of the block that starts at `address`, or null.
HGLOBAL GlobalHandle(const void* address);

// ---- Modules and libraries ----------------------------------------------

// The program's (or a loaded library's) DOS path; returns its length, 0 on failure.
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
// Loads a library by DOS path or bare name (searched in the program's folder,
// then the system folder, then the Windows folder). Returns a handle >= 32,
// or an error number below 32 (2 not found, 11 not a library).
HINSTANCE LoadLibrary(LPCSTR name);
// An exported entry point by name, or null.
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
// Releases a library loaded by LoadLibrary.
void FreeLibrary(HINSTANCE module);

// ---- System --------------------------------------------------------------

// Windows 3.10 on MS-DOS 5.0: low byte 3, next byte 10, high word the DOS version.
DWORD GetVersion();
// The Windows folder and its system folder as DOS paths; return their lengths.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
// Milliseconds since the system started.
DWORD GetTickCount();

// ---- Profile files ----------------------------------------------------------
// A profile file holds "[section]" headers and "key=value" lines; names match
// with ASCII letters folded, ';' starts a comment line and blanks around names
// and values are dropped. A bare file name is looked for in the Windows
// folder, any other DOS path is used as it is; WIN.INI is the Windows
// folder's. No printer is configured on this system, so WIN.INI has no
// [windows] device= entry unless someone writes one.

// Copies the value of `key` in `section` of profile `file` (or `defaultText`
// when there is none) into `buffer`, cut between characters to size - 1
// bytes; a null `section` copies nothing. A null `key` copies every key name of the section instead, each
// NUL-ended, with one more NUL at the end (size - 2 when they do not fit).
// Returns the bytes copied, not counting the final NUL.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size, LPCSTR file);
// The decimal number that starts the value of `key` (0 when it does not
// start with one), or `defaultValue` when there is no such key.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
// Sets `key` of `section` to `value` (a missing section or key is added); a
// null `value` deletes the key and a null `key` the whole section. The file
// is replaced in one step. Returns FALSE, leaving the file as it was, when it
// cannot be written.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// The same three for WIN.INI.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// Starts a program directly from a command line (never through a shell): the
// first word is a DOS path of a host executable, the rest its arguments. The
// program runs in the current directory of the current drive, detached, its
// standard streams on /dev/null. NOTEPAD.EXE and WRITE.EXE (PBRUSH.EXE),
// named bare or in the Windows or system folder and not there, open the
// files of the line in the desktop's text editor (image editor). A batch
// file or PIF is never run (11). Returns a value above 32 on success, or an
// error below 32 (2 file not found, 3 path not found, 11 not executable).
UINT WinExec(LPCSTR commandLine, UINT showCommand);

#pragma GCC visibility pop
