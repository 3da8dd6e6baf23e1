// Whether a listed folder changed since it was read, without reading it:
// the window system's change notification on the folder. A folder that
// cannot be watched (the watch limit reached, a file system that sends no
// notifications) always counts as changed, so the caller reads it.
#pragma once

#include <cstdint>

// A watch; 0 is none.
using FolderWatch = uintptr_t;

// Starts watching the folder `path` for new, deleted, renamed or written
// entries. Returns 0 when it cannot be watched.
FolderWatch FolderWatchStart(const char* path);
// True only when `watch` is live and nothing changed in the folder since it
// was started or last re-armed.
bool FolderWatchUnchanged(FolderWatch watch);
// Forgets what happened so far: the folder was just read again.
void FolderWatchRearm(FolderWatch watch);
// Ends `watch` (0 does nothing).
void FolderWatchStop(FolderWatch watch);
