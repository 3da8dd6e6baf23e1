/*
 * Builds a complete new archive from the old one and the named host files, then swaps it in. A
 * first pass pairs sources with old members and only plans, so a run that would change nothing
 * returns before any temporary file exists. The second pass copies or replaces the members in
 * their old order, appends the unpaired sources and commits. `rc` holds an error that abandons the
 * new archive, while `result` holds the first one that lets the work go on.
 */
#include "unlha/core/update.h"

#include "common/archiver_common.h"
#include "common/dos_time.h"
#include "unlha/core/archive_file.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_names.h"
#include "unlha/core/member_writer.h"
#include "unlha/core/sources.h"
#include "unlha/core/temp_file.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

namespace {

// What happens to one member of the old archive.
struct Plan {
  int source = -1;  // index of the source that replaces it, or -1 to keep it
};

}  // namespace

int UpdateArchive(const UpdateRequest& req, OutputText& out) {
  std::string archiveHost;
  if (!HostOf(req.archiveDos, archiveHost)) {
    out.AppendLine("cannot resolve: " + req.archiveDos);
    return ARC_FILE_NOT_FOUND;
  }
  OpenedArchive old;
  struct stat ast;
  bool exists = lstat(archiveHost.c_str(), &ast) == 0;
  if (exists) {
    int rc = OpenArchiveFile(req.archiveDos, old);
    if (rc == 0) rc = ResultOfStatus(old.archive.status);
    if (rc) {
      out.AppendLine(std::string(ResultText(rc)) + ": " + req.archiveDos);
      return rc;
    }
    if (!(ast.st_mode & S_IWUSR)) {
      out.AppendLine("read-only archive: " + req.archiveDos);
      return ARC_READONLY_TARGET;
    }
  }
  int missing = 0;
  std::vector<SourceFile> sources = CollectSources(req.baseDos.empty() ? CurrentDosFolder() : req.baseDos,
                                                   req.files, out, missing);
  // Never store the archive inside itself.
  sources.erase(std::remove_if(sources.begin(), sources.end(),
                               [&](const SourceFile& s) {
                                 // `exists` is tested first because `ast` is filled only when
                                 // lstat succeeded. Device and inode match the archive under any
                                 // name, such as a hard link.
                                 return exists && s.device == ast.st_dev && s.inode == ast.st_ino;
                               }),
                sources.end());
  int result = missing ? ARC_FILE_NOT_FOUND : 0;
  bool keptNewer = false;
  const auto& members = old.archive.members;
  std::vector<Plan> plan(members.size());
  std::vector<bool> placed(sources.size(), false);  // the source has its member's place
  std::vector<bool> stored(sources.size(), false);  // the source's content is in the archive
  bool changed = !exists;
  for (size_t m = 0; m < members.size(); ++m) {
    std::string path = NormalPath(members[m]);
    for (size_t s = 0; s < sources.size(); ++s) {
      // A source is paired with one member at most. When two members share a path and one source
      // matches, the first member takes it and the second is copied unchanged.
      if (placed[s] || !SamePath(sources[s].member, path)) continue;
      placed[s] = true;
      const SourceFile& src = sources[s];
      // The comparison is strict, so a source with the same DOS time as its member does not
      // replace it.
      bool replace = req.overwrite == Overwrite::Always ||
                     (req.overwrite == Overwrite::IfNewer &&
                      DosDateTimeFromHost(static_cast<time_t>(src.mtime)) > MemberDosDateTime(members[m]));
      // A folder already in the archive is not rewritten, but it counts as stored so that a move
      // may remove the host folder.
      if (src.folder) {
        stored[s] = true;  // the folder entry is there either way
      } else if (replace) {
        plan[m].source = static_cast<int>(s);
        changed = true;
      } else {
        out.AppendLine("kept member: " + DisplayPath(members[m]));
        if (req.overwrite == Overwrite::IfNewer) keptNewer = true;
      }
      break;
    }
  }
  for (size_t s = 0; s < sources.size(); ++s)
    if (!placed[s]) changed = true;
  // This return comes before the move step, so sources stay on the host when the archive needs no
  // change.
  if (!changed || sources.empty()) {
    if (sources.empty() && result == 0) result = ARC_NO_FILES;
    if (result == 0 && keptNewer) result = ARC_NEWER_EXISTS;
    return result;
  }

  TempFile temp;
  // The temporary file goes into the archive's own folder, which keeps the final rename within one
  // file system.
  if (!temp.Create(HostParent(archiveHost))) return WriteError(errno);
  auto store = [&](size_t s) {
    std::string method;
    int rc = AppendSourceMember(temp, sources[s], req.method, req.level, &method);
    std::string shown = sources[s].member;
    for (char& c : shown)
      if (c == '/') c = '\\';
    out.AppendLine((rc ? std::string(ResultText(rc)) : "stored " + method) + ": " + shown);
    // Set only on success, because the move step deletes what is marked here.
    if (rc == 0) stored[s] = true;
    return rc;
  };
  // Whatever precedes the first member header in the old archive is carried over as it is.
  int rc = exists ? AppendBytes(temp, old.source, 0, old.archive.firstHeader) : 0;
  for (size_t m = 0; rc == 0 && m < members.size(); ++m) {
    if (plan[m].source >= 0) {
      int code = store(static_cast<size_t>(plan[m].source));
      // A full disk ends the whole update. After another error the old member is copied below
      // instead, so a source that cannot be stored does not cost the archive its existing copy.
      if (code == ARC_DISK_FULL) rc = code;
      else if (code == 0) continue;
      else if (result == 0) result = code;
    }
    if (rc == 0) rc = AppendMemberVerbatim(temp, old.source, members[m]);
  }
  for (size_t s = 0; rc == 0 && s < sources.size(); ++s) {
    if (placed[s]) continue;
    int code = store(s);
    // Here no old member can stand in, so the error is noted and the next source is tried.
    if (code == ARC_DISK_FULL) rc = code;
    else if (code && result == 0) result = code;
  }
  // A zero byte where the next header would begin marks the end of an LHA archive.
  if (rc == 0 && !temp.Write("\0", 1)) rc = WriteError(errno);
  // A move is about to delete the sources, so the new data must reach the disk before that.
  if (rc == 0 && req.move && !temp.Sync()) rc = WriteError(errno);
  unsigned mode = exists ? (ast.st_mode & 07777) : 0666;
  // The time of -1 tells Commit to leave the modification time alone.
  if (rc == 0 && !temp.Commit(archiveHost, -1, mode)) rc = WriteError(errno);
  if (rc) {
    out.AppendLine(std::string(ResultText(rc)) + ": " + req.archiveDos + " is unchanged");
    return rc;
  }
  if (req.move) {
    // Files first, then their folders, deepest first, each only when empty.
    for (size_t s = 0; s < sources.size(); ++s)
      if (stored[s] && !sources[s].folder && unlink(sources[s].host.c_str()) != 0 && result == 0)
        result = ARC_CANNOT_WRITE;
    std::vector<size_t> folders;
    for (size_t s = 0; s < sources.size(); ++s)
      if (stored[s] && sources[s].folder) folders.push_back(s);
    // A folder's path is shorter than the paths inside it, so sorting by falling length puts "a/b"
    // before "a".
    std::sort(folders.begin(), folders.end(),
              [&](size_t a, size_t b) { return sources[a].member.size() > sources[b].member.size(); });
    // rmdir refuses a folder that still holds something, such as a file that was not stored, and
    // that is not counted as an error.
    for (size_t s : folders) rmdir(sources[s].host.c_str());
  }
  if (result == 0 && keptNewer) result = ARC_NEWER_EXISTS;
  return result;
}

}  // namespace unlha
