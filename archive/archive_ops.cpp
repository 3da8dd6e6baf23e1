/*
 * Carries out the archive commands of a window: the chosen entries become a name list, the list
 * goes into an ArchiveRequest, and the archiver picked by name or kind runs it. Checks come first
 * (idle, version, archive accepted), then free space and the overwrite question where they apply,
 * then the library call. Entries are pointers into the window's listing, so what is needed later
 * is copied before the window is read again. A move out of an archive compares what arrived with
 * what the archive held and passes just the matching names to DeleteMembersNamed.
 */
#include "archive/archive_ops.h"

#include "archive/archive_texts.h"
#include "archive/archiver_set.h"
#include "archive/command_lines.h"
#include "archive/temp_dirs.h"
#include "base/drives.h"
#include "base/paths.h"
#include "fileops/delete.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/split_join.h"
#include "fileops/quiet_operation_ui.h"
#include "win16/win16.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// What an archiver command may print.
constexpr size_t kArchiverOutputSize = 20480;

// The lead byte ranges of Shift-JIS. The byte after a lead byte can equal "\" or a letter: 0x83
// 0x5C is one character, not a separator after something. The scans below therefore step over both
// bytes together.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A formatted box without owner.
void Box(const char* caption, UINT style, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Box(const char* caption, UINT style, const char* format, ...) {
  // A message longer than 1023 characters is cut by vsnprintf and still ends in NUL, so a long
  // path cannot overrun the buffer.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  MessageBox(nullptr, text, caption, style);
}

void Warn(const char* text) { MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION); }

// A member path as compared: "\" and "/" alike, ASCII letters folded, no
// leading or trailing separator.
std::string MemberKey(const char* path) {
  // "dir\Read.txt" and "/DIR/read.TXT" both give "DIR/READ.TXT", so a name from a listing and a
  // name from an archive meet on the same key whichever separator or case each uses.
  std::string key;
  size_t length = std::strlen(path);
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A two-byte character is copied untouched, since folding its second byte would turn it into
    // another character. A lead byte that ends the string has no partner and is handled as a
    // single byte.
    if (IsLead(c) && i + 1 < length) {
      key += static_cast<char>(c);
      key += path[++i];
      continue;
    }
    if (c == '\\') c = '/';
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    key += static_cast<char>(c);
  }
  while (!key.empty() && key.front() == '/') key.erase(0, 1);
  while (!key.empty() && key.back() == '/') key.pop_back();
  return key;
}

// What an archive holds, by member key.
struct HeldMember {
  uint64_t size = 0;
  uint16_t date = 0, time = 0;
};
std::map<std::string, HeldMember> MembersOf(Archiver& archiver, const char* archive) {
  std::map<std::string, HeldMember> held;
  // An archive that cannot be opened gives the same empty map as one without members. For the
  // overwrite question that means no conflicts; for a move it means nothing is deleted from the
  // source.
  if (!archiver.OpenListing(archive)) return held;
  ArchiveMember m;
  // When two members have the same key, the later one replaces the earlier, so the map describes
  // the last in archive order.
  for (bool more = archiver.FirstMember("*.*", m); more; more = archiver.NextMember(m))
    held[MemberKey(m.path)] = {m.unpackedSize, m.dosDate, m.dosTime};
  archiver.CloseListing();
  return held;
}

// The full path of `name` in the directory `directory`.
std::string Joined(const char* directory, const char* name) {
  // A path that JoinPath refuses comes back as the empty string, not as a partly filled buffer.
  char out[DOS_PATH_SIZE];
  if (!JoinPath(out, directory, name)) return "";
  return out;
}

bool IsDirectory(const char* path) {
  // A path whose attributes cannot be read, such as one that does not exist, counts as no
  // directory.
  unsigned attrib = 0;
  return _dos_getfileattr(path, &attrib) == 0 && (attrib & _A_SUBDIR);
}

// The extension start (after the last dot) of the last name of `path`, or
// npos when that name has none.
size_t LastNameDot(const std::string& path) {
  // Each separator forgets the dot seen so far, so dots in directory names do not count:
  // "C:\A.B\README" gives npos, while "X.TAR.LZH" gives 5, the last of its two dots.
  size_t dot = std::string::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsLead(c) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == ':' || c == '/') dot = std::string::npos;
    else if (c == '.') dot = i;
  }
  return dot;
}

