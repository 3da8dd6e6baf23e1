// The MS-DOS file services: find first/next, attributes, rename, delete,
// directories, current drive and per-drive current directory, disk figures,
// file date and time, drive types and the critical-error mode.
//
// Paths are cp932 DOS paths ("C:\WORK\表.TXT"), absolute, drive-relative
// ("C:A.TXT") or relative to the current directory; components match host names
// by exact spelling first, then ignoring ASCII case. Functions named _dos_*
// return 0 on success or a DOS error code below, as the MS-DOS calls do.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// DOS error codes.
#define ERROR_SUCCESS 0
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_BAD_FORMAT 11
#define ERROR_INVALID_ACCESS 12
#define ERROR_INVALID_DATA 13
#define ERROR_INVALID_DRIVE 15
#define ERROR_CURRENT_DIRECTORY 16
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_PROTECT 19
#define ERROR_NOT_READY 21
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_LOCK_VIOLATION 33
#define ERROR_HANDLE_DISK_FULL 39
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_FILENAME_EXCED_RANGE 206

// File attribute bits.
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20
// Not an MS-DOS bit: the entry is a symbolic link the layer does not treat as
// its target's file. A link to a folder is listed as the folder (_A_SUBDIR and
// the target's bits) with _A_LINK: it can be entered, but a walk never descends
// it; deleting it removes the link, copying it copies the link. A dangling link
// is a plain file of size 0 with _A_LINK; a link to a socket, pipe or device a
// system file of size 0 with _A_LINK. A link to a regular file is that file and
// has no _A_LINK.
#define _A_LINK 0x40

struct DosFind;

// One result of a find-first/find-next enumeration. `handle` keeps the
// position of the enumeration, so a copy of this record resumes it later.
struct find_t {
  DosFind* handle;          // the open enumeration; null once finished or closed
  BYTE attrib;              // attribute byte of the entry
  WORD wr_time;             // MS-DOS time of the last write
  WORD wr_date;             // MS-DOS date of the last write
  uint64_t size;            // size in bytes (64-bit: host files may pass 4 GiB)
  char name[DOS_NAME_SIZE]; // the entry's name as shown: host spelling or alias
};

// Starts an enumeration of `pattern` (a path whose last component may hold
// "*" and "?"). Attribute semantics are inclusive, as MS-DOS's: plain files
// always match; hidden, system and directory entries only when their bit is in
// `attrib`; `attrib` exactly _A_VOLID finds only the volume label (in the root).
// "." and ".." come first in a subdirectory and never in a root. Returns 0 and
// the first result, or ERROR_FILE_NOT_FOUND / ERROR_NO_MORE_FILES / a path error.
unsigned _dos_findfirst(const char* pattern, unsigned attrib, find_t* found);
// The next result of the enumeration in `found`; ERROR_NO_MORE_FILES at the end,
// when the enumeration is released by itself.
unsigned _dos_findnext(find_t* found);
// Releases an enumeration that was not read to its end. Safe on a finished one.
void _dos_findclose(find_t* found);

// Not an MS-DOS call: _dos_findfirst with options of this layer. `options`:
// _FIND_NODOTS leaves "." and ".." out; _FIND_DIRSONLY finds folders only
// (links to folders among them, with _A_LINK), never looking at an entry the
// host folder's listing says is a file; _FIND_NOSTORED reads no stored
// attributes (a count of sizes needs none): hidden comes from a dot name alone,
// system from the entry's kind alone, archive never. `want` (may be null) also decides on
// every entry that is not a folder, by its DOS name (`context` passed back):
// an entry the host folder lists as a regular file that `want` refuses is
// never looked at, so a walk for a few names among many files pays for those
// few. Folders are found as by _dos_findfirst.
#define _FIND_NODOTS 0x01
#define _FIND_DIRSONLY 0x02
#define _FIND_NOSTORED 0x04
typedef bool (*FindNameTest)(const char* name, void* context);
unsigned _dos_findfirstex(const char* pattern, unsigned attrib, unsigned options, FindNameTest want,
                          void* context, find_t* found);

// Attributes of a file or directory; a drive root reports _A_SUBDIR.
unsigned _dos_getfileattr(const char* path, unsigned* attrib);
// Sets read-only, hidden, system and archive (other bits are ignored).
unsigned _dos_setfileattr(const char* path, unsigned attrib);

