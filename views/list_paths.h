// The path side of a file list window: whether a path can be listed, and
// the archive seam of a path change.
#pragma once

// True when `path` names an existing file that an archiver can list as a
// folder. The archive view answers this; until it is there no file is one.
bool IsBrowsableArchive(const char* path);
