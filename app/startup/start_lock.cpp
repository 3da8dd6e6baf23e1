/*
 * Holds an exclusively opened file for the lifetime of an object, and the destructor closes it.
 */
#include "app/startup/start_lock.h"

#include "base/paths.h"
#include "win16/dos.h"
#include "win16/kernel.h"

namespace {

const char kLockName[] = "kov_start.lck";

}  // namespace

StartLock::StartLock(const char* tempDir) : file_(HFILE_ERROR) {
  char path[DOS_PATH_SIZE];
  if (!tempDir || !JoinPath(path, tempDir, kLockName)) return;
  OFSTRUCT info{};
  file_ = OpenFile(path, &info, OF_READWRITE | OF_SHARE_EXCLUSIVE);
  // Only a missing file is created; any other failure, such as a sharing conflict, leaves the lock
  // not held.
  if (file_ == HFILE_ERROR && info.nErrCode == ERROR_FILE_NOT_FOUND) {
    file_ = OpenFile(path, &info, OF_CREATE | OF_READWRITE | OF_SHARE_EXCLUSIVE);
  }
}

StartLock::~StartLock() {
  if (file_ != HFILE_ERROR) _lclose(file_);
}
