/*
 * Decodes the chosen members into a folder, or only checks them when testing. Each named member
 * passes a chain of checks for link, path, truncation and method before it is tested, made as a
 * folder or handed to ExtractFile. File data flows from the decoder through a sink into a
 * PendingFile, which is committed with its time, mode and attributes only after decoding succeeds.
 * CommandResult gathers the codes, so a failed member does not stop the others unless the disk is
 * full.
 */
#include "unlha/core/extract.h"

#include "common/archiver_common.h"
#include "common/extract_target.h"
#include "common/member_path.h"
#include "unlha/core/archive_file.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_names.h"
#include "unlha/format/lzh_decode.h"

#include <utility>
#include <vector>

namespace unlha {

namespace {

int ResultOfDecode(lzh::DecodeStatus s, int sinkResult) {
  switch (s) {
    case lzh::DecodeStatus::Ok: return 0;
    case lzh::DecodeStatus::BadCrc:
    case lzh::DecodeStatus::BadData: return ARC_BAD_DATA;
    case lzh::DecodeStatus::UnknownMethod: return ARC_UNKNOWN_METHOD;
    case lzh::DecodeStatus::Truncated: return ARC_ARCHIVE_TRUNCATED;
    case lzh::DecodeStatus::ReadError: return ARC_CANNOT_READ;
    // The decoder knows only that the sink refused data. The sink's own code, such as a full disk,
    // names the cause and takes precedence.
    case lzh::DecodeStatus::SinkFailed: return sinkResult ? sinkResult : ARC_CANNOT_WRITE;
  }
  return ARC_BAD_DATA;
}

MemberFinish FinishOf(const lzh::Header& h) {
  MemberFinish finish;
  finish.hostTime = MemberHostTime(h);
  // 0170000 masks the file type and 0100000 is a regular file. A stored 0100444 gives 0444 | 0600
  // = 0644: the owner can read and write, and setuid and similar bits are dropped.
  finish.mode = h.hasUnixMode && (h.unixMode & 0170000) == 0100000 ? (h.unixMode & 0777) | 0600 : 0666;
  finish.dosAttributes = MemberDosAttributes(h);
  return finish;
}

// Writes one file member; returns 0 or an error (ARC_NEWER_EXISTS when kept).
int ExtractFile(lzh::ByteSource& source, const lzh::Header& h, const std::string& path, const ExtractRequest& req,
                ExtractTarget& target, bool& kept) {
  kept = false;
  // Decided before BeginFile, so a file that is to be kept is not touched.
  OverwriteDecision decision = DecideOverwrite(target.Find(path), MemberDosDateTime(h), req.overwrite);
  if (decision.error) return decision.error;
  if (!decision.write) {
    kept = true;
    // Under IfNewer the caller learns that a file was kept. Under Never keeping it is what was
    // asked for, so it counts as success.
    return req.overwrite == Overwrite::IfNewer ? ARC_NEWER_EXISTS : 0;
  }
  PendingFile out;
  int rc = target.BeginFile(path, out);
  if (rc) return rc;
  int sinkResult = 0;
  // Returning false stops the decoder. sinkResult is captured by reference so that the cause is
  // still known afterwards.
  lzh::DecodeStatus s = lzh::DecodeMember(source, h, [&](const uint8_t* data, size_t size) {
    sinkResult = out.Write(data, size);
    return sinkResult == 0;
  });
  rc = ResultOfDecode(s, sinkResult);
  // A wrong CRC shows only after all the data has been written; returning here leaves the pending
  // file uncommitted.
  if (rc) return rc;
  return out.Commit(FinishOf(h));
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
  ExtractTarget target;
  // A test writes nothing, so its target folder is neither opened nor required to exist.
  if (!req.testOnly) {
    rc = target.Open(targetDos);
    if (rc) {
      out.AppendLine(std::string(ResultText(rc)) + ": " + targetDos);
      return rc;
    }
  }
  std::vector<std::string> names = NormalizeNames(req.names);
  CommandResult result;
  bool anyKept = false;
  size_t matched = 0;
  std::vector<std::pair<std::string, MemberFinish>> folders;
  const auto& members = a.archive.members;
  for (size_t i = 0; i < members.size(); ++i) {
    const lzh::Header& h = members[i];
    std::string path = NormalPath(h);
    if (!IsNamed(path, names)) continue;
    ++matched;
    std::string shown = DisplayPath(h);
    // A link is reported without a Note, so it does not affect the result code.
    if (IsSymlink(h)) {
      out.AppendLine("symbolic link not extracted: " + shown + " -> " + LinkTarget(h));
      continue;
    }
    // This has to come before Find, BeginFile and MakeFolders, which all use the path below the
    // target.
    if (!IsSafeMemberPath(path)) {
      out.AppendLine("unsafe path, skipped: " + shown);
      result.Note(ARC_UNSAFE_PATH);
      continue;
    }
    // Only the last member can be the cut one: among five members that is index 4, where 4 + 1
    // equals the size.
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
      // The sink accepts and discards everything, so the data is decoded and its CRC checked
      // without output.
      int code = ResultOfDecode(lzh::DecodeMember(a.source, h, [](const uint8_t*, size_t) { return true; }), 0);
      out.AppendLine(std::string(code ? ResultText(code) : "tested") + ": " + shown);
      result.Note(code);
      continue;
    }
    if (h.IsDirectoryEntry()) {
      int code = target.MakeFolders(path);
      if (code) {
        out.AppendLine(std::string(ResultText(code)) + ": " + shown);
        result.Note(code);
        if (code == ARC_DISK_FULL) return code;
      } else {
        folders.emplace_back(path, FinishOf(h));
      }
      continue;
    }
    bool kept = false;
    int code = ExtractFile(a.source, h, path, req, target, kept);
    if (kept) {
      anyKept = anyKept || code == ARC_NEWER_EXISTS;
      out.AppendLine("kept existing file: " + shown);
      continue;
    }
    out.AppendLine(std::string(code ? ResultText(code) : "extracted") + ": " + shown);
    result.Note(code);
    // Later members would meet the same full disk, so the command ends here.
    if (code == ARC_DISK_FULL) return code;
  }
  // Writing files into a folder changes its time: folders are finished last.
  for (const auto& folder : folders) target.FinishFolder(folder.first, folder.second);
  // Damage beyond a cut last member is noted after the readable members have been handled.
  if (a.archive.status != lzh::ArchiveStatus::Ok && !a.archive.lastMemberTruncated) {
    int code = ResultOfStatus(a.archive.status);
    out.AppendLine(std::string(ResultText(code)) + ": " + req.archiveDos);
    result.Note(code);
  }
  if (!names.empty() && matched == 0) {
    out.AppendLine("no matching member");
    result.Note(ARC_NO_FILES);
  }
  // A kept file is the weakest outcome: it sets the result only when no error was noted.
  if (result.result() == 0 && anyKept) return ARC_NEWER_EXISTS;
  return result.result();
}

}  // namespace unlha
