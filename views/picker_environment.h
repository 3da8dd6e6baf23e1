// What the tree window and the pickers need of their instance: the settings
// and the path history, the last directory shown on each drive, the drive
// table, the program's directory (its jump file too), the fixed font's size
// and what the browse dialog's file list works with. The main window
// installs its own at start-up; until then the pickers work on defaults
// (the default settings, no history, drive kinds from the drive map).
#pragma once

#include "config/instance_settings.h"
#include "views/list_environment.h"
#include "win16/types.h"

#include <cstdint>

// Drive kinds as type bits of the drive dialog's mask.
constexpr int16_t PICK_DRIVE_FIXED = 1;
constexpr int16_t PICK_DRIVE_REMOVABLE = 2;
constexpr int16_t PICK_DRIVE_REMOTE = 4;
constexpr int16_t PICK_DRIVE_CDROM = 8;
constexpr int16_t PICK_DRIVE_RAMDISK = 16;
constexpr int16_t PICK_DRIVE_ALL = 31;

struct PickerEnvironment {
  InstanceSettings* settings = nullptr;  // the record and the path history; null: defaults
  char** lastDirByDrive = nullptr;       // 26 slots A-Z of 304 bytes each, null for a drive not seen
  const int16_t* driveKind = nullptr;    // 26 kinds (PICK_DRIVE_*, 0 absent); null: from the drive map
  const int16_t* lastDrive = nullptr;    // the highest present drive, A = 1; null or 0: from the drive map
  const char* homeDir = "";              // the program's directory (tree files of fixed drives, the jump file)
  int16_t fixedCharWidth = 8;            // the fixed font, for placing the resizable dialogs
  int16_t fixedCharHeight = 16;
  // The browse dialog's list: the main list's environment (its key map
  // above all); null: the settings above with the default keys.
  const ListEnvironment* list = nullptr;
};

// Makes `environment` (copied; what it points at must outlive its use) the
// pickers' environment.
void SetPickerEnvironment(const PickerEnvironment& environment);
// The pickers' environment.
const PickerEnvironment& PickerEnv();
// The settings record the pickers follow (the defaults when none is bound).
const SettingsRecord& PickerSettings();
// The kind of drive `drive` (A = 1): PICK_DRIVE_* or 0 when absent.
int16_t PickerDriveKind(int drive);
// The highest present drive (A = 1).
int PickerLastDrive();
// The last directory shown on `drive` (A = 1), or null.
const char* PickerLastDir(int drive);
