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

}  // namespace shell
