// The window states that the instances of the last run left in tempDir: each
// starting instance takes one and hands the rest on, one new instance at a
// time, so the windows come back one by one.
#pragma once

#include "app/startup/instances.h"
#include "config/status_file.h"

// What one pass over the saved states did.
struct SavedStates {
  bool taken;     // a state was read into the start record (and its file deleted)
  bool handedOn;  // another instance was started for the next one
  int deleted;    // status files deleted
};

// Looks for "kov_*.pos" in `tempDir` again and again, taking the first match
// each time. With `saveStatus` the first file is read into `start` (replacing
// it whole; a corrupt or empty file gives zeroes) and deleted, and a second
// one is left for a new instance started through `starter`; without
// `saveStatus` every file is deleted. A file that cannot be deleted ends the
// loop, so it is never taken twice.
SavedStates TakeSavedStates(const char* tempDir, bool saveStatus, StatusRecord* start,
                            const InstanceStarter& starter);
