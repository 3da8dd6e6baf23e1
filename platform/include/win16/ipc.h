// Instances: other processes of the same program on the desktop.
#pragma once

#include "win16/types.h"

// The previous-instance handle of WinMain: non-zero when another process of
// the same program (the same program file) is registered on the desktop,
// else null. The first call registers this process, so of two processes
// starting together exactly one sees the other.
HINSTANCE GetPreviousInstance();
