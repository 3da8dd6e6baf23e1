// The ScrollBar control: styles, messages and notifications.
#pragma once

#include "win16/types.h"