bool ExtensionIs(const char* path, const char* wanted) {
  // Only the path's extension is folded to capitals, so `wanted` must be given in capitals:
  // "a.lzh" matches "LZH", but nothing would match "lzh".
  std::string p = path;
  size_t dot = LastNameDot(p);
  if (dot == std::string::npos) return false;
  std::string ext = p.substr(dot + 1);
  if (ext.size() != std::strlen(wanted)) return false;
  for (size_t i = 0; i < ext.size(); ++i) {
    char c = ext[i];
    if (c >= 'a' && c <= 'z') c -= 32;
    if (c != wanted[i]) return false;
  }
  return true;
}

// The member list of `names`.
std::string ListOf(const std::vector<std::string>& names) {
  std::string list;
  BuildNameList(names, list);
  return list;
}

// Whether the file at `path` is exactly the member `held`: its size, and its
// DOS date and time within the two seconds a DOS time can tell.
bool WrittenAs(const char* path, const HeldMember& held) {
  find_t found;
  // The attribute mask lets hidden, system and read-only files be found but leaves out _A_SUBDIR,
  // so a directory of the same name does not pass as the written member.
  if (_dos_findfirst(path, _A_HIDDEN | _A_SYSTEM | _A_RDONLY | _A_ARCH, &found) != 0) return false;
  _dos_findclose(&found);
  if (found.size != held.size) return false;
  // Date goes in the high 16 bits and time in the low 16, whose lowest five bits count seconds in
  // steps of two. Clearing these compares to the minute: 12:30:20 is 0x63CA and becomes 0x63C0,
  // equal to a listed 12:30:00, while 12:31:00 (0x63E0) stays different.
  uint32_t a = static_cast<uint32_t>(found.wr_date) << 16 | found.wr_time;
  uint32_t b = static_cast<uint32_t>(held.date) << 16 | held.time;
  // The ZIP listing gives minutes only.
  return a == b || (a & ~0x1Fu) == (b & ~0x1Fu);
}

// The archiver of the archive the window shows that is idle, new enough and
// accepts the archive (each refusal shown); null otherwise.
Archiver* WindowArchiver(ArchiveWindow& window) {
  const char* path = window.WindowPath();
  Archiver* archiver = ArchiverForName(path);
  if (!archiver) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kNotArchive, path);
    return nullptr;
  }
  if (!archiver->CheckIdle() || !archiver->CheckVersion()) return nullptr;
  if (!archiver->CheckArchive(path, 1)) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kNotArchive, path);
    return nullptr;
  }
  return archiver;
}

// The strings are copies, so they remain usable after the listing that holds the entries is read
// again.
std::vector<std::string> NamesOf(const std::vector<const FileEntry*>& entries) {
  std::vector<std::string> names;
  for (const FileEntry* entry : entries) names.emplace_back(entry->name);
  return names;
}

// After members were deleted: the archive read again, or left when it is gone.
void AfterMembersDeleted(ArchiveWindow& window) {
  // Deleting the last members can remove the archive file itself, so the disk decides whether
  // there is still something to read. The deletion's own result is not asked here.
  if (Exists(window.WindowPath())) {
    window.Reread();
    return;
  }
  Box("Information!", MB_OK | MB_ICONINFORMATION, kArchiveVanished, window.WindowPath());
  window.LeaveArchive();
}

}  // namespace

// The pointers lead into the nodes of the window's listing and should not be used after Reread or
// DeleteMembersNamed. Callers take names, sizes and attributes from them before that.
std::vector<const FileEntry*> CollectEntries(ArchiveWindow& window) {
  std::vector<const FileEntry*> entries;
  Listing& listing = window.WindowListing();
  for (EntryNode* node = listing.head(); node; node = node->next)
    if (node->entry.marked && !(node->entry.attributes & CLASS_PARENT)) entries.push_back(&node->entry);
  // The test is on what was collected, not on what is marked: if the parent entry is the only
  // marked one, the cursor entry is still used.
  if (entries.empty()) {
    const FileEntry* cursor = window.CursorEntry();
    if (cursor && !(cursor->attributes & CLASS_PARENT)) entries.push_back(cursor);
  }
  return entries;
}

