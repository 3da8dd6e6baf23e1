/*
 * Expands the names of a compress command into a flat list of files and folders with their member
 * paths. CollectSources gives each name a DOS path and a member path. Collector::Add then checks
 * it on the host, records it and walks into folders through AddChildren, which calls Add again. A
 * folder is recorded before its contents.
 */
#include "unlha/core/sources.h"

#include "common/member_path.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_names.h"
#include "win16/dos.h"
#include "win16/text.h"

#include <cstring>

namespace unlha {

namespace {

// The member path of `name`: relative to `baseDos`, or its last component.
std::string MemberPathOf(const std::string& baseDos, const std::string& name) {
  std::string trimmed = name;
  while (EndsWithSeparator(trimmed) && trimmed.back() != ':') trimmed.pop_back();
  std::string rel;
  if (IsAbsoluteDos(trimmed)) {
    std::string base = baseDos;
    if (!EndsWithSeparator(base)) base += '\\';
    // The base ends in a separator here, so "C:\SRC" does not claim "C:\SRC2\A.TXT", while
    // "C:\SRC\SUB\A.TXT" gives "SUB\A.TXT". The trail-byte test is needed because 0x5C can be the
    // second half of a cp932 character.
    if (trimmed.size() > base.size() && lstrcmpi(trimmed.substr(0, base.size()).c_str(), base.c_str()) == 0 &&
        !IsDBCSTrailByte(trimmed.c_str(), base.size() - 1))
      rel = trimmed.substr(base.size());
    else
      rel = LastComponent(trimmed);
  } else {
    rel = trimmed;
  }
  rel = NormalizeMemberPath(rel, false);
  while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
  if (!IsSafeMemberPath(rel)) rel = LastComponent(rel);
  return rel;
}

class Collector {
 public:
  Collector(OutputText& out, int& missing) : out_(out), missing_(missing) {}

  void Add(const std::string& dos, const std::string& member, int depth) {
    if (member.empty() || !IsSafeMemberPath(member)) return;
    std::string host;
    struct stat st;
    if (!HostOf(dos, host) || stat(host.c_str(), &st) != 0) {
      out_.AppendLine("not found: " + dos);
      ++missing_;
      return;
    }
    struct stat lst;
    // stat above followed links, so a link to a regular file is stored with its target's size and
    // time; lstat only shows that a link was there.
    bool link = lstat(host.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    if (S_ISDIR(st.st_mode) && link) return;  // never descend through a link
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return;
    SourceFile s;
    s.dos = dos;
    s.host = host;
    s.folder = S_ISDIR(st.st_mode);
    s.member = s.folder ? member + "/" : member;
    s.mtime = st.st_mtime;
    s.size = static_cast<uint64_t>(st.st_size);
    s.device = st.st_dev;
    s.inode = st.st_ino;
    unsigned attrib = 0;
    s.attribute = _dos_getfileattr(dos.c_str(), &attrib) == 0 ? static_cast<uint8_t>(attrib & 0x27) : 0x20;
    // Folders lose the archive bit and gain the directory bit: 0x21 becomes 0x11.
    if (s.folder) s.attribute = static_cast<uint8_t>((s.attribute & 0x07) | 0x10);
    // The first entry wins, and returning here also keeps a repeated folder from being walked
    // again.
    for (const SourceFile& known : files_)
      if (SamePath(known.member, s.member)) return;
    files_.push_back(s);
    // Names from the command start at depth 0; a folder at depth 64 is stored without its
    // contents.
    if (s.folder && depth < 64) AddChildren(dos, member, depth + 1);
  }

  std::vector<SourceFile> Take() { return std::move(files_); }

 private:
  void AddChildren(const std::string& dos, const std::string& member, int depth) {
    find_t found;
    std::string pattern = JoinDos(dos, "*.*");
    unsigned rc = _dos_findfirst(pattern.c_str(), _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
    // Children are gathered first so that the search is closed before Add recurses.
    std::vector<std::string> children;
    while (rc == 0) {
      if (std::strcmp(found.name, ".") != 0 && std::strcmp(found.name, "..") != 0) children.push_back(found.name);
      rc = _dos_findnext(&found);
    }
    _dos_findclose(&found);
    for (const std::string& child : children) Add(JoinDos(dos, child), member + "/" + child, depth);
  }

  OutputText& out_;
  int& missing_;
  std::vector<SourceFile> files_;
};

}  // namespace

std::vector<SourceFile> CollectSources(const std::string& baseDos, const std::vector<std::string>& names,
                                       OutputText& out, int& missing) {
  missing = 0;
  Collector c(out, missing);
  for (const std::string& name : names) {
    std::string dos = IsAbsoluteDos(name) ? name : JoinDos(baseDos, name);
    c.Add(dos, MemberPathOf(baseDos, name), 0);
  }
  return c.Take();
}

}  // namespace unlha
