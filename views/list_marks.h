// Marking many entries at once: a range toggled, all or none, the marks
// inverted, the entries a wildcard matches. The parent entry is never
// marked; the counters of the window follow every change. None of these
// repaints or posts: the commands do.
#pragma once

#include <cstdint>

class FileListWin;

// Toggles every entry from `from` to `to` (nothing when from > to).
void ToggleRange(FileListWin& w, int32_t from, int32_t to);
// With any entry marked, unmarks all; else marks every entry but the parent
// entry and, unless `MarkDirec` is set, the directories.
void MarkAllOrNone(FileListWin& w);
// Unmarks the marked entries and marks the others the same way.
void InvertMarks(FileListWin& w);
// Adds a mark to every file (never a directory or the parent entry) whose
// name matches `pattern` as one pattern (";" is a plain character here).
// In an archive listing the name's part after its last "/" is matched.
// Returns how many marks were added.
int32_t MarkMatching(FileListWin& w, const char* pattern);
