// Folder change notifications: whether anything in a folder changed since the
// notification was made or last re-armed, answered without reading the
// folder. Windows 3.1 had no such service; the names and the filter bits are
// those the later Windows API gave it. Only the folder itself is watched,
// never its subfolders' contents.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

WIN16_DECLARE_HANDLE(HCHANGE);

// What a notification reports.
#define FILE_NOTIFY_CHANGE_FILE_NAME 0x00000001   // files created, deleted, renamed
#define FILE_NOTIFY_CHANGE_DIR_NAME 0x00000002    // folders created, deleted, renamed
#define FILE_NOTIFY_CHANGE_ATTRIBUTES 0x00000004  // attributes changed
#define FILE_NOTIFY_CHANGE_SIZE 0x00000008        // files written
#define FILE_NOTIFY_CHANGE_LAST_WRITE 0x00000010  // time stamps changed

// The answers of WaitForChangeNotification.
#define WAIT_OBJECT_0 0x00000000
#define WAIT_TIMEOUT 0x00000102

// Starts watching the folder `path` (a DOS path; `watchSubtree` must be
// FALSE) for the changes `filter` names. Returns null when the folder cannot
// be watched: it does not exist, its drive is a network drive or its file
// system sends no notifications (FUSE, NFS, SMB), or the host's watch limit
// is reached. The folder being deleted or renamed counts as a change.
HCHANGE FindFirstChangeNotification(const char* path, BOOL watchSubtree, DWORD filter);
// Re-arms `change`: what happened so far is forgotten. Returns FALSE for an
// unknown handle.
BOOL FindNextChangeNotification(HCHANGE change);
// Ends `change`. Returns FALSE for an unknown handle.
BOOL FindCloseChangeNotification(HCHANGE change);
// WAIT_OBJECT_0 when a change came since `change` was made or re-armed, else
// WAIT_TIMEOUT; an unknown handle counts as changed. Only a zero `timeout`
// is served: the answer never waits.
DWORD WaitForChangeNotification(HCHANGE change, DWORD timeout);

#pragma GCC visibility pop
