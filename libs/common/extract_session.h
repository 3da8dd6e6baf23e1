// One extracting command over the members of an archive, in archive order:
// selection, path safety, the overwrite rule, folders, and the output text.
#pragma once

#include "common/extract_rules.h"
#include "common/extract_target.h"
#include "common/output_text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One member as the session needs it.
struct ExtractItem {
  std::string name;          // cp932 path as listed ("/" or "\" separators)
  bool directory = false;    // a folder member
  uint32_t dosDateTime = 0;  // DOS date (high word) and time, local
  int dosAttributes = -1;    // DOS attributes the archive stores for it (a DOS-family host); -1 for none
  int unixMode = -1;         // permission bits a Unix host stored for a file; -1 for none
};

// The permission bits an extracted file gets from a Unix mode: the nine
// permission bits only (never set-user-id, set-group-id or sticky), always
// readable by its owner; -1 (none stored) gives 0666. A mode without the
// owner's write bit makes the file read-only.
unsigned ExtractedFileMode(int unixMode);

class ExtractSession {
 public:
  ExtractSession(ExtractTarget& target, MemberSelection& selection, OverwriteMode mode, OutputText& output);

  // True when the session extracts `item` at all (selected and safe); the
  // caller may then skip reading members that are not wanted.
  bool Wants(const ExtractItem& item);

  // Handles one member. `writeData` writes its bytes into the pending file and
  // checks them (returns 0 or an ArchiverResult such as ARC_BAD_DATA); it is
  // called only when the member is written. Returns false when the command
  // must stop (disk full, out of memory, an archive that cannot be read on).
  bool Member(const ExtractItem& item, const std::function<int(PendingFile&)>& writeData);

  // Records an error of the archive itself (reported and kept as the result).
  void Fail(int code, const std::string& text);

  // Ends the command: folder times, names that selected nothing (ARC_NO_FILES),
  // and ARC_NEWER_EXISTS when "only when newer" kept any existing file, so a
  // caller that moves members never takes one that was not written.
  // Returns the command's result.
  int Finish();

 private:
  ExtractTarget& target_;
  MemberSelection& selection_;
  OverwriteMode mode_;
  OutputText& output_;
  CommandResult result_;
  std::vector<ExtractItem> folders_;
  unsigned keptNewer_ = 0;
  bool stopped_ = false;
};

// True for the results after which nothing more can be extracted.
bool IsFatalExtractResult(int code);
