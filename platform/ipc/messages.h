// Which messages cross a process boundary (internal to platform/ipc).
#pragma once

#include "win16/types.h"

namespace ipc {

// False for the system messages whose wParam or lParam points into the
// sender's memory (they mean nothing in another process); true otherwise.
bool CrossesProcesses(UINT message);

}  // namespace ipc
