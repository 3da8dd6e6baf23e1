// Typed or stored directory names made full paths the way a file list
// window sees them.
#pragma once

class FileListWin;

// `name` as a full path of at most 303 bytes in `out`, relative to
// `directory` (null: the window's path): "X:\..." unchanged; "X:REST" from
// the last directory shown on X (fails when there is no drive X); "\REST"
// on the drive of the window's path; anything else joined to the directory.
bool FullPathOf(const FileListWin& w, const char* name, const char* directory, char* out);
