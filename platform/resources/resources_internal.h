// Internal interface of the resource registry for the rest of the layer.
#pragma once

#include "win16/resources.h"

namespace resources {

// Finds the entry of `type` and `name` in `module` as FindResource does and
// copies it into `out` (its data stays owned by its module). Returns false
// when there is none.
bool FindEntry(HINSTANCE module, LPCSTR name, LPCSTR type, ResourceEntry* out);

}  // namespace resources
