// The "s" command: a self-extracting file for this platform, made of our
// static stub program followed by the archive.
#pragma once

#include "common/output_text.h"

#include <string>

namespace unlha {

// The stub program's host path: beside the library, unless a test set one.
std::string SfxStubPath();
// Makes SfxStubPath return `hostPath` (empty: back to beside the library).
void SetSfxStubPath(const std::string& hostPath);

// The DOS name of the self-extracting file of `archiveDos`: the name up to
// its last dot (or the whole name) followed by ".exe".
std::string SfxNameOf(const std::string& archiveDos);

// Writes the self-extracting file of the archive beside it. The stub's ELF
// identification bytes 7-15 hold "LHA's SFX". Returns 0, ARC_CANNOT_WRITE
// when the file exists, ARC_FILE_NOT_FOUND when the stub is missing, or an
// error of reading the archive.
int MakeSelfExtracting(const std::string& archiveDos, OutputText& out);

}  // namespace unlha
