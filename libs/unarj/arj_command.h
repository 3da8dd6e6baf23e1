// The command strings of UNARJ.DLL ("e"/"x" with -u, -c, -jd, -i), the
// archive check, and the member listing behind Open/FindFirst/FindNext.
#pragma once

#include "common/archiver_common.h"
#include "common/output_text.h"
#include "unarj/arj_reader.h"

#include <string>
#include <vector>

// Runs one command string, writing its text to `output`; returns 0 or an
// ArchiverResult. "e <archive> [<target\>] [<member>...]" extracts keeping
// the stored paths under the target (the current directory when none is
// given); -u replaces existing files only when the member is newer, -c
// always, neither does what the settings say (by default every existing
// file is kept); -jd and -i are accepted.
int RunArjCommand(const std::string& commandLine, OutputText& output);

// Reads every header of the archive at a DOS path. Returns 0 or the
// reader's error; `members` receives the files and folders.
int ReadArjMembers(const std::string& dosPath, std::vector<ArjMember>& members);

// True when the DOS path is an ARJ archive: mode 1 reads every header and
// checks that the data of each member is there; other modes look for a valid
// main header and a readable first file header only.
bool ArjCheckArchive(const std::string& dosPath, int mode);

// The member record fields of one member.
MemberInfo ArjMemberInfo(const ArjMember& member);

// An open listing: the members and the search state of FindFirst/FindNext.
class ArjListing {
 public:
  // Opens the archive at a DOS path; false when it cannot be read whole.
  bool Open(const std::string& dosPath);
  // The first member matching `pattern` ("*.*" and "*" match everything),
  // then the following ones; false when there is none.
  bool First(const std::string& pattern, MemberInfo& info);
  bool Next(MemberInfo& info);

 private:
  bool Matches(const ArjMember& member) const;
  std::vector<ArjMember> members_;
  size_t next_ = 0;
  std::string pattern_;  // folded
};
