// The start directory's fallback, the CTL3D files check, and what an
// instance saves as it closes or as Windows ends.
#pragma once

#include "win16/types.h"

// Leaves `startDir` (304 bytes) alone when it can be entered (without the
// retry box) or found; otherwise, or when empty, makes it the root of
// `homeDir`'s drive (the first three bytes of `homeDir`).
void SettleStartDirectory(char* startDir, const char* homeDir);

// True when "ctl3dv2.dll" or "ctl3d.dll" (any attributes) is in `homeDir`.
bool Ctl3dFilesInHome(const char* homeDir);

// Shows the box that asks to move the CTL3D library out of the program's
// directory (no caption, warning icon).
void ShowCtl3dWarning();

// True when closing one main window must write its status file: the state is
// saved and this is the last running instance.
bool StatusWantedAtClose(bool saveStatus, int runningInstances);

// On closing `mainWindow`: writes this instance's status file with
// `dirName` when StatusWantedAtClose holds for the running instances.
// Returns whether a file was written.
bool WriteStatusAtClose(HWND mainWindow, const char* dirName, bool saveStatus);

// The answer to WM_QUERYENDSESSION: writes this instance's status file with
// `dirName` when `saveStatus` is on; always allows Windows to end (TRUE).
BOOL AnswerQueryEndSession(HWND mainWindow, const char* dirName, bool saveStatus);
