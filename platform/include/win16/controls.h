// The system's controls.
#pragma once

#include "win16/button.h"
#include "win16/static.h"
#include "win16/edit.h"
#include "win16/listbox.h"
#include "win16/combobox.h"
#include "win16/scrollbar.h"

#pragma GCC visibility push(default)

#pragma GCC visibility pop