// Renames or moves within one drive. Never replaces: an existing `to` fails
// with ERROR_ACCESS_DENIED and changes nothing; another drive gives
// ERROR_NOT_SAME_DEVICE.
unsigned _dos_rename(const char* from, const char* to);
// Deletes a file; a read-only file or a directory gives ERROR_ACCESS_DENIED.
// Any symbolic link (a link to a folder too) is removed itself.
unsigned _dos_delete(const char* path);
// Makes one directory; an existing name gives ERROR_ACCESS_DENIED.
unsigned _dos_mkdir(const char* path);
// Removes an empty directory; a non-empty one gives ERROR_ACCESS_DENIED, the
// current directory of its drive ERROR_CURRENT_DIRECTORY. A link to a folder
// (_A_LINK) is removed itself, whatever the folder holds.
unsigned _dos_rmdir(const char* path);
// Renames a file within one drive only when nothing at all holds the new
// name: ERROR_FILE_EXISTS when something does, even the entry itself under
// another spelling or an alias, so the caller settles that case itself.
// ERROR_NOT_SAME_DEVICE across drives or host file systems.
unsigned _dos_renamenew(const char* from, const char* to);
// Makes `to` (which must not exist) a symbolic link with the same target text
// as the link `from`, so a copied link points where the original does.
// ERROR_FILE_EXISTS when `to` exists, ERROR_INVALID_FUNCTION when `from` is not
// a symbolic link.
unsigned _dos_copylink(const char* from, const char* to);
// TRUE when both paths name one host file (the same device and inode), however
// they are spelt: an alias and its long name, or one folder reached through
// two drives. A link to a file is that file; any other link is itself.
BOOL IsSameFile(const char* a, const char* b);
// The folders of drive `drive` (1 = A) that a walk of the whole drive stays
// out of, each given to `proc` as a full DOS path ("C:\PROC") with its kind:
// a mounted system file system (processes, devices, kernel objects, control
// groups and their kin), a mounted file system that is the folder of another
// drive letter, or a file system mounted again inside itself (a bind mount
// that could make a loop). Read from the host's mount table at the call; a
// folder whose DOS path passes 303 bytes is not given (no walk reaches it).
// Returns 0, or ERROR_INVALID_DRIVE for a letter that is not mapped.
#define WALK_BOUND_SYSTEM 1
#define WALK_BOUND_DRIVE 2
#define WALK_BOUND_REPEAT 3
typedef void (*WalkBoundProc)(const char* dosPath, unsigned kind, void* context);
unsigned _dos_walkbounds(unsigned drive, WalkBoundProc proc, void* context);
// Creates a new file, failing with ERROR_FILE_EXISTS when the name exists;
// the handle is a KERNEL file handle (kernel.h) opened for reading and writing.
unsigned _dos_creatnew(const char* path, unsigned attrib, HFILE* handle);

// The current drive, 1 = A.
void _dos_getdrive(unsigned* drive);
// Selects the current drive (1 = A); always succeeds for 1-26, and `drives`
// receives the number of drive letters (26). Failure shows up at the next call.
void _dos_setdrive(unsigned drive, unsigned* drives);
// Makes `path` the current directory of the drive it names (the current drive
// is not changed). The drive must be ready.
unsigned _dos_chdir(const char* path);
// The current directory of `drive` (0 = the current drive, 1 = A) as a full
// path in host spelling: "C:\WORK", "C:\" for the root.
unsigned _dos_getdcwd(unsigned drive, char* buffer, size_t size);
// The full, canonical form of `path`: drive letter upper case, "." and ".."
// removed, relative parts resolved against the per-drive current directory,
// existing components in their host spelling; no trailing "\" except at a root.
unsigned _dos_fullpath(char* buffer, const char* path, size_t size);

// The DOS path of host file or folder `hostPath` (UTF-8 as the host gives it:
// absolute, or relative to the process's host folder), for a host path handed
// to the program from outside (its command line). Returns 0 with the path
// (each name as the DOS view shows it), ERROR_FILE_NOT_FOUND when there is no
// such host entry, ERROR_INVALID_DRIVE when no mapped drive holds it, or
// ERROR_FILENAME_EXCED_RANGE when the DOS path would not fit `size` (or 303 bytes).
unsigned _dos_fromhost(const char* hostPath, char* dosPath, size_t size);

// Disk figures of a drive (0 = the current drive, 1 = A), from the host in 64 bits.
struct diskfree_t {
  uint64_t total_clusters;
  uint64_t avail_clusters;
  unsigned sectors_per_cluster;
  unsigned bytes_per_sector;
};
unsigned _dos_getdiskfree(unsigned drive, diskfree_t* info);
// Free bytes of the host file system that holds `path` (a file or folder, or
// a name still to be made in an existing folder): one drive letter may span
// several file systems, each with its own room. This system's own service.
unsigned _dos_getfolderfree(const char* path, uint64_t* freeBytes);

// MS-DOS date and time of an open file. A time set on a handle is kept when the
// file is closed.
unsigned _dos_getftime(HFILE file, unsigned* date, unsigned* time);
unsigned _dos_setftime(HFILE file, unsigned date, unsigned time);

// Drive types of GetDriveType.
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4

// The type of drive `drive` (0 = A): DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_REMOTE
// (network and optical drives), or 0 when the letter is not mapped.
UINT GetDriveType(int drive);
// TRUE when drive `drive` (0 = A) is a CD-ROM drive (GetDriveType answers
// DRIVE_REMOTE for it, as the CD-ROM extensions did): the drive map's cdrom
// kind, and iso9660 and udf mounts in the default map.
BOOL IsCdRomDrive(int drive);

// Critical-error modes.
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000

// Sets the error mode and returns the previous one. With SEM_FAILCRITICALERRORS
// a drive that is not ready makes the call fail with ERROR_NOT_READY; without it
// the layer first asks Retry/Cancel in a system message box.
UINT SetErrorMode(UINT mode);

#pragma GCC visibility pop
