// Which messages cross a process boundary (internal to platform/ipc).
#pragma once

#include "win16/types.h"

namespace ipc {

// True for the system messages whose parameters are plain values (numbers,
// points, flags, window handles), WM_DROPFILES (whose block the layer
// copies), and every message from WM_USER on; false for every other system
// message: those that carry a pointer or a handle of the sender's own, and
// any unknown one.
bool CrossesProcesses(UINT message);

}  // namespace ipc
