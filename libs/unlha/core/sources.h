// The files named by a compress command: each with its member path relative
// to the source folder, folders with their contents.
#pragma once

#include "common/output_text.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace unlha {

struct SourceFile {
  std::string dos;         // DOS path
  std::string host;        // host path
  std::string member;      // member path, "/" separators, a trailing "/" for a folder
  bool folder = false;
  uint8_t attribute = 0x20;
  int64_t mtime = 0;       // host time
  uint64_t size = 0;
  dev_t device = 0;
  ino_t inode = 0;
};

// Collects the sources of `names` below DOS folder `baseDos`. A relative name
// is taken below the base and keeps its path; an absolute one keeps the part
// below the base when it lies under it, else only its last component. A
// folder is stored with everything below it (symbolic links to folders are
// not followed). Names that are missing are reported in `out` and counted in
// `missing`. The same member path given twice is stored once.
std::vector<SourceFile> CollectSources(const std::string& baseDos, const std::vector<std::string>& names,
                                       OutputText& out, int& missing);

}  // namespace unlha
