// Rules shared by the extracting commands: which members a name list selects,
// whether an existing file is replaced, and the target folder of a command.
#pragma once

#include "common/extract_target.h"

#include <cstdint>
#include <string>
#include <vector>

// How an existing file at the target is treated.
enum class OverwriteMode {
  Never,    // keep every existing file
  IfNewer,  // replace only when the member is newer (DOS date/time)
  Always,   // always replace
};

// The decision for one file member against what is at its place.
struct OverwriteDecision {
  bool write = false;  // extract the member
  int error = 0;       // ARC_READONLY_TARGET or ARC_CANNOT_WRITE when it cannot be written
};

// Decides whether a file member dated `memberDosDateTime` is written over
// `existing`. "Only when newer" keeps an existing file that is newer or equal;
// a read-only file that would be replaced gives ARC_READONLY_TARGET; a folder
// or other non-file at the name gives ARC_CANNOT_WRITE.
OverwriteDecision DecideOverwrite(const ExistingEntry& existing, uint32_t memberDosDateTime,
                                  OverwriteMode mode);

// The host folder of a DOS target path ("T:\OUT\", "T:\OUT", "T:\", relative
// forms too): a trailing backslash is dropped except at a root. Returns 0 or
// ARC_FILE_NOT_FOUND when the path cannot be resolved.
int HostFolderFromDos(const std::string& dosFolder, std::string& hostFolder);

// True when a command word is a target folder rather than a member name: it
// ends in a backslash (not a trail byte) or a colon.
bool LooksLikeFolder(const std::string& word);

// The members that a list of names from a command selects. A name selects the
// member of that path (separators "\" or "/", ASCII case ignored, a leading
// separator ignored), everything below it when it names a folder, and the
// members matching it when it holds "*" or "?". An empty list selects all.
class MemberSelection {
 public:
  explicit MemberSelection(const std::vector<std::string>& names);
  // True when the normalized member path is selected; remembers the names used.
  bool Selects(const std::string& memberPath);
  // The names that selected nothing so far, as given.
  std::vector<std::string> Unused() const;
  bool all() const { return names_.empty(); }

 private:
  struct Name {
    std::string given;
    std::string folded;  // normalized, folded, without leading or trailing "/"
    bool wildcard = false;
    bool used = false;
  };
  std::vector<Name> names_;
};

// True when `text` matches `pattern` ("*" any run, "?" one character), both
// folded cp932, double-byte characters kept whole.
bool MatchMemberWildcard(const char* pattern, const char* text);

// Keeps the result of a command that goes on after errors: the first error
// is the one reported.
class CommandResult {
 public:
  void Note(int code) {
    if (code != 0 && result_ == 0) result_ = code;
  }
  int result() const { return result_; }

 private:
  int result_ = 0;
};
