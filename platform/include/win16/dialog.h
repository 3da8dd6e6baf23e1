// The dialog manager: dialogs from templates, their keyboard interface and
// the helpers that reach their controls.
#pragma once

#include "win16/types.h"
