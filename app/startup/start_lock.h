// The start-up lock of a home directory: while one starting instance asks
// the running ones for their numbers and makes its main window, the next
// one waits, so two instances started together never take the same number
// (and with it the same status file and temporary names).
#pragma once

#include "win16/types.h"

class StartLock {
 public:
  // Takes the lock file "kov_start.lck" in `tempDir` exclusively, waiting
  // the layer's bounded time for an instance that holds it; creates the
  // file when missing. Start-up goes on without the lock when it cannot be
  // had, so a stuck instance never stops the others.
  explicit StartLock(const char* tempDir);
  // Lets the next instance in.
  ~StartLock();
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

  // Whether the lock is held.
  bool Held() const { return file_ != HFILE_ERROR; }

 private:
  HFILE file_;
};