int ConfirmPackedOverwrite(ArchiveQuestions& questions, int mode, const std::vector<std::string>& names,
                           const char* target, bool targetIsArchive, Archiver& archiver) {
  (void)mode;
  // This value is the answer whenever no question is asked, which is the case without conflicts
  // and for each archiver other than the LZH object.
  int chosen = ARC_MODE_IF_NEWER;
  std::string conflicts;
  std::map<std::string, HeldMember> held;
  // The target's members are read once into a map instead of being searched again for each name. A
  // target archive that does not exist yet leaves the map empty, so nothing conflicts.
  if (targetIsArchive && Exists(target)) {
    if (Archiver* targetArchiver = ArchiverForName(target)) held = MembersOf(*targetArchiver, target);
  }
  for (const std::string& name : names) {
    bool exists = false;
    if (targetIsArchive) {
      exists = held.count(MemberKey(name.c_str())) != 0;
    } else {
      char path[DOS_PATH_SIZE];
      // A name that has no place inside the target directory is not looked up on disk and is not
      // listed as a conflict.
      exists = MemberPathInside(path, target, name.c_str()) && Exists(path);
    }
    if (exists) AppendConflictName(conflicts, name.c_str());
  }
  if (!conflicts.empty() && &archiver == &LhaObject()) chosen = questions.PackedOverwrite(conflicts.c_str(), chosen);
  return chosen;
}

bool ExtractWhole(ArchiveQuestions& questions, const char* archive, const char* target) {
  Archiver* archiver = ArchiverForName(archive);
  if (!archiver || !archiver->CheckArchive(archive, 1)) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kWholeNotArchive, archive);
    return false;
  }
  if (!archiver->CheckIdle() || !archiver->CheckVersion()) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, "%s", kExtractDllUnfit);
    return false;
  }
  // Unpacked sizes are summed in 64 bits, since members of a few gigabytes together would wrap a
  // 32-bit sum and make a full drive look big enough.
  uint64_t total = 0;
  std::vector<std::string> names;
  if (archiver->OpenListing(archive)) {
    ArchiveMember m;
    for (bool more = archiver->FirstMember("*.*", m); more; more = archiver->NextMember(m)) {
      size_t length = std::strlen(m.path);
      // A directory member is recognised by its trailing separator. It is left out of both the sum
      // and the names, so an existing directory in the target raises no overwrite question.
      bool directory = length > 0 && (m.path[length - 1] == '/' || m.path[length - 1] == '\\');
      if (directory) continue;
      total += m.unpackedSize;
      names.emplace_back(m.path);
    }
    archiver->CloseListing();
  }
  double free = DriveFreeBytes(target);
  if (free < static_cast<double>(total)) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kWholeNoSpace, static_cast<unsigned long long>(total), free);
    return false;
  }
  int mode = ConfirmPackedOverwrite(questions, ARC_MODE_IF_NEWER, names, target, false, *archiver);
  if (mode == 0) return true;
  // No member list is set here, in contrast to ExtractMarkedMembers: the request stands for the
  // whole archive.
  ArchiveRequest request;
  request.archive = archive;
  request.target = target;
  request.mode = mode;
  archiver->Extract(request);
  return true;
}

bool ExtractArchives(ArchiveWindow& window, ArchiveQuestions& questions, const char* target) {
  bool result = true;
  std::vector<const FileEntry*> entries = CollectEntries(window);
  std::vector<std::string> paths, names;
  std::vector<bool> directories;
  // Three vectors run in parallel, entry i of each describing the same item. They are filled
  // before the first extraction, so the loop below does not go back to the listing.
  for (const FileEntry* entry : entries) {
    paths.push_back(Joined(window.WindowPath(), entry->name));
    names.emplace_back(entry->name);
    directories.push_back((entry->attributes & ATTR_DIRECTORY) != 0);
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    const char* path = paths[i].c_str();
    Archiver* archiver = ArchiverForName(path);
    // The archiver chosen by name comes first. If there is none, or it is busy or too old, the
    // entry goes on to the DIV test, then to ISH, and ends in the kCannotRestore box. A failed
    // entry clears `result` but does not stop the others.
    if (archiver && archiver->CheckIdle() && archiver->CheckVersion()) {
      if (!ExtractWhole(questions, path, target)) result = false;
      continue;
    }
    if (ExtensionIs(path, "DIV")) {
      // The pieces an information file lists, joined into the target.
      DialogOperationUi dialogs(nullptr);
      // The questions object may supply its own operation interface; a null pointer means the
      // dialogs made above are used.
      OperationUi* ui = questions.Operations();
      std::string directory = window.WindowPath();
      if (!JoinDivided(ui ? *ui : dialogs, directory.c_str(), names[i].c_str(), target)) result = false;
      continue;
    }
    IshArchiver& ish = IshObject();
    // ISH is recognised by asking its library about the file, not by an extension. `available` is
    // tested before any other call on the library, and directories are kept away from it.
    if (!directories[i] && ish.available && ish.CheckArchive(path, 1) && ish.CheckIdle() && ish.CheckVersion()) {
      ArchiveRequest request;
      request.archive = path;
      request.target = target;
      if (!ish.Extract(request)) result = false;
      continue;
    }
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kCannotRestore, path);
    result = false;
  }
  window.Reread();
  return result;
}

