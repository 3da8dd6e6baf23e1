// What a file list window needs of its instance: the settings it reads as
// it paints and acts, the key map its keys go through, the process-wide
// table of the last directory shown on each drive, and the program's
// folders. The main window fills one for its list; the browse dialog hands
// its list the same.
#pragma once

#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "win16/types.h"

class W_Win;

struct ListEnvironment {
  InstanceSettings* settings = nullptr;  // the record and the histories
  const KeyMap* keyMap = nullptr;        // keys to command codes
  char** lastDirByDrive = nullptr;       // 26 slots A-Z of 304 bytes each, null for a drive not seen
  const char* homeDir = "";              // the program's own directory
  const char* tempDir = "";              // homeDir\kov_temp
  // The quit dialog over `owner`: the code chosen, or 0 on Cancel.
  UINT (*quitDialog)(W_Win* owner) = nullptr;
};

// The state of a listed folder as the information pane shows it.
struct DirStatus {
  char path[304];
  char volumeLabel[262];
  double driveTotal;
  double driveFree;
  double totalSize;
  double markedSize;
  int32_t entryCount;  // 32-bit: a folder may hold more than 32767 entries
  int32_t markCount;
  // The drive's figures did not come in time (a dead network mount): they
  // show as unknown and are asked for again later.
  bool figuresPending;
};
