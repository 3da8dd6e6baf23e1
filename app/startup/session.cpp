/*
 * Settles the directory an instance starts in, looks for CTL3D libraries beside the program, and
 * saves the status file on the way out. An ordinary close saves only from the last running
 * instance, whereas the answer to the end of the session does not count instances.
 */
#include "app/startup/session.h"

#include "app/startup/instance_data.h"
#include "app/startup/instances.h"
#include "base/drives.h"
#include "base/paths.h"
#include "config/status_file.h"
#include "win16/user.h"

#include <cstring>

namespace {

// "　CTL3DV2.DLL（またはCTL3D.DLL）は、Windowsの SYSTEM ディレクトリーにコピー（移動）し、
// Kovraのディレクトリーからは消去して下さい"
const char kCtl3dWarning[] =
    "\x81@CTL3DV2.DLL\x81i\x82\xDC\x82\xBD\x82\xCD" "CTL3D.DLL\x81j\x82\xCD\x81" "AWindows\x82\xCC SYSTEM "
    "\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x81[\x82\xC9\x83R\x83s\x81[\x81i\x88\xDA\x93\xAE\x81j\x82\xB5"
    "\x81" "AKovra\x82\xCC\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x81[\x82\xA9\x82\xE7\x82\xCD\x8F\xC1\x8B\x8E"
    "\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";

const char* const kCtl3dFiles[] = {"ctl3dv2.dll", "ctl3d.dll"};

}  // namespace

void SettleStartDirectory(char* startDir, const char* homeDir) {
  if (startDir[0] != '\0' && (ChangeDirectory(startDir, false) || Exists(startDir))) return;
  size_t length = std::strlen(homeDir);
  // Three bytes make a drive root: "C:\KOVRA" gives "C:\". A shorter `homeDir` is copied whole, so
  // the copy never reads past its terminator.
  if (length > 3) length = 3;
  std::memcpy(startDir, homeDir, length);
  startDir[length] = '\0';
}

bool Ctl3dFilesInHome(const char* homeDir) {
  char path[DOS_PATH_SIZE];
  for (const char* name : kCtl3dFiles) {
    // A path that cannot be joined counts as not found, and the other name is still tried.
    if (JoinPath(path, homeDir, name) && Exists(path)) return true;
  }
  return false;
}

void ShowCtl3dWarning() { MessageBox(nullptr, kCtl3dWarning, nullptr, MB_OK | MB_ICONEXCLAMATION); }

bool StatusWantedAtClose(bool saveStatus, int runningInstances) { return saveStatus && runningInstances == 1; }

bool WriteStatusAtClose(HWND mainWindow, const char* dirName, bool saveStatus) {
  if (!StatusWantedAtClose(saveStatus, CountInstances())) return false;
  const InstanceData& instance = Instance();
  return WriteStatusFile(mainWindow, dirName, instance.tempDir, instance.instanceNumber);
}

BOOL AnswerQueryEndSession(HWND mainWindow, const char* dirName, bool saveStatus) {
  if (saveStatus) {
    const InstanceData& instance = Instance();
    // The result is dropped on purpose of the return value: a failed write does not keep Windows
    // from ending.
    WriteStatusFile(mainWindow, dirName, instance.tempDir, instance.instanceNumber);
  }
  return TRUE;
}