bool ExtractMarkedMembers(ArchiveWindow& window, ArchiveQuestions& questions, const char* target, bool move) {
  Archiver* archiver = WindowArchiver(window);
  if (!archiver) return false;
  std::vector<const FileEntry*> entries = CollectEntries(window);
  if (entries.empty()) return false;
  // The members chosen, their own sizes, in 64 bits.
  uint64_t wanted = 0;
  for (const FileEntry* entry : entries) wanted += entry->size;
  if (DriveFreeBytes(target) < static_cast<double>(wanted)) {
    MessageBox(nullptr, kNoSpace, "Error!!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::vector<std::string> names = NamesOf(entries);
  std::map<std::string, HeldMember> sizes;
  // Size, date and time are copied by name because WrittenAs needs them after the extraction, when
  // the files are compared with what the archive held.
  for (const FileEntry* entry : entries) sizes[entry->name] = {entry->size, entry->date, entry->time};
  int mode = ConfirmPackedOverwrite(questions, ARC_MODE_IF_NEWER, names, target, false, *archiver);
  // "Never overwrite" ends the command just as a cancel does, before anything is extracted or
  // deleted.
  if (mode == 0 || mode == ARC_MODE_NEVER) return false;
  std::string list = ListOf(names);
  ArchiveRequest request;
  request.archive = window.WindowPath();
  request.target = target;
  request.list = list.c_str();
  request.mode = mode;
  if (!archiver->Extract(request)) return false;
  if (move) {
    // Only what is in the target as the archive holds it leaves the archive.
    std::vector<std::string> written;
    // A successful extraction does not prove that each member was written. If the target already
    // holds a newer file of 11:00 and the member is of 10:00, ARC_MODE_IF_NEWER can leave the file
    // alone; WrittenAs then fails on the time and the member stays in the archive.
    for (const std::string& name : names) {
      char path[DOS_PATH_SIZE];
      if (MemberPathInside(path, target, name.c_str()) && WrittenAs(path, sizes[name])) written.push_back(name);
    }
    if (!written.empty()) DeleteMembersNamed(window, written);
  }
  return true;
}

bool DeleteMembersNamed(ArchiveWindow& window, const std::vector<std::string>& names) {
  // The archiver is checked again even when a caller has just used it. If it is refused now,
  // nothing is deleted and the window is not read again.
  Archiver* archiver = WindowArchiver(window);
  if (!archiver || names.empty()) return false;
  std::string list = ListOf(names);
  // The window is refreshed whether or not the deletion succeeded, so it shows what is on disk;
  // `done` keeps the result for the caller.
  bool done = archiver->DeleteMembers(window.WindowPath(), list.c_str());
  AfterMembersDeleted(window);
  return done;
}

bool DeleteMarkedMembers(ArchiveWindow& window) {
  std::vector<const FileEntry*> entries = CollectEntries(window);
  return DeleteMembersNamed(window, NamesOf(entries));
}

std::string LzhArchiveName(const char* archive) {
  std::string name = archive;
  // "a.lzh" is returned as typed, which lets CompressItems see that nothing was changed. "A.ZIP"
  // becomes "A.LZH", and "C:\X.Y\A" becomes "C:\X.Y\A.LZH".
  if (ExtensionIs(archive, "LZH")) return name;
  size_t dot = LastNameDot(name);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".LZH";
}

std::string PlainArchiveName(const char* path) {
  std::string name = path;
  // Unlike LzhArchiveName this replaces an extension that is already LZH too: "a.lzh" becomes
  // "a.LZH", which SelfExtractingToArchive then finds existing and refuses.
  size_t dot = LastNameDot(name);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".LZH";
}

std::string SelfExtractingName(const char* archive) {
  std::string name = archive;
  // Just the last extension goes: "A.B.LZH" becomes "A.B.exe".
  size_t dot = LastNameDot(name);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".exe";
}

bool CompressItems(ArchiveWindow& window, ArchiveQuestions& questions, const std::vector<std::string>& names,
                   const char* sourceDir, const char* archive, bool move, int kind, int method, int flags,
                   const char* extra) {
  (void)window;
  // Only LZH and ARJ are taken from `kind`; each other value leaves the choice to the archive's
  // name.
  Archiver* archiver = kind == ARCHIVE_LZH   ? ArchiverOfKind(ARCHIVE_LZH)
                       : kind == ARCHIVE_ARJ ? ArchiverOfKind(ARCHIVE_ARJ)
                                             : ArchiverForName(archive);
  if (!archiver) return false;
  // What the LZH library writes is LZH whatever the name says: the name says
  // so too, so the archive opens again.
  std::string target = archive;
  bool renamed = false;
  if (archiver == &LhaObject()) {
    target = LzhArchiveName(archive);
    renamed = target != archive;
  }
  // The length is tested after the name change, since ".LZH" can add four characters. A name of
  // exactly DOS_PATH_SIZE characters is refused as well, because the ending NUL would no longer
  // fit.
  if (target.size() >= DOS_PATH_SIZE) {
    Warn(kBadArchiveName);
    return false;
  }
  // Conflicts are looked up in `target`, the name that is really written, not in the name the
  // caller gave.
  int mode = ConfirmPackedOverwrite(questions, ARC_MODE_IF_NEWER, names, target.c_str(), true, *archiver);
  if (mode == 0) return false;
  std::string list = ListOf(names);
  ArchiveRequest request;
  request.archive = target.c_str();
  request.target = sourceDir;
  request.list = list.c_str();
  request.mode = mode;
  request.method = method;
  // A move is left to the archiver through ARC_FLAG_MOVE; no source file is deleted here.
  request.flags = flags | (move ? ARC_FLAG_MOVE : 0);
  request.extra = extra ? extra : "";
  bool done = archiver->Compress(request);
  if (done && renamed) Box("Information!", MB_OK | MB_ICONINFORMATION, kMadeAsLzh, target.c_str());
  return done;
}

bool CompressMarked(ArchiveWindow& window, ArchiveQuestions& questions, const char* archive, bool move, int kind,
                    int method, int flags, const char* extra) {
  HWND owner = window.Owner();
  // While the mouse is captured Windows sends no WM_SETCURSOR, so the wait cursor set next stays.
  // There is no early return below, so the capture and the old cursor are given back on every
  // path, after the listing has been read again.
  if (owner) SetCapture(owner);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  std::vector<const FileEntry*> entries = CollectEntries(window);
  bool done = false;
  if (!entries.empty()) {
    std::string source = window.WindowPath();
    done = CompressItems(window, questions, NamesOf(entries), source.c_str(), archive, move, kind, method, flags,
                         extra);
  }
  window.Reread();
  SetCursor(previous);
  if (owner) ReleaseCapture();
  return done;
}

bool CopyMembersToArchive(ArchiveWindow& window, ArchiveQuestions& questions, const char* target, bool move,
                          int kind, int method, int flags, const char* extra) {
  // Kind 0, or a kind for which no archiver is found, falls back to the target's name.
  Archiver* targetArchiver = kind ? ArchiverOfKind(kind) : nullptr;
  if (!targetArchiver) targetArchiver = ArchiverForName(target);
  Archiver* source = ArchiverForName(window.WindowPath());
  if (!targetArchiver || !source) return false;
  if (!targetArchiver->CheckIdle() || !targetArchiver->CheckVersion() || !source->CheckIdle() ||
      !source->CheckVersion())
    return false;
  // Only an existing target has to be accepted by its archiver; a new one is made by Compress.
  if (Exists(target) && !targetArchiver->CheckArchive(target, 1)) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kNotArchive, target);
    return false;
  }
  char dir[DOS_PATH_SIZE];
  // Once this directory exists the function no longer returns early, so that DeleteTree at the end
  // removes it after success, failure or cancel alike.
  if (!MakeExtractionDir(dir)) {
    Warn(kBadTempDir);
    return false;
  }
  std::vector<const FileEntry*> entries = CollectEntries(window);
  std::vector<std::string> names = NamesOf(entries);
  bool done = false;
  int mode = ConfirmPackedOverwrite(questions, ARC_MODE_IF_NEWER, names, target, true, *targetArchiver);
  if (mode != 0 && mode != ARC_MODE_NEVER && !names.empty()) {
    std::string list = ListOf(names);
    ArchiveRequest out;
    out.archive = window.WindowPath();
    out.target = dir;
    out.list = list.c_str();
    // The extraction directory is fresh, so the user's answer does not matter here; it goes into
    // the second request, where the target archive may hold older members.
    out.mode = ARC_MODE_IF_NEWER;
    if (source->Extract(out)) {
      ArchiveRequest in;
      in.archive = target;
      in.target = dir;
      in.list = list.c_str();
      in.mode = mode;
      in.method = method;
      in.flags = flags | (move ? ARC_FLAG_MOVE : 0);
      in.extra = extra ? extra : "";
      done = targetArchiver->Compress(in);
      if (done && move) {
        // Only members the target now holds as the source held them go.
        std::map<std::string, HeldMember> held = MembersOf(*targetArchiver, target);
        std::vector<std::string> written;
        for (const FileEntry* entry : entries) {
          auto it = held.find(MemberKey(entry->name));
          if (it != held.end() && it->second.size == entry->size) written.emplace_back(entry->name);
        }
        if (!written.empty()) DeleteMembersNamed(window, written);
      }
    }
  }
  QuietOperationUi quiet;
  DeleteTree(quiet, dir, true);
  if (move) window.Reread();
  return done;
}

