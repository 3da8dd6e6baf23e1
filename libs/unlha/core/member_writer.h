// Writing members into a new archive file: a source file compressed (or
// stored when that is not smaller), or a member of an old archive copied
// byte for byte.
#pragma once

#include "unlha/core/sources.h"
#include "unlha/core/temp_file.h"
#include "unlha/format/lzh_header.h"

#include <string>

namespace unlha {

// Appends source `source` as a member with header level `level` and method
// `method` (0 stores, 5/6/7 compress as -lh5-/-lh6-/-lh7-; without an
// encoder every file is stored). A member that would not get smaller is
// stored as -lh0-. On failure the file is cut back to where it was. Returns
// 0, ARC_CANNOT_READ, ARC_DISK_FULL, ARC_CANNOT_WRITE, ARC_BAD_COMMAND (the
// path does not fit the header level or the file is 4 GiB or more).
int AppendSourceMember(TempFile& out, const SourceFile& source, int method, int level,
                       std::string* methodUsed = nullptr);

// Appends `length` bytes of `source` from `offset` unchanged. Returns 0,
// ARC_CANNOT_READ, ARC_DISK_FULL or ARC_CANNOT_WRITE.
int AppendBytes(TempFile& out, lzh::ByteSource& source, uint64_t offset, uint64_t length);

// Appends a stored member (header and data) unchanged.
int AppendMemberVerbatim(TempFile& out, lzh::ByteSource& source, const lzh::Header& member);

// The error code of a failed write (errno).
int WriteError(int err);

}  // namespace unlha
