// Small steps the copy and move share: looking a path up, comparing two
// paths as text, making a target directory, and naming a file's parts.
#pragma once

#include "fileops/operation_ui.h"
#include "win16/dos.h"

#include <cstdint>

namespace transfer {

// Looks `path` up with every attribute bit (existence, attributes, date,
// time, size). Returns false when nothing is there.
bool Lookup(const char* path, find_t* out);

// True when the two paths are the same text, ASCII and full-width letters
// folded, a double-byte character compared as one unit.
bool SamePathText(const char* a, const char* b);

// True when something of the name `path` is there (a file, a directory or a
// link): one attribute read, cheaper than Lookup.
bool Exists(const char* path);

// True when `a` and `b` name one file: the same text, or the same host file
// however it is spelt.
bool SameFile(const char* a, const char* b);

// Makes the target directory `target` with critical-error boxes off and gives
// it the attribute byte of `attributes`: OUT_DONE (made, or there already),
// OUT_DIR_BLOCKED (a file of that name is in the way) or OUT_DIR_NOT_MADE.
TransferOutcome MakeTargetDirectory(const char* target, uint32_t attributes);

// The file-name part of `path` (after its last backslash).
const char* FileNamePart(const char* path);

// Free bytes where `path` is or would be made (the file system that holds
// it, which may not be its drive's root's); 0 when unknown.
double FreeBytesAt(const char* path);

// The free room where files are being written, read once for a folder and
// then counted down by what was written there, read again when another
// folder comes or a moment has passed.
class RoomCache {
 public:
  // The free bytes where `target` (a file to be made) would go.
  double RoomFor(const char* target);
  // Notes `bytes` written into the folder of the last RoomFor.
  void Took(uint64_t bytes) { room_ -= static_cast<double>(bytes); }

 private:
  char folder_[304] = {};
  double room_ = 0;
  unsigned long tick_ = 0;
};

// The byte copy of the file `source` to `target` (which the caller found
// free, unless `replace`), measured against `room`: CopyFileData without
// its lookups, for the transfer loop that has made them already.
TransferOutcome CopyFileBody(OperationUi& ui, const char* source, const char* target, bool replace,
                             uint32_t attributes, RoomCache& room);

// True when the drive `path` names is a CD-ROM drive.
bool OnCdRom(const char* path);

}  // namespace transfer
