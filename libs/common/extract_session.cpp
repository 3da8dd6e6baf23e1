/*
 * Takes archive members one by one through name selection, the path check and the overwrite rule,
 * then lets the caller's writer fill a pending file that is committed or dropped. Errors go to the
 * output text and the first one is kept as the result; a fatal one also sets stopped_, after which
 * Member refuses further members. Folder members are made at once but dated only in Finish, which
 * therefore has to come last.
 */
#include "common/extract_session.h"

#include "common/archiver_common.h"
#include "common/member_path.h"

bool IsFatalExtractResult(int code) {
  return code == ARC_DISK_FULL || code == ARC_NO_MEMORY || code == ARC_NO_MEMORY_2 ||
         code == ARC_ARCHIVE_TRUNCATED || code == ARC_BROKEN_ARCHIVE || code == ARC_CANNOT_READ;
}

// A stored 04755 gives 0755, and 0200 gives 0600 because owner read is forced on.
unsigned ExtractedFileMode(int unixMode) {
  if (unixMode < 0) return 0666;
  return (static_cast<unsigned>(unixMode) & 0777) | 0400;
}

ExtractSession::ExtractSession(ExtractTarget& target, MemberSelection& selection, OverwriteMode mode,
                               OutputText& output)
    : target_(target), selection_(selection), mode_(mode), output_(output) {}

bool ExtractSession::Wants(const ExtractItem& item) {
  // Selects runs first because it also marks the matching names as used, so a name whose member is
  // unsafe is not reported as missing by Finish.
  return selection_.Selects(item.name) && IsSafeMemberPath(NormalizeMemberPath(item.name, false));
}

void ExtractSession::Fail(int code, const std::string& text) {
  result_.Note(code);
  output_.AppendLine(text);
}

bool ExtractSession::Member(const ExtractItem& item, const std::function<int(PendingFile&)>& writeData) {
  if (stopped_) return false;
  if (!selection_.Selects(item.name)) return true;
  std::string path = NormalizeMemberPath(item.name, false);
  if (!IsSafeMemberPath(path)) {
    // Reported and left out; the safe members are still written.
    Fail(ARC_UNSAFE_PATH, "Skipped (unsafe path): " + item.name);
    return true;
  }
  if (item.directory) {
    int made = target_.MakeFolders(path);
    if (made != ARC_OK) {
      Fail(made, "Cannot make the folder: " + item.name);
      stopped_ = IsFatalExtractResult(made);
      return !stopped_;
    }
    folders_.push_back(item);
    // FinishFolder takes the normalized path, so the listed name is overwritten with it.
    folders_.back().name = path;
    return true;
  }
  OverwriteDecision decision = DecideOverwrite(target_.Find(path), item.dosDateTime, mode_);
  if (decision.error != 0) {
    Fail(decision.error, decision.error == ARC_READONLY_TARGET ? "Skipped (read-only file in the way): " + item.name
                                                               : "Skipped (cannot replace): " + item.name);
    return true;
  }
  if (!decision.write) {
    ++keptNewer_;
    output_.AppendLine("Skipped (the existing file is as new or newer): " + item.name);
    return true;
  }
  PendingFile file;
  int result = target_.BeginFile(path, file);
  // The writer checks the data before Commit, so a CRC error ends in Abort and a file already at
  // the name stays as it was.
  if (result == ARC_OK) result = writeData(file);
  if (result == ARC_OK) {
    MemberFinish finish = FinishFromDos(item.dosDateTime, item.dosAttributes);
    finish.mode = ExtractedFileMode(item.unixMode);
    result = file.Commit(finish);
  }
  else file.Abort();
  if (result != ARC_OK) {
    const char* what = result == ARC_BAD_DATA ? "CRC error, not written: "
                       : result == ARC_DISK_FULL ? "Disk full, not written: "
                                                 : "Not written: ";
    Fail(result, what + item.name);
    stopped_ = IsFatalExtractResult(result);
    return !stopped_;
  }
  output_.AppendLine("Extracted: " + item.name);
  return true;
}

int ExtractSession::Finish() {
  // Deepest folders last in archive order are set last; writing files into a
  // folder changes its time, so this runs after every file is in.
  for (const ExtractItem& folder : folders_)
    target_.FinishFolder(folder.name, FinishFromDos(folder.dosDateTime, folder.dosAttributes));
  // These come after the members' own errors, so ARC_NO_FILES becomes the result only when nothing
  // failed earlier.
  for (const std::string& name : selection_.Unused()) Fail(ARC_NO_FILES, "Not in the archive: " + name);
  if (result_.result() == 0 && mode_ == OverwriteMode::IfNewer && keptNewer_ > 0) return ARC_NEWER_EXISTS;
  return result_.result();
}
