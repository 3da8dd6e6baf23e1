// Where the ARJ reader gets its bytes: the archivers' shared byte sources (a
// host file or a block of memory).
#pragma once

#include "common/byte_source.h"
