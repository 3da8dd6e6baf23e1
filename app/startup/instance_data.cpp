#include "app/startup/instance_data.h"

#include "base/paths.h"
#include "framework/w_app.h"
#include "win16/dos.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstdio>
#include <cstring>

namespace {

InstanceData gInstance;

const char kTempDirName[] = "kov_temp";

}  // namespace

InstanceData& Instance() { return gInstance; }

void ResetInstanceData() {
  for (char*& entry : gInstance.lastDirByDrive) {
    FreeMemory(entry);
    entry = nullptr;
  }
  std::memset(&gInstance, 0, sizeof gInstance);
}

bool SetHomeAndTempFromCurrent() {
  gInstance.homeDir[0] = '\0';
  gInstance.tempDir[0] = '\0';
  char current[DOS_PATH_SIZE];
  if (_dos_getdcwd(0, current, sizeof current) != 0 || current[0] == '\0') return false;
  // The current directory has a trailing backslash only at a root, so the
  // joined backslash is never doubled.
  if (!JoinPath(gInstance.tempDir, current, kTempDirName)) return false;
  std::memcpy(gInstance.homeDir, current, sizeof current);
  return true;
}

bool CreateTempDirectory() {
  if (gInstance.tempDir[0] == '\0') return false;
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  _dos_mkdir(gInstance.tempDir);
  unsigned attributes = 0;
  bool exists = _dos_getfileattr(gInstance.tempDir, &attributes) == 0 && (attributes & _A_SUBDIR) != 0;
  SetErrorMode(oldMode);
  return exists;
}

bool MakeTempName(char* out) {
  char name[24];
  // Never cut to fit: a shortened number would give two instances the same names.
  std::snprintf(name, sizeof name, "kov%02x%03x", static_cast<unsigned>(gInstance.instanceNumber),
                static_cast<unsigned>(static_cast<uint16_t>(gInstance.tempNameCounter)));
  ++gInstance.tempNameCounter;
  return JoinPath(out, gInstance.tempDir, name);
}

void RefreshDriveTable() {
  gInstance.lastDrive = 0;
  for (int drive = 0; drive < 26; ++drive) {
    int16_t kind = DRIVE_KIND_NONE;
    switch (GetDriveType(drive)) {
      case DRIVE_FIXED: kind = DRIVE_KIND_FIXED; break;
      case DRIVE_REMOVABLE: kind = DRIVE_KIND_REMOVABLE; break;
      // A CD-ROM drive answers as a network drive; the layer tells them apart.
      case DRIVE_REMOTE: kind = IsCdRomDrive(drive) ? DRIVE_KIND_CDROM : DRIVE_KIND_REMOTE; break;
      default: break;
    }
    gInstance.driveKind[drive] = kind;
    char*& entry = gInstance.lastDirByDrive[drive];
    if (kind == DRIVE_KIND_NONE) {
      FreeMemory(entry);
      entry = nullptr;
      continue;
    }
    // Counted, so an entry the main window forgets to free shows in the
    // leak report; a drive whose entry cannot be had keeps none.
    if (!entry && (entry = static_cast<char*>(AllocMemory(DOS_PATH_SIZE))) != nullptr) {
      entry[0] = static_cast<char>('A' + drive);
      entry[1] = ':';
      entry[2] = '\\';
      entry[3] = '\0';
    }
    gInstance.lastDrive = static_cast<int16_t>(drive + 1);
  }
}

void MeasureFixedFont(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  TEXTMETRIC metrics{};
  if (GetTextMetrics(dc, &metrics)) {
    gInstance.fixedCharHeight = static_cast<int16_t>(metrics.tmHeight);
    gInstance.fixedCharWidth = static_cast<int16_t>(metrics.tmAveCharWidth);
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
}
