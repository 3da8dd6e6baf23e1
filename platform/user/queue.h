// The message queue (internal): posted and input messages in arrival order.
#pragma once

#include "user/user_internal.h"

namespace user {

// Appends a message to the queue (any thread) and wakes a waiting GetMessage.
void Enqueue(const MSG& msg);

}  // namespace user
