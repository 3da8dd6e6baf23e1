// The detailed information: the report on one file, one directory (with
// totals over its whole tree) or one drive, as CR LF lines with tabs to
// align the values, and the read-only text window that shows it.
#pragma once

#include "win16/dos.h"

#include <functional>
#include <string>

class W_Win;

// Where the report's additional lines come from; each may be empty.
struct DetailsSources {
  // The program's own viewer (or, with `edit`, editor) for `path`'s
  // extension: its program into `out` (304 bytes); false when there is none.
  std::function<bool(const char* path, bool edit, char* out)> association;
  // The LZH library's check of `path` in `mode`: 1 accepted, 0 refused, -1
  // when the library is not there.
  std::function<int(const char* path, int mode)> lzhCheck;
  // The program Windows starts `path` with, into `out` (304 bytes); false
  // when it knows none.
  std::function<bool(const char* path, char* out)> windowsAssociation;
  // The drive kind of drive `drive` (A = 1): 1 fixed, 2 removable, 4 remote,
  // 8 CD-ROM, 16 RAM disk, 0 not in use. Empty: from the drive map.
  std::function<int(int drive)> driveKind;
  // Whether drive `drive` can be entered (with its retry box). Empty: always.
  std::function<bool(int drive)> driveReady;
  // The disk figures of drive `drive`; false when unknown. Empty: the
  // layer's disk-free query.
  std::function<bool(int drive, diskfree_t* out)> diskFree;
};

// The executable kind of the file `path`: 1 MS-DOS, 2 Win16, 3 Win32, 0
// unknown, read from its header.
int ExecutableKind(const char* path);

// The report on the full path `path`: "X:\" a drive's; else the file's or
// directory's found there; else the two lines of a missing file.
std::string DetailsReport(const char* path, const DetailsSources& sources);

// The sources of the running program: the extension associations of the
// program's directory `homeDir`, the LZH library, FindExecutable and the
// pickers' drive table.
DetailsSources ProgramDetailsSources(const char* homeDir);

// Builds the report with the mouse captured and the wait cursor shown, then
// shows it in the text window owned by `owner`.
void ShowDetails(W_Win* owner, const char* path, const DetailsSources& sources);
