// Internal interface of KERNEL for the rest of the layer: the file handle
// table, the shared open path, the last DOS error and the host folders of the
// program and the Windows folders. Not part of the API.
#pragma once

#include "win16/types.h"

#include <string>

namespace kernel {

// ---- Ticks -----------------------------------------------------------------

// Whether GetTickCount runs on a test's clock (HostUseTestClock): time then
// moves only when the test moves it, so no timer comes due by waiting.
bool TestClockRunning();

// ---- Last DOS error ------------------------------------------------------

// Records `error` as the DOS error of the last failed call; returns `error`.
unsigned SetLastDosError(unsigned error);

// ---- File handle table -----------------------------------------------------

// Access of an open handle, as the low bits of an OpenFile style.
enum class Access { Read = 0, Write = 1, ReadWrite = 2 };

// What the table keeps for one open handle.
struct OpenHandle {
  int fd = -1;                  // host descriptor (close-on-exec)
  Access access = Access::Read; // the access it was opened with
  bool changed = false;         // the archive bit was already set through it
  bool timeSet = false;         // _dos_setftime stored a time to keep at close
  bool writtenAfterTime = false; // written since that time was stored
  WORD date = 0;                // that MS-DOS date
  WORD time = 0;                // that MS-DOS time
};

// Enters an open descriptor in the table; returns its handle (5 or more, at
// most 65535), or HFILE_ERROR when the table is full (the fd stays open).
HFILE AddFile(int fd, Access access);
// A copy of the entry of `file` in `out`; false for a handle that is not open.
bool LookupFile(HFILE file, OpenHandle* out);
// Marks `file` changed; true only the first time, when the caller must set the
// archive bit on the host file.
bool TakeFirstChange(HFILE file);
// Stores a time to apply again when `file` closes; false for a bad handle.
bool KeepFileTime(HFILE file, WORD date, WORD time);
// Notes a write through `file` after its time was kept, so the close applies
// the time again.
void NoteWriteAfterTime(HFILE file);
// Removes `file` from the table, giving its entry in `out` (the fd is not
// closed); false for a handle that is not open.
bool RemoveFile(HFILE file, OpenHandle* out);
// Called as `file` closes: an unnamed file (CreateUnnamedFile) that was never
// published is discarded with whatever stood in for its name.
void ForgetUnnamedFile(HFILE file);

// ---- Opening -----------------------------------------------------------------

// How a DOS path is to be opened.
struct OpenRequest {
  Access access = Access::Read;
  unsigned share = 0;     // OF_SHARE_* bits (0x00-0x40)
  bool create = false;    // create, or truncate an existing file
  bool createNew = false; // create; an existing name fails with ERROR_FILE_EXISTS
};

// Opens the file that `dosPath` names as `request` asks, enters it in the handle
// table and gives its handle in `file`. Returns 0 or the DOS error (which is
// also recorded as the last DOS error).
unsigned OpenDosPath(const char* dosPath, const OpenRequest& request, HFILE* file);

// Takes the flock that share mode `share` asks for on `fd`, retrying a refused
// lock for about two seconds. Returns 0, ERROR_SHARING_VIOLATION or
// ERROR_INVALID_ACCESS for share bits that name no mode.
unsigned AcquireShareLock(int fd, unsigned share);

// ---- Folders -------------------------------------------------------------------

// The host path of the running program (/proc/self/exe resolved); empty when
// it cannot be read.
std::string ProgramHostPath();
// The DOS path of the folder holding the program; false when no drive holds it.
bool ProgramDosFolder(std::string& dosFolder);
// The Windows folder and its system folder as DOS paths; false when the drive
// map does not reach them.
bool WindowsDosFolder(std::string& dosFolder);
bool SystemDosFolder(std::string& dosFolder);

// The DOS path of a library loaded by LoadLibrary; false when `module` is not one.
bool LibraryDosPath(HINSTANCE module, std::string& dosPath);

// ---- Programs --------------------------------------------------------------

// True when the host executable at `hostPath` is a program of this window
// system (it needs the layer's library): it takes DOS paths on its command
// line, as a Windows program does; any other program takes host paths.
bool IsLayerProgram(const std::string& hostPath);

}  // namespace kernel
