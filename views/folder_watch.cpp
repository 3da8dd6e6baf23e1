#include "views/folder_watch.h"

#include "win16/change_notify.h"

namespace {

constexpr DWORD kEverything = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                              FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

HCHANGE Handle(FolderWatch watch) { return reinterpret_cast<HCHANGE>(watch); }

}  // namespace

FolderWatch FolderWatchStart(const char* path) {
  return reinterpret_cast<FolderWatch>(FindFirstChangeNotification(path, FALSE, kEverything));
}

bool FolderWatchUnchanged(FolderWatch watch) {
  return watch != 0 && WaitForChangeNotification(Handle(watch), 0) == WAIT_TIMEOUT;
}

void FolderWatchRearm(FolderWatch watch) {
  if (watch) FindNextChangeNotification(Handle(watch));
}

void FolderWatchStop(FolderWatch watch) {
  if (watch) FindCloseChangeNotification(Handle(watch));
}
