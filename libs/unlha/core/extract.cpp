#include "unlha/core/extract.h"

#include "common/archiver_common.h"
#include "common/dos_time.h"
#include "common/member_path.h"
#include "unlha/core/archive_file.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_names.h"
#include "unlha/core/target_folder.h"
#include "unlha/core/temp_file.h"
#include "unlha/format/lzh_decode.h"
#include "win16/dos.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <utility>

namespace unlha {

namespace {

// The first error of a command that goes on after errors.
struct FirstError {
  int code = 0;
  void Note(int c) {
    if (c != 0 && code == 0) code = c;
  }
};

int ResultOfDecode(lzh::DecodeStatus s, int sinkErrno) {
  switch (s) {
    case lzh::DecodeStatus::Ok: return 0;
    case lzh::DecodeStatus::BadCrc:
    case lzh::DecodeStatus::BadData: return ARC_BAD_DATA;
    case lzh::DecodeStatus::UnknownMethod: return ARC_UNKNOWN_METHOD;
    case lzh::DecodeStatus::Truncated: return ARC_ARCHIVE_TRUNCATED;
    case lzh::DecodeStatus::ReadError: return ARC_CANNOT_READ;
    case lzh::DecodeStatus::SinkFailed: return IsDiskFull(sinkErrno) ? ARC_DISK_FULL : ARC_CANNOT_WRITE;
  }
  return ARC_BAD_DATA;
}

unsigned FileMode(const lzh::Header& h) {
  unsigned mode = h.hasUnixMode && (h.unixMode & 0170000) == 0100000 ? (h.unixMode & 0777) | 0600 : 0666;
  if (h.attribute & 0x01) mode &= ~0222u;
  return mode;
}

void SetFolderTime(const std::string& host, int64_t when) {
  if (when < 0) return;
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(when);
  times[0].tv_nsec = 0;
  times[1] = times[0];
  utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Writes one file member; returns 0 or an error (ARC_NEWER_EXISTS when kept).
int ExtractFile(lzh::ByteSource& source, const lzh::Header& h, const std::string& path,
                const ExtractRequest& req, TargetFolders& target, const std::string& targetDos, bool& kept) {
  kept = false;
  std::string folder, finalHost;
  int rc = target.PlaceFile(path, folder, finalHost);
  if (rc) return rc;
  struct stat st;
  if (lstat(finalHost.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return ARC_CANNOT_WRITE;
    if (req.overwrite == Overwrite::Never) {
      kept = true;
      return 0;
    }
    if (req.overwrite == Overwrite::IfNewer &&
        MemberDosDateTime(h) <= DosDateTimeFromHost(st.st_mtime)) {
      kept = true;
      return ARC_NEWER_EXISTS;
    }
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return ARC_READONLY_TARGET;
  }
  TempFile out;
  if (!out.Create(folder)) return IsDiskFull(errno) ? ARC_DISK_FULL : ARC_CANNOT_WRITE;
  int sinkErrno = 0;
  lzh::DecodeStatus s = lzh::DecodeMember(source, h, [&](const uint8_t* data, size_t size) {
    if (out.Write(data, size)) return true;
    sinkErrno = errno;
    return false;
  });
  rc = ResultOfDecode(s, sinkErrno);
  if (rc) return rc;
  if (!out.Commit(finalHost, MemberHostTime(h), FileMode(h))) return IsDiskFull(errno) ? ARC_DISK_FULL : ARC_CANNOT_WRITE;
  target.Created(finalHost);
  unsigned attributes = h.attribute & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM);
  if (attributes) _dos_setfileattr(JoinDos(targetDos, path).c_str(), attributes | (h.attribute & _A_ARCH));
  return 0;
}

}  // namespace

int ExtractMembers(const ExtractRequest& req, OutputText& out) {
  OpenedArchive a;
  int rc = OpenArchiveFile(req.archiveDos, a);
  if (rc) {
    out.AppendLine(std::string(ResultText(rc)) + ": " + req.archiveDos);
    return rc;
  }
  std::string targetDos = req.targetDos.empty() ? CurrentDosFolder() : req.targetDos;
  TargetFolders target;
  if (!req.testOnly) {
    rc = target.Open(targetDos);
    if (rc) {
      out.AppendLine(std::string(ResultText(rc)) + ": " + targetDos);
      return rc;
    }
  }
  std::vector<std::string> names = NormalizeNames(req.names);
  FirstError result;
  bool anyKept = false;
  size_t matched = 0;
  std::vector<std::pair<std::string, int64_t>> folderTimes;
  const auto& members = a.archive.members;
  for (size_t i = 0; i < members.size(); ++i) {
    const lzh::Header& h = members[i];
    std::string path = NormalPath(h);
    if (!IsNamed(path, names)) continue;
    ++matched;
    std::string shown = DisplayPath(h);
    if (IsSymlink(h)) {
      out.AppendLine("symbolic link not extracted: " + shown + " -> " + LinkTarget(h));
      continue;
    }
    if (!IsSafeMemberPath(path)) {
      out.AppendLine("unsafe path, skipped: " + shown);
      result.Note(ARC_UNSAFE_PATH);
      continue;
    }
    if (a.archive.lastMemberTruncated && i + 1 == members.size()) {
      out.AppendLine(std::string(ResultText(ARC_ARCHIVE_TRUNCATED)) + ": " + shown);
      result.Note(ARC_ARCHIVE_TRUNCATED);
      continue;
    }
    if (!lzh::CanDecode(h)) {
      out.AppendLine("unknown method " + lzh::EffectiveMethod(h) + ": " + shown);
      result.Note(ARC_UNKNOWN_METHOD);
      continue;
    }
    if (req.testOnly) {
      int code = ResultOfDecode(lzh::DecodeMember(a.source, h, [](const uint8_t*, size_t) { return true; }), 0);
      out.AppendLine(std::string(code ? ResultText(code) : "tested") + ": " + shown);
      result.Note(code);
      continue;
    }
    if (h.IsDirectoryEntry()) {
      std::string folder;
      int code = target.MakeFolders(path, true, folder);
      if (code) {
        out.AppendLine(std::string(ResultText(code)) + ": " + shown);
        result.Note(code);
        if (code == ARC_DISK_FULL) return code;
      } else {
        folderTimes.emplace_back(folder, MemberHostTime(h));
      }
      continue;
    }
    bool kept = false;
    int code = ExtractFile(a.source, h, path, req, target, targetDos, kept);
    if (kept) {
      anyKept = anyKept || code == ARC_NEWER_EXISTS;
      out.AppendLine("kept existing file: " + shown);
      continue;
    }
    out.AppendLine(std::string(code ? ResultText(code) : "extracted") + ": " + shown);
    result.Note(code);
    if (code == ARC_DISK_FULL) return code;
  }
  // Writing files into a folder changes its time: set folder times last, deepest first.
  std::sort(folderTimes.begin(), folderTimes.end(),
            [](const auto& x, const auto& y) { return x.first.size() > y.first.size(); });
  for (const auto& ft : folderTimes) SetFolderTime(ft.first, ft.second);
  if (a.archive.status != lzh::ArchiveStatus::Ok && !a.archive.lastMemberTruncated) {
    int code = ResultOfStatus(a.archive.status);
    out.AppendLine(std::string(ResultText(code)) + ": " + req.archiveDos);
    result.Note(code);
  }
  if (!names.empty() && matched == 0) {
    out.AppendLine("no matching member");
    result.Note(ARC_NO_FILES);
  }
  if (result.code == 0 && anyKept) return ARC_NEWER_EXISTS;
  return result.code;
}

}  // namespace unlha
