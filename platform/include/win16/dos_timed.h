// Disk figures that never keep the caller waiting long: a drive whose folder
// does not answer (a network server gone, a file system daemon stopped) is
// asked in the background while the caller goes on. This system's own
// service beside _dos_getdiskfree.
#pragma once

#include "win16/dos.h"

#pragma GCC visibility push(default)

// The caller waited `ms` milliseconds and the drive's folder has not answered.
#define ERROR_SEM_TIMEOUT 121

// _dos_getdiskfree of `drive` (0 = the current drive, 1 = A) that gives up
// after `ms` milliseconds with ERROR_SEM_TIMEOUT. The question goes on in
// the background (one at a time per drive): a call while it is still out
// gives ERROR_SEM_TIMEOUT at once, the first call after its answer came
// gets that answer. Never asks the user anything: a folder that is not
// there gives ERROR_NOT_READY.
unsigned _dos_getdiskfree_within(unsigned drive, diskfree_t* info, unsigned ms);

#pragma GCC visibility pop
