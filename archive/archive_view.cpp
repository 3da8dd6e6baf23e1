/*
 * Extracts archive members into temporary directories so that they can be opened, and tells
 * whether a path can be browsed as an archive or has changed since it was listed. ViewMembers
 * takes either the cursor member or the marked ones; the marked path runs through
 * ExtractMarkedFilesToTemp into ExtractMarkedToTemp. Member names must pass AcceptMemberPath
 * before the library is asked to extract them. Each directory is entered in the window's TempDirs
 * as soon as it is made and stays there after viewing, until RemoveWindowTempDirs is called.
 */
#include "archive/archive_view.h"

#include "archive/archive_ops.h"
#include "archive/archive_texts.h"
#include "archive/archiver_set.h"
#include "archive/command_lines.h"
#include "archive/temp_dirs.h"
#include "base/drives.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void Warn(const char* text) { MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION); }

void ShowNotArchive(const char* path) {
  char text[512];
  std::snprintf(text, sizeof text, kNotArchive, path);
  MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

void ShowUnsafe(const char* member) {
  char text[640];
  std::snprintf(text, sizeof text, kUnsafeMember, member);
  MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// The archiver of the archive the window shows, idle and new enough, that
// accepts it when it exists (each refusal shown); null otherwise.
Archiver* ViewArchiver(ArchiveWindow& window) {
  const char* path = window.WindowPath();
  Archiver* archiver = ArchiverForName(path);
  if (!archiver) {
    Warn(kBadArchive);
    return nullptr;
  }
  if (!archiver->CheckIdle() || !archiver->CheckVersion()) return nullptr;
  if (!archiver->CheckArchive(path, 1)) {
    ShowNotArchive(path);
    return nullptr;
  }
  return archiver;
}

bool IsDirectoryMember(const FileEntry& entry) {
  // Either sign is enough: the directory attribute, or a name that ends in a separator.
  size_t length = std::strlen(entry.name);
  return (entry.attributes & ATTR_DIRECTORY) || (length > 0 && (entry.name[length - 1] == '/' || entry.name[length - 1] == '\\'));
}

}  // namespace

bool IsListableArchive(const char* path) {
  Archiver* archiver = ArchiverForName(path);
  return archiver && archiver->CanBrowse();
}

bool CanEnterArchive(const char* path) {
  // This goes by the extension and then has the archiver check the file itself, so it is stricter
  // than IsListableArchive, which does not call CheckArchive.
  Archiver* archiver = ArchiverByExtension(path);
  return archiver && archiver->CanBrowse() && archiver->CheckArchive(path, 1) && archiver->CheckVersion();
}

bool ArchiveChangedOnDisk(const Listing& listing, const char* path) {
  const EntryNode* first = listing.head();
  // Without a parent entry there is nothing to compare with, so the answer is "changed", as it is
  // for an archive that can no longer be found. Sizes are not compared because the parent entry
  // carries the total of the members, not the size of the archive file.
  if (!first || !(first->entry.attributes & CLASS_PARENT)) return true;
  FileEntry now;
  if (!FindEntry(&now, path, MASK_ALL)) return true;
  const FileEntry& parent = first->entry;
  return now.date != parent.date || now.time != parent.time;
}

bool AcceptMemberPath(const char* member) {
  if (IsSafeMemberPath(member)) return true;
  ShowUnsafe(member);
  return false;
}

bool ExtractMarkedToTemp(ArchiveWindow& window, char* dirOut) {
  dirOut[0] = '\0';
  char dir[DOS_PATH_SIZE];
  if (!MakeExtractionDir(dir)) {
    Warn(kBadTempDir);
    return false;
  }
  // Recorded before the extraction, so the directory is known for removal even if a later step
  // fails.
  window.TempDirs().push_back(dir);
  Archiver* archiver = ArchiverForName(window.WindowPath());
  if (!archiver) {
    Warn(kBadArchive);
    return false;
  }
  std::vector<const FileEntry*> entries = CollectEntries(window);
  std::vector<std::string> names;
  for (const FileEntry* entry : entries)
    if (AcceptMemberPath(entry->name)) names.emplace_back(entry->name);
  // A refused member is reported and left out while the others go on; the command fails only when
  // no name remains.
  if (names.empty()) return false;
  std::string list;
  BuildNameList(names, list);
  ArchiveRequest request;
  request.archive = window.WindowPath();
  request.target = dir;
  request.list = list.c_str();
  request.mode = ARC_MODE_ALWAYS;
  request.flags = ARC_FLAG_VIEW;
  if (!archiver->Extract(request)) return false;
  std::strcpy(dirOut, dir);
  return true;
}

bool ExtractCursorMemberToTemp(ArchiveWindow& window, int mode, int flags, char* fileOut) {
  fileOut[0] = '\0';
  const FileEntry* entry = window.CursorEntry();
  if (!entry || (entry->attributes & CLASS_PARENT) || IsDirectoryMember(*entry)) return false;
  Archiver* archiver = ViewArchiver(window);
  if (!archiver) return false;
  // The member's place is checked before anything is made for it.
  if (!AcceptMemberPath(entry->name)) return false;
  // With SEM_FAILCRITICALERRORS a drive that is not ready makes the call fail instead of raising
  // the system's own error box. The previous mode is put back before the result is examined, so no
  // return path leaves it changed.
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  char dir[DOS_PATH_SIZE];
  bool made = MakeExtractionDir(dir);
  SetErrorMode(previous);
  if (!made) {
    Warn(kBadTempDir);
    return false;
  }
  window.TempDirs().push_back(dir);
  char file[DOS_PATH_SIZE];
  if (!MemberPathInside(file, dir, entry->name)) return false;
  std::string list;
  BuildNameList({entry->name}, list);
  ArchiveRequest request;
  request.archive = window.WindowPath();
  request.target = dir;
  request.list = list.c_str();
  request.mode = mode;
  request.flags = flags;
  if (!archiver->Extract(request)) return false;
  // The library's success is not enough: the file must really be at the expected place before its
  // path is handed out. Until then `fileOut` stays empty.
  if (!Exists(file)) return false;
  std::strcpy(fileOut, file);
  return true;
}

bool ExtractMarkedFilesToTemp(ArchiveWindow& window, std::vector<std::string>& files, bool* allThere,
                              std::string* dirOut) {
  files.clear();
  if (dirOut) dirOut->clear();
  if (allThere) *allThere = true;
  std::vector<std::string> names;
  for (const FileEntry* entry : CollectEntries(window))
    if (!IsDirectoryMember(*entry)) names.emplace_back(entry->name);
  char dir[DOS_PATH_SIZE];
  if (!ExtractMarkedToTemp(window, dir)) return false;
  if (dirOut) *dirOut = dir;
  for (const std::string& name : names) {
    char file[DOS_PATH_SIZE];
    // A member that was refused or not written clears `allThere`, but the files that did arrive
    // are still returned and the result stays true.
    if (!MemberPathInside(file, dir, name.c_str()) || !Exists(file)) {
      if (allThere) *allThere = false;
      continue;
    }
    files.emplace_back(file);
  }
  return true;
}

bool ViewMembers(ArchiveWindow& window, bool marked, const std::function<bool(const char* path)>& open) {
  if (!marked) {
    char file[DOS_PATH_SIZE];
    if (!ExtractCursorMemberToTemp(window, ARC_MODE_ALWAYS, ARC_FLAG_VIEW, file)) return false;
    if (open(file)) return true;
    Warn(kNoApplication);
    return false;
  }
  // ExtractMarkedToTemp does not itself check that the library is idle, new enough and accepts the
  // archive, so that is done here first.
  if (!ViewArchiver(window)) return false;
  std::vector<std::string> files;
  bool all = true;
  if (!ExtractMarkedFilesToTemp(window, files, &all)) return false;
  for (const std::string& file : files) {
    // One file without an application does not stop the rest; the result is true only if every
    // member arrived and was opened.
    if (!open(file.c_str())) {
      Warn(kNoApplication);
      all = false;
    }
  }
  return all;
}

void RemoveWindowTempDirs(ArchiveWindow& window) { RemoveTempDirs(window.TempDirs(), ExtractionRoot()); }
