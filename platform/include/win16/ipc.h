// Instances: other processes of the same program on the desktop.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// The previous-instance handle of WinMain: non-zero when another process of
// the same program (the same program file) is registered on the desktop,
// else null. The first call registers this process, so of two processes
// starting together exactly one sees the other.
HINSTANCE GetPreviousInstance();

// Sends `message` (wParam, lParam) to each of the `count` windows at once and
// waits for their answers together, under one bound: the cross-process send
// timeout for all of them, not for each. `results[i]` is window i's answer (0
// when none came); `answered[i]`, when given, says whether one came (a window
// that is gone, belongs to a stopped process or refused the message has
// none). A window of this process is sent to directly and always answers.
// Returns the number of windows that answered.
int SendMessageToEach(const HWND* windows, int count, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* results,
                      BOOL* answered);

#pragma GCC visibility pop