bool MakeSelfExtracting(ArchiveWindow& window, ArchiveQuestions& questions) {
  bool result = true;
  std::vector<const FileEntry*> entries = CollectEntries(window);
  std::vector<std::string> paths;
  for (const FileEntry* entry : entries) paths.push_back(Joined(window.WindowPath(), entry->name));
  for (const std::string& path : paths) {
    if (!ChangeDirectory(window.WindowPath(), true)) {
      Warn(kBadDirectory);
      result = false;
      break;
    }
    LhaArchiver& lha = LhaObject();
    // A busy or outdated library would refuse the remaining files too, so the loop ends. A file
    // that is no LZH archive or whose exe exists is merely skipped.
    if (!lha.CheckIdle() || !lha.CheckVersion()) {
      result = false;
      break;
    }
    if (!lha.CheckArchive(path.c_str(), 1)) {
      Box("Error!", MB_OK | MB_ICONEXCLAMATION, kNotLzhArchive, path.c_str());
      result = false;
      continue;
    }
    std::string exe = SelfExtractingName(path.c_str());
    // An existing exe is refused before the type is asked, so no answer is requested for a file
    // that will not be made.
    if (Exists(exe.c_str())) {
      Box("Error!", MB_OK | MB_ICONEXCLAMATION, kFileExists, exe.c_str());
      result = false;
      continue;
    }
    int type = questions.SelfExtractingType(path.c_str());
    // Type 0 leaves out this one archive and is not counted as a failure.
    if (type == 0) continue;
    if (!lha.MakeSelfExtracting(path.c_str(), type)) result = false;
  }
  window.Reread();
  return result;
}

