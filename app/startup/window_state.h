// Placing the main window at start-up: the cascade offset from the stored
// position, and the start state's rectangle and maximized or minimized look.
#pragma once

#include "config/status_file.h"
#include "win16/types.h"

#include <cstdint>

// Moves `mainWindow` (size and z-order unchanged) to the stored position
// (`left`, `top`) offset for instance `instanceNumber` by CascadeStep.
void MoveToCascadePosition(HWND mainWindow, int left, int top, int32_t instanceNumber);

// Gives `mainWindow` the rectangle of `start` when its right edge is above
// 0, maximizes it when the maximized flag is set, then minimizes it when the
// minimized flag is set, and shows it.
void ShowInStartState(HWND mainWindow, const StatusRecord& start);
