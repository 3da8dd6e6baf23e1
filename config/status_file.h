// The per-instance status file kov_%03x.pos: one instance's directory and
// window state from one run to the next.
#pragma once

#include "config/settings_file.h"
#include "win16/types.h"

#include <cstdint>

struct StatusRecord {
  char dirName[DOS_PATH_SIZE];  // the file list's directory or archive path
  int16_t left;                 // window rectangle, restored size, screen pixels
  int16_t right;
  int16_t top;
  int16_t bottom;
  int16_t maximized;            // the window was maximized
  int16_t minimized;            // the window was minimized
};

// The lines of a status file in file order.
extern const SettingsEntry kStatusTable[];

// The status file name of instance `instanceNumber` in `tempDir`
// ("kov_00a.pos" for instance 10) into `out` (304 bytes); false when it
// would not fit.
bool StatusFilePath(char* out, const char* tempDir, int instanceNumber);

// A zero-filled record loaded from the status file at `path` (still zero
// when it cannot be read).
StatusRecord ReadStatusFile(const char* path);

// Writes `status` to the status file at `path`, whole or not at all: one
// temporary renamed into place, so a process killed meanwhile or a full disk
// leaves the old file (or none), never an empty or partial one. Returns true
// on success.
bool WriteStatusRecord(const char* path, const StatusRecord& status);

// Writes the state of an instance: whether `mainWindow` is maximized or
// minimized, then (after restoring it, so the rectangle is the normal one)
// its window rectangle, and `dirName`, to tempDir\kov_%03x.pos of
// `instanceNumber`. The window is shown restored from then on. Returns true
// when the file was written.
bool WriteStatusFile(HWND mainWindow, const char* dirName, const char* tempDir, int instanceNumber);
