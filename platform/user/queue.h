// The message queue (internal): posted and input messages in arrival order.
#pragma once

#include "user/user_internal.h"

namespace user {

// The address of typed keys and characters until they are taken from the
// queue: they go to the window that has the focus then (the active window
// when none has it), so keys typed ahead of a focus change reach the new
// focus. Outside the 16-bit handle space, so no window has it.
inline HWND const kFocusTarget = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1FFFF));

// Gives a key message addressed to kFocusTarget its window; false when no
// window can take it (it is dropped).
bool SettleKeyTarget(MSG* msg);

// Appends a message to the queue (any thread) and wakes a waiting GetMessage.
void Enqueue(const MSG& msg);

}  // namespace user
