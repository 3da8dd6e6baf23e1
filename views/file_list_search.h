// The file search command of a file list window: the search dialog, the
// walk with its progress dialog, the list of hits, and the window moved to
// the chosen hit's directory with the cursor on it.
#pragma once

class FileListWin;

// Runs the whole search from `w`; true when a hit was chosen and shown.
bool SearchFiles(FileListWin& w);
