/*
 * Settles which members a command takes, whether a member may replace what is at its place, and
 * which host folder a DOS path means. Command names and member paths both go through FoldedName,
 * so MemberSelection compares them in one form. Selects marks the names that match and Unused
 * reads those marks, so Unused is meaningful once the members have been offered. DecideOverwrite
 * works from the given entry and touches no file.
 */
#include "common/extract_rules.h"

#include "common/archiver_common.h"
#include "common/member_path.h"
#include "win16/host.h"
#include "win16/text.h"

namespace {

// "\docs\a.txt\" becomes "/docs/a.txt/", loses its outer slashes and ends as "DOCS/A.TXT".
std::string FoldedName(const std::string& given) {
  std::string path = NormalizeMemberPath(given, false);
  size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  path.erase(0, start);
  while (!path.empty() && path.back() == '/') path.pop_back();
  AnsiUpper(path.data());
  return path;
}

// True when the byte at `index` ends a character of its own (not a trail byte).
bool IsOwnByte(const std::string& text, size_t index) { return !IsDBCSTrailByte(text.c_str(), index); }

}  // namespace

OverwriteDecision DecideOverwrite(const ExistingEntry& existing, uint32_t memberDosDateTime,
                                  OverwriteMode mode) {
  OverwriteDecision decision;
  switch (existing.kind) {
    case ExistingEntry::None:
      decision.write = true;
      return decision;
    case ExistingEntry::Directory:
    case ExistingEntry::Other:
      decision.error = ARC_CANNOT_WRITE;
      return decision;
    case ExistingEntry::File:
      break;
  }
  if (mode == OverwriteMode::Never) return decision;
  // A member without a date has stamp 0, which is not above any existing stamp, so the existing
  // file stays.
  if (mode == OverwriteMode::IfNewer && memberDosDateTime <= existing.dosDateTime) return decision;
  // Tested after the mode, so a read-only file that is kept anyway raises no error.
  if (existing.readOnly) {
    decision.error = ARC_READONLY_TARGET;
    return decision;
  }
  decision.write = true;
  return decision;
}

int HostFolderFromDos(const std::string& dosFolder, std::string& hostFolder) {
  if (dosFolder.empty()) return ARC_FILE_NOT_FOUND;
  std::string path = dosFolder;
  // The second byte of a double-byte character can equal a backslash; dropping it would cut the
  // character in half.
  while (path.size() > 1 && path.back() == '\\' && IsOwnByte(path, path.size() - 1)) {
    bool root = path.size() == 1 || (path.size() == 3 && path[1] == ':');
    if (root) break;
    path.pop_back();
  }
  if (HostPathFromDos(path.c_str(), hostFolder) != 0) return ARC_FILE_NOT_FOUND;
  return ARC_OK;
}

bool LooksLikeFolder(const std::string& word) {
  if (word.empty()) return false;
  size_t last = word.size() - 1;
  if (!IsOwnByte(word, last)) return false;
  return word[last] == '\\' || word[last] == ':';
}

MemberSelection::MemberSelection(const std::vector<std::string>& names) {
  for (const std::string& given : names) {
    Name name;
    name.given = given;
    name.folded = FoldedName(given);
    name.wildcard = name.folded.find_first_of("*?") != std::string::npos;
    names_.push_back(name);
  }
}

bool MemberSelection::Selects(const std::string& memberPath) {
  if (names_.empty()) return true;
  std::string member = FoldedName(memberPath);
  bool selected = false;
  // The loop runs on after a match so that every name covering this member is marked used.
  for (Name& name : names_) {
    bool match;
    if (name.wildcard) {
      match = MatchMemberWildcard(name.folded.c_str(), member.c_str());
    } else {
      // "DOCS" takes "DOCS" and "DOCS/A.TXT" but not "DOCS2/A.TXT", because the byte after the
      // prefix must be a slash.
      match = member == name.folded ||
              (member.size() > name.folded.size() && member.compare(0, name.folded.size(), name.folded) == 0 &&
               member[name.folded.size()] == '/');
    }
    if (match) {
      name.used = true;
      selected = true;
    }
  }
  return selected;
}

std::vector<std::string> MemberSelection::Unused() const {
  std::vector<std::string> unused;
  for (const Name& name : names_)
    if (!name.used) unused.push_back(name.given);
  return unused;
}

bool MatchMemberWildcard(const char* pattern, const char* text) {
  // Iterative matcher with one backtrack point for the last "*".
  const char* starPattern = nullptr;
  const char* starText = nullptr;
  while (*text) {
    size_t textLen = (IsDBCSLeadByte(static_cast<BYTE>(*text)) && text[1]) ? 2 : 1;
    if (*pattern == '*') {
      starPattern = ++pattern;
      starText = text;
      continue;
    }
    size_t patLen = (IsDBCSLeadByte(static_cast<BYTE>(*pattern)) && pattern[1]) ? 2 : 1;
    if (*pattern == '?' || (*pattern && patLen == textLen && std::string(pattern, patLen) == std::string(text, textLen))) {
      pattern += patLen;
      text += textLen;
      continue;
    }
    // On a mismatch the last star takes one more character and matching restarts after it. With
    // "*.TXT" and "A.B.TXT" the star grows over "A", "A." and "A.B" before the rest fits.
    if (!starPattern) return false;
    pattern = starPattern;
    size_t skip = (IsDBCSLeadByte(static_cast<BYTE>(*starText)) && starText[1]) ? 2 : 1;
    starText += skip;
    text = starText;
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}
