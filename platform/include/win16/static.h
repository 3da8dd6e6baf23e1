// The Static control: styles (in win16/styles.h) and messages.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Sets the icon of an SS_ICON control (wParam: the icon); returns the old one.
#define STM_SETICON 0x0400
// The icon of an SS_ICON control, or 0.
#define STM_GETICON 0x0401

#pragma GCC visibility pop
