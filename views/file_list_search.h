// The file search command of a file list window: the search dialog, the
// walk with its progress dialog, the list of hits, and the window moved to
// the chosen hit's directory with the cursor on it.
#pragma once

class FileListWin;

// The directory that holds the hit `hit` (a full path) into `folder` (304
// bytes), a bare drive made its root ("C:\X.TXT" gives "C:\"), and the
// hit's name into `name` (262 bytes). False for a path without a backslash.
bool HitFolder(const char* hit, char* folder, char* name);

// Runs the whole search from `w`; true when a hit was chosen and shown.
bool SearchFiles(FileListWin& w);
