// The archiver libraries' C interface, as the libraries define it and the
// program and the tests call it: the entry points of UNLHA.DLL, UNZIP.DLL,
// UNARJ.DLL and ISH.DLL, the member record their find entries fill, and the
// result codes of their commands.
#pragma once

#include "win16/types.h"

#include <cstddef>

// Results of the command entry points (0 is success).
enum ArchiverResult : int {
  ARC_OK = 0,
  ARC_DISK_FULL = 0x8005,          // the target has too little free space
  ARC_READONLY_TARGET = 0x8006,    // a read-only file is in the way at the target
  ARC_BAD_DATA = 0x800C,           // damaged data (bad CRC, bad method data)
  ARC_BAD_HEADER = 0x800D,         // damaged or unreadable header
  ARC_NEWER_EXISTS = 0x800E,       // a newer file already exists at the target
  ARC_CANNOT_MAKE_DIR = 0x8012,    // a folder could not be created
  ARC_CANNOT_READ = 0x8014,        // a file could not be read
  ARC_CANNOT_WRITE = 0x8015,       // a file could not be written
  ARC_UNKNOWN_METHOD = 0x8016,     // a method this library does not decode
  ARC_NOT_ARCHIVE = 0x8017,        // not an archive of this kind
  ARC_ARCHIVE_TRUNCATED = 0x8018,  // the archive ends early
  ARC_BROKEN_ARCHIVE = 0x8019,     // the archive is damaged beyond reading
  ARC_NO_MEMORY = 0x801D,          // out of memory
  ARC_NO_MEMORY_2 = 0x801E,        // out of memory (work buffers)
  ARC_BAD_COMMAND = 0x8020,        // unknown command or malformed switches
  ARC_UNSAFE_PATH = 0x8021,        // a member path would leave the target folder
  ARC_NO_FILES = 0x8022,           // nothing matched the listed names
  ARC_FILE_NOT_FOUND = 0x8023,     // the archive or a source file does not exist
  ARC_CANCELLED = 0x8024,          // the user cancelled the library's own dialog
  ARC_BUSY = 0x8025,               // the library is already running a command
};

// One archive member as FindFirst and FindNext fill it: 164 bytes, numbers
// little-endian at fixed byte offsets, texts cp932 and NUL-terminated (a
// reader still stops at the end of each field).
#pragma pack(push, 1)
struct ArchiverMember {
  char path[131];       // 0: the stored path ("/" or "\" separators), at most 130 bytes
  DWORD unpackedSize;   // 131
  DWORD packedSize;     // 135
  WORD ratio;           // 139: per mille, packed / unpacked * 1000
  WORD dosDate;         // 141
  WORD dosTime;         // 143
  BYTE reserved[4];     // 145
  char attributes[5];   // 149: at most 4 characters ("-rwa", "A--W" ...)
  char method[10];      // 154: at most 8 characters ("-lh5-")
};
#pragma pack(pop)
static_assert(sizeof(ArchiverMember) == 164, "the member record is 164 bytes");
static_assert(offsetof(ArchiverMember, unpackedSize) == 131 && offsetof(ArchiverMember, dosTime) == 143 &&
                  offsetof(ArchiverMember, attributes) == 149 && offsetof(ArchiverMember, method) == 154,
              "the member record's fields stand at their offsets");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the member record's numbers are little-endian");

