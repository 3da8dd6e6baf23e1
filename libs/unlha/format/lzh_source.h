// Where the LZH reader gets its bytes: the archivers' shared byte sources (an
// open host file or a block of memory), under the format's own namespace.
#pragma once

#include "common/byte_source.h"

namespace lzh {

using ::ByteSource;
using ::FileSource;
using ::MemorySource;

}  // namespace lzh
