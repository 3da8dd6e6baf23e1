/*
 * Keeps one shared environment for the pickers; the accessors read it at each call and fall back
 * when a pointer in it is null.
 */
#include "views/picker_environment.h"

#include "win16/dos.h"

namespace {

PickerEnvironment g_environment;

}  // namespace

void SetPickerEnvironment(const PickerEnvironment& environment) { g_environment = environment; }

const PickerEnvironment& PickerEnv() { return g_environment; }

const SettingsRecord& PickerSettings() {
  // Built at the first call and kept, so the returned reference stays valid.
  static const SettingsRecord kDefaults = CreateDefaultSettings("", DesktopRect{0, 0, 640, 480});
  return g_environment.settings ? g_environment.settings->record : kDefaults;
}

int16_t PickerDriveKind(int drive) {
  if (drive < 1 || drive > 26) return 0;
  // The installed table wins over the system's answer; both count drives from 0, hence the - 1.
  if (g_environment.driveKind) return g_environment.driveKind[drive - 1];
  switch (GetDriveType(drive - 1)) {
    case DRIVE_FIXED: return PICK_DRIVE_FIXED;
    case DRIVE_REMOVABLE: return PICK_DRIVE_REMOVABLE;
    case DRIVE_REMOTE: return PICK_DRIVE_REMOTE;
    default: return 0;
  }
}

int PickerLastDrive() {
  if (g_environment.lastDrive && *g_environment.lastDrive > 0) return *g_environment.lastDrive;
  // Searched downwards, so the first drive found is the highest.
  for (int drive = 26; drive >= 1; --drive)
    if (PickerDriveKind(drive)) return drive;
  return 0;
}

const char* PickerLastDir(int drive) {
  if (drive < 1 || drive > 26 || !g_environment.lastDirByDrive) return nullptr;
  return g_environment.lastDirByDrive[drive - 1];
}
