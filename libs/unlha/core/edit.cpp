/*
 * Deletes and renames members and unwraps self-extracting files by writing a temporary file and
 * committing it under the final name. Each operation first demands an undamaged archive, then
 * checks names and target, and writes last, so an error before the commit leaves the target as it
 * was. Delete and rename share Rewrite, whose callback copies, replaces or leaves out one member
 * at a time. Deleting every member removes the archive file instead.
 */
#include "unlha/core/edit.h"

#include "common/archiver_common.h"
#include "common/member_path.h"
#include "unlha/core/archive_file.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_names.h"
#include "unlha/core/member_writer.h"
#include "unlha/core/temp_file.h"
#include "unlha/format/lzh_writer.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

namespace {

// Opens an archive that must be whole before it is edited.
int OpenWhole(const std::string& dos, OpenedArchive& a, OutputText& out) {
  int rc = OpenArchiveFile(dos, a);
  // OpenArchiveFile returns 0 for a damaged archive too. Editing one would copy only the members
  // that could be read and lose the rest.
  if (rc == 0) rc = ResultOfStatus(a.archive.status);
  if (rc) out.AppendLine(std::string(ResultText(rc)) + ": " + dos);
  return rc;
}

// Keeps the permission bits without the file type. When stat fails the result is 0666, which
// passes the owner-write checks below.
unsigned ModeOf(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0666;
}

// Writes the archive again with member `i` replaced by `header` (or dropped
// when `keep` says so), renaming the result over the old file.
template <typename Each>
int Rewrite(OpenedArchive& a, Each each) {
  TempFile temp;
  // The temporary sits in the archive's own folder because a rename cannot cross file systems.
  if (!temp.Create(HostParent(a.host))) return WriteError(errno);
  // Whatever precedes the first header, such as the stub of a self-extracting file, is carried
  // over unchanged.
  int rc = AppendBytes(temp, a.source, 0, a.archive.firstHeader);
  for (size_t i = 0; rc == 0 && i < a.archive.members.size(); ++i) rc = each(temp, i);
  // A zero byte where a header would start ends an LZH archive. The loop copies members only, so
  // the end mark has to be written anew.
  if (rc == 0 && !temp.Write("\0", 1)) rc = WriteError(errno);
  if (rc == 0 && !temp.Commit(a.host, -1, ModeOf(a.host))) rc = WriteError(errno);
  return rc;
}

}  // namespace

int DeleteMembers(const std::string& archiveDos, const std::vector<std::string>& names, OutputText& out) {
  OpenedArchive a;
  int rc = OpenWhole(archiveDos, a, out);
  if (rc) return rc;
  std::vector<std::string> wanted = NormalizeNames(names);
  // IsNamed accepts every member when the list is empty, as ExtractMembers relies on. Without this
  // return, "d" with no names would delete everything.
  if (wanted.empty()) return ARC_NO_FILES;
  std::vector<bool> drop(a.archive.members.size());
  size_t dropped = 0;
  for (size_t i = 0; i < drop.size(); ++i) {
    drop[i] = IsNamed(NormalPath(a.archive.members[i]), wanted);
    if (drop[i]) {
      ++dropped;
      out.AppendLine("deleted: " + DisplayPath(a.archive.members[i]));
    }
  }
  if (dropped == 0) {
    out.AppendLine("no matching member");
    return ARC_NO_FILES;
  }
  // Unlinking or renaming over a file needs write permission on its folder, not on the file, so a
  // read-only archive has to be refused here.
  if (!(ModeOf(a.host) & S_IWUSR)) return ARC_READONLY_TARGET;
  if (dropped == drop.size()) {
    if (unlink(a.host.c_str()) != 0) return ARC_CANNOT_WRITE;
    out.AppendLine("no member left, archive deleted: " + archiveDos);
    return 0;
  }
  rc = Rewrite(a, [&](TempFile& t, size_t i) {
    return drop[i] ? 0 : AppendMemberVerbatim(t, a.source, a.archive.members[i]);
  });
  if (rc) out.AppendLine(std::string(ResultText(rc)) + ": " + archiveDos + " is unchanged");
  return rc;
}

