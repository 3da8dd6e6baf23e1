#include "views/folder_watch.h"

FolderWatch FolderWatchStart(const char*) { return 0; }
bool FolderWatchUnchanged(FolderWatch) { return false; }
void FolderWatchRearm(FolderWatch) {}
void FolderWatchStop(FolderWatch) {}