// The kinds of entry point. A library named X exports X (or XEx) as its
// command, and XGetVersion, XGetRunning, ... as below.
extern "C" {
// Runs a command line; its text goes to `output` (cut to `outputSize`, none
// when null). Returns 0 or an ArchiverResult.
typedef int ArchiverCommand(LPCSTR commandLine, LPSTR output, DWORD outputSize);
// The version times 100 (62 is 0.62).
typedef WORD ArchiverGetVersion();
// TRUE while a command runs.
typedef BOOL ArchiverGetRunning();
// Sets whether the library shows its own progress windows (FALSE) or runs
// without them (TRUE); returns TRUE.
typedef BOOL ArchiverSetBackGroundMode(BOOL mode);
typedef BOOL ArchiverGetBackGroundMode();
// TRUE when `path` is an archive the library reads; `mode` 0 checks the
// headers, 1 the whole data.
typedef BOOL ArchiverCheckArchive(LPCSTR path, int mode);
// The library's settings dialog: TRUE when OK was chosen.
typedef BOOL ArchiverConfigDialog(HWND owner, LPSTR buffer, int mode);
// A listing handle for the members of `path`, or null.
typedef HANDLE ArchiverOpenArchive(HWND owner, LPCSTR path, DWORD mode);
// The first (next) member matching `pattern` into `member`: 0, or -1 at the end.
typedef int ArchiverFindFirst(HANDLE archive, LPCSTR pattern, ArchiverMember* member);
typedef int ArchiverFindNext(HANDLE archive, ArchiverMember* member);
// Releases a listing handle: 0.
typedef int ArchiverCloseArchive(HANDLE archive);

// For tests: the new name an extraction's "n" answer gets, asked through
// `prompt` instead of the library's dialog (FALSE cancels); null brings the
// dialog back.
typedef BOOL ArchiverRenamePrompt(LPCSTR oldName, LPSTR newName, DWORD size);
typedef void ArchiverSetRenamePromptForTests(ArchiverRenamePrompt* prompt);

// ISH.DLL's command with its own progress window owned by `owner`.
typedef int ArchiverWindowCommand(HWND owner, LPCSTR commandLine);

// UNLHA.DLL
ArchiverCommand Unlha;
ArchiverGetVersion UnlhaGetVersion;
ArchiverGetRunning UnlhaGetRunning;
ArchiverSetBackGroundMode UnlhaSetBackGroundMode;
ArchiverGetBackGroundMode UnlhaGetBackGroundMode;
ArchiverCheckArchive UnlhaCheckArchive;
ArchiverConfigDialog UnlhaConfigDialog;
ArchiverOpenArchive UnlhaOpenArchive;
ArchiverFindFirst UnlhaFindFirst;
ArchiverFindNext UnlhaFindNext;
ArchiverCloseArchive UnlhaCloseArchive;
ArchiverSetRenamePromptForTests UnlhaSetRenamePromptForTests;

// UNZIP.DLL
ArchiverCommand UnZip;
ArchiverGetVersion UnZipGetVersion;
ArchiverGetRunning UnZipGetRunning;
ArchiverSetBackGroundMode UnZipSetBackGroundMode;
ArchiverGetBackGroundMode UnZipGetBackGroundMode;
ArchiverCheckArchive UnZipCheckArchive;
ArchiverConfigDialog UnZipConfigDialog;

// UNARJ.DLL
ArchiverCommand Unarj;
ArchiverGetVersion UnarjGetVersion;
ArchiverGetRunning UnarjGetRunning;
ArchiverSetBackGroundMode UnarjSetBackGroundMode;
ArchiverGetBackGroundMode UnarjGetBackGroundMode;
ArchiverCheckArchive UnarjCheckArchive;
ArchiverConfigDialog UnarjConfigDialog;
ArchiverOpenArchive UnarjOpenArchive;
ArchiverFindFirst UnarjFindFirst;
ArchiverFindNext UnarjFindNext;
ArchiverCloseArchive UnarjCloseArchive;

// ISH.DLL
ArchiverWindowCommand Ish;
ArchiverCommand IshEx;
ArchiverGetVersion IshGetVersion;
ArchiverGetRunning IshGetRunning;
ArchiverSetBackGroundMode IshSetBackGroundMode;
ArchiverGetBackGroundMode IshGetBackGroundMode;
ArchiverCheckArchive IshCheckArchive;
ArchiverConfigDialog IshConfigDialog;
}
