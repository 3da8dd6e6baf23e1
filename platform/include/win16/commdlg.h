// The common dialogs: fonts, colours, opening and saving files.
#pragma once

#include "win16/types.h"
