// The state an instance starts with: the saved state it takes, then the
// command line's options and directory words over it, then the fallback
// directory. The window steps of start-up run in between and do not touch it.
#pragma once

#include "app/startup/instances.h"
#include "config/status_file.h"

// What deciding the start state needs besides the files.
struct StartInputs {
  const char* commandLine;            // the program's arguments
  bool windowMaximize;                // the WindowMaximize setting
  bool saveStatus;                    // the SaveStatus setting
  InstanceStarter savedStateStarter;  // starts an instance for the next saved state
  InstanceStarter directoryStarter;   // starts an instance for a further directory word
};

// The start record for this instance, using homeDir and tempDir of the
// instance data: zeroes, maximized when `windowMaximize`, replaced by a
// saved state when one is taken, overridden by the options, its directory
// filled by the first directory word when still empty (the others go to new
// instances), and a directory that can be neither entered nor found becomes
// the root of the program's drive.
StatusRecord DecideStartState(const StartInputs& inputs);
