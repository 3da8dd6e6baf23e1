// The "u", "a" and "m" commands: add files to an archive or update them.
#pragma once

#include "common/output_text.h"
#include "unlha/core/extract.h"

#include <string>
#include <vector>

namespace unlha {

struct UpdateRequest {
  std::string archiveDos;          // made when missing
  std::string baseDos;             // the source folder (member paths are relative to it)
  std::vector<std::string> files;  // names relative to the base, or absolute
  Overwrite overwrite = Overwrite::IfNewer;  // for members already in the archive
  int method = 5;                  // 0 store, 5 lh5, 6 lh6, 7 lh7
  int level = 2;                   // header level of new members
  bool move = false;               // "m": delete the stored sources afterwards
};

// Adds the named files (folders with their contents) to the archive, or
// replaces members of the same path as the overwrite mode says; other
// members are kept byte for byte. The new archive is written beside the old
// one and renamed into place; with `move` the sources that were stored are
// deleted only after that. Returns 0 or the first error; a file skipped
// because its member is newer or equal gives ARC_NEWER_EXISTS when nothing
// else failed.
int UpdateArchive(const UpdateRequest& request, OutputText& out);

}  // namespace unlha
