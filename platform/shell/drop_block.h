// Reading drop blocks (internal): shared by DragQueryFile and by the
// cross-process copy of WM_DROPFILES, which refuses a malformed block.
#pragma once

#include "win16/shell.h"

#include <cstddef>
#include <string>
#include <vector>

namespace shell {

// The names of the drop block in `data` (`size` bytes) and its header;
// false when the block is malformed (names not ended inside it).
bool ReadDropBlock(const void* data, size_t size, DROPFILESHEADER* header, std::vector<std::string>* names);

// A new drop block (a shareable global block) of the DOS paths `names` at
// `point`, non-client when `nonClient`; null when memory ran out.
HDROP MakeDropBlock(const std::vector<std::string>& names, POINT point, bool nonClient);

// Files another desktop program dropped at screen point `point` (host paths)
// onto this process's top-level window `top`: each made a DOS path (those no
// drive holds are left out) and posted as WM_DROPFILES to the window under
// the point that takes files (or its parent), else to the first window
// inside `top` that does.
void DeliverHostDrop(const std::vector<std::string>& hostPaths, POINT point, HWND top);

}  // namespace shell