bool SelfExtractingToArchive(ArchiveWindow& window) {
  const FileEntry* entry = window.CursorEntry();
  if (!entry || (entry->attributes & CLASS_PARENT)) return false;
  std::string path = Joined(window.WindowPath(), entry->name);
  if (!ChangeDirectory(window.WindowPath(), true)) {
    Warn(kBadDirectory);
    return false;
  }
  LhaArchiver& lha = LhaObject();
  if (!lha.CheckIdle() || !lha.CheckVersion()) return false;
  // The plain name is worked out first because an existing file of that name blocks the
  // conversion. Both refusals and the conversion itself end in the same Reread.
  std::string plain = PlainArchiveName(path.c_str());
  bool done = false;
  if (!lha.CheckArchive(path.c_str(), 1)) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kNotPlainConvertible, path.c_str());
  } else if (Exists(plain.c_str())) {
    Box("Error!", MB_OK | MB_ICONEXCLAMATION, kArchiveExists, plain.c_str());
  } else {
    done = lha.MakePlain(path.c_str(), plain.c_str());
  }
  window.Reread();
  return done;
}

bool IshEncodeMarked(ArchiveWindow& window, const char* target) {
  // A drive root such as "A:\" is accepted by its form, three characters with a colon second,
  // without asking for its attributes. The length is tested before target[1] is read.
  if (!IsDirectory(target) && !(std::strlen(target) == 3 && target[1] == ':')) {
    Warn(kNoTargetDir);
    return false;
  }
  bool result = true;
  std::vector<const FileEntry*> entries = CollectEntries(window);
  std::vector<std::string> paths;
  for (const FileEntry* entry : entries)
    if (!(entry->attributes & ATTR_DIRECTORY)) paths.push_back(Joined(window.WindowPath(), entry->name));
  IshArchiver& ish = IshObject();
  for (const std::string& path : paths) {
    if (!ish.CheckIdle() || !ish.CheckVersion()) {
      result = false;
      break;
    }
    // In an ISH request `archive` names the file to encode and `target` the directory for the
    // text, whereas CompressItems puts the archive being written in `archive`.
    ArchiveRequest request;
    request.archive = path.c_str();
    request.target = target;
    if (!ish.Compress(request)) result = false;
  }
  window.Reread();
  return result;
}

