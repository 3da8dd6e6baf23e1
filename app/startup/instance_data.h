// The data one instance holds for its whole run: its home and temporary
// directories, its number among the running instances, the drive table and
// the texts it remembers between dialogs. One record per process.
#pragma once

#include "win16/types.h"

#include <cstdint>

// Drive kinds of the drive table. RefreshDriveTable gives the first four
// (a CD-ROM drive as DRIVE_KIND_CDROM); the RAM disk kind is known to the
// drive bar and the pickers.
constexpr int16_t DRIVE_KIND_NONE = 0;
constexpr int16_t DRIVE_KIND_FIXED = 1;
constexpr int16_t DRIVE_KIND_REMOVABLE = 2;
constexpr int16_t DRIVE_KIND_REMOTE = 4;
constexpr int16_t DRIVE_KIND_CDROM = 8;
constexpr int16_t DRIVE_KIND_RAMDISK = 16;

// Size of each remembered text.
constexpr size_t REMEMBERED_TEXT_SIZE = 264;

struct InstanceData {
  char homeDir[DOS_PATH_SIZE];     // the program's directory, as the current directory reads
  char tempDir[DOS_PATH_SIZE];     // homeDir\kov_temp
  int32_t instanceNumber;          // 0 for the first instance
  int16_t tempNameCounter;         // the next MakeTempName number
  int16_t driveKind[26];           // A-Z: one of DRIVE_KIND_*
  char* lastDirByDrive[26];        // A-Z: the last directory shown there (304 bytes), null when absent
  int16_t lastDrive;               // the highest present drive, A = 1; 0 when none
  int16_t fixedCharHeight;         // the OEM fixed font's height
  int16_t fixedCharWidth;          // and its average character width
  char lastSearchPattern[REMEMBERED_TEXT_SIZE];  // the last file search pattern
  char lastWildcard[REMEMBERED_TEXT_SIZE];       // the last display wildcard
};

// The process's instance data (zero-filled until start-up fills it).
InstanceData& Instance();

// Frees the lastDirByDrive entries and zero-fills the whole record: the state
// before start-up, and what the main window leaves when it is deleted.
void ResetInstanceData();

// Sets homeDir to the current directory of the current drive and tempDir to
// homeDir\kov_temp (no doubled backslash at a root). Returns false, with
// both empty, when the current directory cannot be read or tempDir would not
// fit.
bool SetHomeAndTempFromCurrent();

// Creates tempDir with critical-error boxes switched off; a failure (most
// often: it exists already) is ignored. Returns whether tempDir now exists.
bool CreateTempDirectory();

// The next temporary directory name tempDir\kovNNCCC (the instance number in
// at least two and the counter in at least three hexadecimal digits) into the
// 304-byte `out`; the counter then moves on. Returns false, with `out` empty, when it would not fit.
bool MakeTempName(char* out);

// Reads the kind of every drive A-Z into driveKind, gives each present drive
// without a lastDirByDrive entry one holding its root, frees the entries of
// absent drives and sets lastDrive.
void RefreshDriveTable();

// Measures the OEM fixed font on a device context of `window` into
// fixedCharHeight and fixedCharWidth.
void MeasureFixedFont(HWND window);