int RenameMember(const std::string& archiveDos, const std::string& name, const RenamePrompt& prompt,
                 OutputText& out) {
  OpenedArchive a;
  int rc = OpenWhole(archiveDos, a, out);
  if (rc) return rc;
  std::vector<std::string> wanted = NormalizeNames({name});
  if (wanted.empty()) return ARC_NO_FILES;
  size_t index = a.archive.members.size();
  for (size_t i = 0; i < a.archive.members.size(); ++i) {
    std::string path = NormalPath(a.archive.members[i]);
    // A folder entry's path ends in "/", so the second comparison finds it when the user typed the
    // name without one.
    if (SamePath(path, wanted[0]) || SamePath(path, wanted[0] + "/")) {
      index = i;
      break;
    }
  }
  if (index == a.archive.members.size()) {
    out.AppendLine("no matching member: " + name);
    return ARC_NO_FILES;
  }
  const lzh::Header& member = a.archive.members[index];
  std::string newName;
  if (!prompt || !prompt(DisplayPath(member), newName)) {
    out.AppendLine("cancelled");
    return ARC_CANCELLED;
  }
  std::string path = NormalizeMemberPath(newName, false);
  while (!path.empty() && path[0] == '/') path.erase(0, 1);
  // The member's kind decides the form of the new path: DOC becomes DOC/ for a folder entry, and
  // DOC/ becomes DOC for a file.
  bool folder = member.IsDirectoryEntry();
  if (folder && !path.empty() && path.back() != '/') path += '/';
  if (!folder) while (!path.empty() && path.back() == '/') path.pop_back();
  if (!IsSafeMemberPath(path) || IsSymlink(member)) {
    out.AppendLine("unusable new name: " + newName);
    return ARC_BAD_COMMAND;
  }
  for (size_t i = 0; i < a.archive.members.size(); ++i) {
    // The member itself is left out, so entering its present name again is no duplicate.
    if (i != index && SamePath(NormalPath(a.archive.members[i]), path)) {
      out.AppendLine("a member of that name exists: " + newName);
      return ARC_BAD_COMMAND;
    }
  }
  lzh::HeaderFields fields;
  std::string header, why;
  if (!lzh::FieldsOf(member, fields)) return ARC_BAD_COMMAND;
  // All other fields come from the old header; only the path changes.
  fields.path = path;
  if (!lzh::BuildHeader(fields, header, &why)) {
    out.AppendLine("cannot rename: " + why);
    return ARC_BAD_COMMAND;
  }
  if (!(ModeOf(a.host) & S_IWUSR)) return ARC_READONLY_TARGET;
  rc = Rewrite(a, [&](TempFile& t, size_t i) {
    const lzh::Header& m = a.archive.members[i];
    if (i != index) return AppendMemberVerbatim(t, a.source, m);
    if (!t.Write(header.data(), header.size())) return WriteError(errno);
    // The packed data is copied from its old offset without decoding; the new header may differ in
    // length.
    return AppendBytes(t, a.source, m.dataOffset, m.packedSize);
  });
  if (rc == 0) out.AppendLine("renamed: " + DisplayPath(member) + " -> " + newName);
  return rc;
}

int SfxToArchive(const std::string& sfxDos, const std::string& newDos, OutputText& out) {
  OpenedArchive a;
  int rc = OpenWhole(sfxDos, a, out);
  if (rc) return rc;
  std::string host;
  if (!HostOf(newDos, host)) return ARC_CANNOT_WRITE;
  struct stat st;
  // lstat does not follow links, so a dangling symbolic link also counts as an existing target.
  if (lstat(host.c_str(), &st) == 0) {
    out.AppendLine("exists: " + newDos);
    return ARC_CANNOT_WRITE;
  }
  TempFile temp;
  if (!temp.Create(HostParent(host))) return WriteError(errno);
  uint64_t end = a.archive.endOffset;
  // Leaves out the stub and anything after the members: with firstHeader 20480 and endOffset
  // 50000, 29520 bytes are copied.
  rc = AppendBytes(temp, a.source, a.archive.firstHeader, end - a.archive.firstHeader);
  if (rc == 0 && !temp.Write("\0", 1)) rc = WriteError(errno);
  // EEXIST means the target appeared after the lstat above, and it gets the same result code.
  if (rc == 0 && !temp.Commit(host, -1, 0666, true)) rc = errno == EEXIST ? ARC_CANNOT_WRITE : WriteError(errno);
  out.AppendLine(std::string(rc ? ResultText(rc) : "written") + ": " + newDos);
  return rc;
}

}  // namespace unlha