bool IshDecodeMarked(ArchiveWindow& window, const char* target) {
  bool result = true;
  std::vector<const FileEntry*> entries = CollectEntries(window);
  std::vector<std::pair<std::string, bool>> paths;
  for (const FileEntry* entry : entries)
    paths.emplace_back(Joined(window.WindowPath(), entry->name), (entry->attributes & ATTR_DIRECTORY) != 0);
  IshArchiver& ish = IshObject();
  for (const auto& [path, directory] : paths) {
    // A directory counts as a failure here, while IshEncodeMarked leaves directories out silently.
    // The loop goes on to the next entry in either case.
    if (directory || !ish.CheckIdle() || !ish.CheckVersion()) {
      result = false;
      continue;
    }
    if (!ish.CheckArchive(path.c_str(), 1)) {
      Box("Error!", MB_OK | MB_ICONEXCLAMATION, kNotIshFileShort, path.c_str());
      result = false;
      continue;
    }
    ArchiveRequest request;
    request.archive = path.c_str();
    request.target = target;
    if (!ish.Extract(request)) result = false;
  }
  window.Reread();
  return result;
}

std::string ArchiverOutputText(const char* output, size_t size) {
  std::string text;
  for (size_t i = 0; i < size && output[i]; ++i) {
    // The test looks at the input, not at the text built so far: "a\nb" becomes "a\r\nb", and
    // "a\r\nb" stays as it is. For a line feed at the very start there is no byte before it to
    // read.
    if (output[i] == '\n' && (i == 0 || output[i - 1] != '\r')) text += '\r';
    text += output[i];
  }
  return text;
}

bool RunArchiverCommand(ArchiveWindow& window, ArchiveQuestions& questions) {
  int kind = ARCHIVE_LZH;
  std::string command;
  if (!questions.ArchiverCommand(kind, command)) return false;
  // In an archive listing the command runs in the folder holding it.
  char folder[DOS_PATH_SIZE];
  std::strncpy(folder, window.WindowPath(), sizeof folder - 1);
  // strncpy writes no NUL when the path fills the buffer, so the last byte is set by hand.
  folder[sizeof folder - 1] = '\0';
  if (window.WindowListing().mode != LISTING_DIRECTORY) ParentOf(folder, window.WindowPath());
  if (!ChangeDirectory(folder, true)) {
    Warn(kBadCurrentDir);
    return false;
  }
  Archiver* archiver = nullptr;
  switch (kind) {
    case ARCHIVE_LZH: archiver = &LhaObject(); break;
    case ARCHIVE_ZIP: archiver = &ZipObject(); break;
    case ARCHIVE_ARJ: archiver = &ArjObject(); break;
    case ARCHIVE_ISH: archiver = &IshObject(); break;
    default: break;
  }
  if (!archiver) {
    Warn(kBadDll);
    return false;
  }
  std::vector<char> output(kArchiverOutputSize, '\0');
  // "Ran" means that the library was there to be called. A command it rejects still returns true,
  // and without the library the user is shown an empty text.
  bool ran = archiver->available;
  // What the library says, also about a command it refused, is the answer.
  if (ran) archiver->Run(command.c_str(), output.data(), static_cast<DWORD>(output.size()));
  // The last byte is forced to NUL, so at most 20479 bytes of output are shown even if the library
  // fills the whole buffer.
  output.back() = '\0';
  std::string text = ArchiverOutputText(output.data(), output.size());
  questions.ShowOutput(text.c_str());
  window.Reread();
  return ran;
}
