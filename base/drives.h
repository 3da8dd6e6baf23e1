// Drives and directories: the drive check with its retry box, changing the
// current directory, disk figures, volume labels, existence, rename, delete
// and starting a program in a directory. Drive numbers are 1-based (A = 1).
#pragma once

#include "win16/types.h"

#include <cstdint>

// Checks that `drive` can be read by making its root its current directory,
// with critical-error boxes off; the current drive and error mode are restored.
// When that fails and `showRetry` is true, asks Retry/Cancel in a box owned by
// `owner`; Retry repeats the check. Returns whether the last attempt succeeded.
bool CheckDrive(int drive, bool showRetry, HWND owner);

// Selects the drive named by the first byte of the full path `path` and makes
// `path` its current directory, after CheckDrive (with its retry box when
// `showRetry`). Returns true on success.
bool ChangeDirectory(const char* path, bool showRetry);

// Free bytes of the drive named by the first byte of `path`; 0 when unknown.
double DriveFreeBytes(const char* path);

// Total bytes of the drive named by the first byte of `path`; 0 when unknown.
double DriveTotalBytes(const char* path);

// Total and free bytes of the drive named by the first byte of `path`,
// waiting at most `ms` milliseconds for them (a dead network mount never
// answers). False when they did not come in time; both are then 0 and the
// drive goes on being asked, so a later call may have them. A drive that
// cannot be read gives 0 and 0, and true.
bool DriveFiguresWithin(const char* path, unsigned ms, double* total, double* free);

// `length` rounded up to whole clusters of the drive named by `path`'s first
// byte; `length` unchanged when the drive's figures cannot be read.
uint64_t RoundToCluster(const char* path, uint64_t length);

// The GetDriveType answer for `drive` (0 = the current drive).
UINT DriveType(int drive);

// The volume label of `drive` into the 262-byte `out`, after changing to the
// drive's root with ChangeDirectory (retry box shown; that drive and its root
// stay current). Returns false, with `out` empty, when there is none.
bool VolumeLabel(int drive, char* out);

// True when a find-first with every attribute bit finds `path`.
bool Exists(const char* path);

// Renames or moves `from` to `to` on one drive; never replaces. True on success.
bool RenameFile(const char* from, const char* to);

// Deletes the file `path`. True on success.
bool DeleteFile(const char* path);

// Runs `command`, a blank and `arguments` (either may be null or empty; the
// blank only between two parts) with WinExec after changing to `directory`
// with the retry box. Returns false for a command line over 607 bytes, a
// directory that cannot be entered, or a program that did not start.
bool RunInDirectory(const char* command, const char* arguments, const char* directory);
