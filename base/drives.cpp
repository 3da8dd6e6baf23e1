#include "base/drives.h"

#include "win16/dos.h"
#include "win16/dos_timed.h"
#include "win16/kernel.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The longest command line a program is started with.
constexpr size_t kMaxCommandLine = 607;

// "ﾄﾞﾗｲﾌﾞ  %c: は ｱｸｾｽできません"
const char kDriveNotReady[] =
    "\xC4\xDE\xD7\xB2\xCC\xDE  %c: \x82\xCD \xB1\xB8\xBE\xBD\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";
const char kErrorCaption[] = "Error!";

// The drive number (A = 1) named by the first byte of `path`, or 0 when that
// byte is no letter.
unsigned DriveOfPath(const char* path) {
  if (!path) return 0;
  char c = path[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned>(c - 'A' + 1) : 0;
}

bool DiskFigures(const char* path, diskfree_t* info) {
  unsigned drive = DriveOfPath(path);
  return drive != 0 && _dos_getdiskfree(drive, info) == 0;
}

// How long a drive check waits for a drive's folder to answer at all. A
// dead network or file system daemon mount never does: the question stays
// with the layer's worker, the drive counts as not ready, and the window
// that asked goes on.
constexpr unsigned kDriveAnswerMs = 1000;

// One attempt of CheckDrive.
bool DriveAnswers(int drive) {
  if (_dos_getdiskfree_within(static_cast<unsigned>(drive), nullptr, kDriveAnswerMs) == ERROR_SEM_TIMEOUT) return false;
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  unsigned previous = 0, drives = 0;
  _dos_getdrive(&previous);
  _dos_setdrive(static_cast<unsigned>(drive), &drives);
  const char root[] = {static_cast<char>('A' + drive - 1), ':', '\\', '\0'};
  bool ok = _dos_chdir(root) == 0;
  _dos_setdrive(previous, &drives);
  SetErrorMode(oldMode);
  return ok;
}

}  // namespace

bool CheckDrive(int drive, bool showRetry, HWND owner) {
  if (drive < 1 || drive > 26) return false;
  for (;;) {
    if (DriveAnswers(drive)) return true;
    if (!showRetry) return false;
    char text[64];
    std::snprintf(text, sizeof text, kDriveNotReady, 'A' + drive - 1);
    if (MessageBox(owner, text, kErrorCaption, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) return false;
  }
}

bool ChangeDirectory(const char* path, bool showRetry) {
  if (!path) return false;
  // The drive comes from the upper-cased first byte, so anything but a
  // letter falls outside 1-26.
  int drive = static_cast<unsigned char>(path[0]);
  if (drive >= 'a' && drive <= 'z') drive -= 'a' - 'A';
  drive -= 64;
  if (drive < 1 || drive > 26) return false;
  if (!CheckDrive(drive, showRetry, nullptr)) return false;
  unsigned drives = 0;
  _dos_setdrive(static_cast<unsigned>(drive), &drives);
  return _dos_chdir(path) == 0;
}

double DriveFreeBytes(const char* path) {
  diskfree_t info{};
  if (!DiskFigures(path, &info)) return 0;
  return static_cast<double>(info.avail_clusters) * info.sectors_per_cluster * info.bytes_per_sector;
}

double DriveTotalBytes(const char* path) {
  diskfree_t info{};
  if (!DiskFigures(path, &info)) return 0;
  return static_cast<double>(info.total_clusters) * info.sectors_per_cluster * info.bytes_per_sector;
}

bool DriveFiguresWithin(const char* path, unsigned ms, double* total, double* free) {
  *total = *free = 0;
  const unsigned drive = DriveOfPath(path);
  if (drive == 0) return true;
  diskfree_t info{};
  const unsigned error = _dos_getdiskfree_within(drive, &info, ms);
  if (error == ERROR_SEM_TIMEOUT) return false;
  if (error != 0) return true;
  const double cluster = static_cast<double>(info.sectors_per_cluster) * info.bytes_per_sector;
  *total = static_cast<double>(info.total_clusters) * cluster;
  *free = static_cast<double>(info.avail_clusters) * cluster;
  return true;
}

uint64_t RoundToCluster(const char* path, uint64_t length) {
  diskfree_t info{};
  if (!DiskFigures(path, &info)) return length;
  uint64_t cluster = static_cast<uint64_t>(info.sectors_per_cluster) * info.bytes_per_sector;
  if (cluster == 0) return length;
  return (length + cluster - 1) / cluster * cluster;
}

UINT DriveType(int drive) {
  if (drive == 0) {
    unsigned current = 0;
    _dos_getdrive(&current);
    drive = static_cast<int>(current);
  }
  return GetDriveType(drive - 1);
}

bool VolumeLabel(int drive, char* out) {
  out[0] = '\0';
  if (drive < 1 || drive > 26) return false;
  const char root[] = {static_cast<char>('A' + drive - 1), ':', '\\', '\0'};
  if (!ChangeDirectory(root, true)) return false;
  find_t found{};
  if (_dos_findfirst("*.*", _A_VOLID, &found) != 0) return false;
  std::memcpy(out, found.name, sizeof found.name);
  out[DOS_NAME_SIZE - 1] = '\0';
  _dos_findclose(&found);
  return true;
}

bool Exists(const char* path) {
  find_t found{};
  if (_dos_findfirst(path, 0xFF, &found) != 0) return false;
  _dos_findclose(&found);
  return true;
}

bool RenameFile(const char* from, const char* to) { return _dos_rename(from, to) == 0; }

bool DeleteFile(const char* path) { return _dos_delete(path) == 0; }

bool RunInDirectory(const char* command, const char* arguments, const char* directory) {
  std::string line = command ? command : "";
  if (arguments && arguments[0] != '\0') {
    if (!line.empty()) line += ' ';
    line += arguments;
  }
  // A cut command line could run something else, so a long one is refused.
  if (line.size() > kMaxCommandLine) return false;
  if (!ChangeDirectory(directory, true)) return false;
  return WinExec(line.c_str(), SW_SHOWNORMAL) > 32;
}
