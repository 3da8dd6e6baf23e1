// DOS paths to host paths: drive, current directory, "." and "..", each
// component by its exact spelling, else ignoring ASCII case, else by alias.
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cerrno>

namespace dos {
namespace {

constexpr size_t kMaxPath = 303;
constexpr size_t kMaxName = 261;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Join(const std::string& dir, const std::string& name) {
  std::string joined;
  joined.reserve(dir.size() + 1 + name.size());
  if (dir != "/") joined = dir;
  joined.push_back('/');
  joined += name;
  return joined;
}

// One step of a path after "." and ".." are applied: a host name already known
// (from the current directory) or a name as typed.
struct Step {
  std::string text;
  bool typed;
};

void SplitHost(const std::string& rel, std::vector<Step>& steps) {
  size_t i = 0;
  while (i < rel.size()) {
    size_t end = rel.find('/', i);
    if (end == std::string::npos) end = rel.size();
    if (end > i) steps.push_back({rel.substr(i, end - i), false});
    i = end + 1;
  }
}

bool IsFolder(const std::string& host, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return true;
  // Typed paths may pass through a linked folder; the host follows the link.
  struct stat target;
  return S_ISLNK(info.st_mode) && stat(host.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

// The folders most recently reached by exact names: the walk to a folder
// whose every component matched its host name exactly gives the same host
// folder as long as that host path still names the same folder, so the walk
// is skipped then. A watched path (path_watch.cpp) is known to be unchanged
// without looking at it; any other is checked by device and inode. Each
// thread keeps its own few.
struct FolderMemo {
  std::string key;     // the mapped folder and the steps, NUL-separated
  std::string host;    // the host folder they reached
  struct stat info {};  // its stat when remembered
  uint64_t watch = 0;  // its WatchPath token, or 0
  std::shared_ptr<FolderHandle> folder;  // the folder, open
  void Forget() {
    key.clear();
    UnwatchPath(watch);
    watch = 0;
    folder.reset();
  }
  ~FolderMemo() { UnwatchPath(watch); }
};
constexpr size_t kMemos = 16;
thread_local FolderMemo tMemos[kMemos];
thread_local size_t tNextMemo = 0;

std::string MemoKey(const std::string& folder, const std::vector<Step>& steps, size_t count) {
  size_t size = folder.size();
  for (size_t i = 0; i < count; ++i) size += 2 + steps[i].text.size();
  std::string key;
  key.reserve(size);
  key = folder;
  for (size_t i = 0; i < count; ++i) {
    key.push_back('\0');
    key.push_back(steps[i].typed ? 't' : 'h');
    key += steps[i].text;
  }
  return key;
}

// The host folder remembered for `key`, when it still is that folder, with
// a stat of it (`fresh` when just taken, else the one of when it was
// remembered).
bool RecallFolder(const std::string& key, std::string& host, struct stat& info, bool& fresh,
                  std::shared_ptr<FolderHandle>& folder) {
  for (FolderMemo& memo : tMemos) {
    if (memo.key.empty() || memo.key != key) continue;
    if (memo.watch) {
      if (PathUnchanged(memo.watch)) {
        host = memo.host;
        info = memo.info;
        fresh = false;
        folder = memo.folder;
        return true;
      }
    } else if (stat(memo.host.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == memo.info.st_dev &&
               info.st_ino == memo.info.st_ino) {
      host = memo.host;
      fresh = true;
      folder = memo.folder;
      return true;
    }
    memo.Forget();
    return false;
  }
  return false;
}

// An open descriptor keeps its file system from being unmounted: a folder
// is held open only on a fixed drive's own file system, never on a medium
// (anything under the mount roots, or mounted below the drive's folder),
// so a stick or a disc listed once can still be taken out.
bool MayHoldOpen(const Drive& drive, const std::string& host, const struct stat& info) {
  if (drive.kind != DriveKind::Fixed || UnderMountRoot(host)) return false;
  struct stat root;
  return stat(drive.folder.c_str(), &root) == 0 && root.st_dev == info.st_dev;
}

std::shared_ptr<FolderHandle> RememberFolder(const std::string& key, const std::string& host, const Drive& drive) {
  FolderMemo& memo = tMemos[tNextMemo];
  memo.Forget();
  // Watched first, so a change after the stat below is heard of.
  uint64_t watch = WatchPath(host);
  int fd = open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
    if (fd >= 0) close(fd);
    UnwatchPath(watch);
    return nullptr;
  }
  if (!MayHoldOpen(drive, host, info)) {
    close(fd);
    fd = -1;
  }
  tNextMemo = (tNextMemo + 1) % kMemos;
  memo.key = key;
  memo.host = host;
  memo.info = info;
  memo.watch = watch;
  memo.folder = fd >= 0 ? std::make_shared<FolderHandle>(fd) : nullptr;
  return memo.folder;
}

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd >= 0) close(fd);
}

unsigned ParseDosPath(const char* path, DosPath& out) {
  out = DosPath{};
  if (!path || !*path) return ERROR_PATH_NOT_FOUND;
  size_t length = std::strlen(path);
  if (length > kMaxPath) return ERROR_FILENAME_EXCED_RANGE;
  size_t i = 0;
  char c = path[0];
  if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':') {
    out.drive = (c & ~0x20) - 'A';
    i = 2;
  }
  out.absolute = IsSeparator(path[i]);
  out.parts.reserve(8);
  size_t start = i;
  bool lastWasSeparator = false;
  while (true) {
    bool end = path[i] == 0;
    if (end || IsSeparator(path[i])) {
      if (i > start) {
        if (i - start > kMaxName) return ERROR_FILENAME_EXCED_RANGE;
        out.parts.emplace_back(path + start, i - start);
      }
      if (end) break;
      lastWasSeparator = true;
      ++i;
      start = i;
      continue;
    }
    lastWasSeparator = false;
    i = Cp932Next(path, i);
  }
  out.trailingSeparator = lastWasSeparator && !out.parts.empty();
  return 0;
}

unsigned FindInFolder(const std::string& dir, std::string_view typed, std::string& hostName,
                      struct stat* info, const struct stat* dirInfo, bool fresh, int dirFd) {
  std::string utf8;
  struct stat st;
  auto lstatIn = [&](const std::string& name) {
    return dirFd >= 0 ? fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) : lstat(Join(dir, name).c_str(), &st);
  };
  if (Cp932ToUtf8(typed, utf8) == TextConversion::Exact) {
    if (lstatIn(utf8) == 0) {
      hostName = utf8;
      if (info) *info = st;
      return 0;
    }
    if (errno == ENOTDIR) return ERROR_PATH_NOT_FOUND;
    if (errno == ENAMETOOLONG) return ERROR_FILENAME_EXCED_RANGE;
  }
  // A shown name's key is its host name with ASCII case folded; the other
  // names never take a shown name's key, so they are only worked out (for the
  // whole folder) when no shown name matched and the typed name can be one:
  // an alias holds "~", a name with a variant character a double-byte one.
  std::string key = NameKey(typed);
  std::string found;
  unsigned error = WithFolderListing(dir, [&](const FolderListing& listing) {
    std::string shown;
    const std::string* best = nullptr;
    auto range = listing.folded.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if ((!best || it->second < *best) && ShownName(it->second, shown)) best = &it->second;
    if (best) {
      found = *best;
    } else if (typed.find('~') != std::string_view::npos) {
      std::vector<FolderEntry> named = listing.Entries();
      AssignDosNames(named);
      const FolderEntry* alias = nullptr;
      for (const FolderEntry& e : named)
        if (!e.shownAsIs && (!alias || e.host < alias->host) && EntryKey(e) == key) alias = &e;
      if (alias) found = alias->host;
    } else if (std::any_of(typed.begin(), typed.end(), [](char c) { return (c & 0x80) != 0; })) {
      // No name has the typed form exactly, so a variant with that form is
      // shown with it when it is the only one.
      unsigned variants = 0;
      for (const auto& entry : listing.folded)
        if (VariantName(entry.second, shown) && NameKey(shown) == key && variants++ == 0) found = entry.second;
      if (variants > 1) found.clear();
    }
  }, dirInfo, fresh);
  if (error) return error;
  if (found.empty() || lstatIn(found) != 0) return ERROR_FILE_NOT_FOUND;
  hostName = found;
  if (info) *info = st;
  return 0;
}

unsigned Resolve(const char* dosPath, Need need, HostTarget& out) {
  out = HostTarget{};
  DosPath path;
  if (unsigned error = ParseDosPath(dosPath, path)) return error;
  int drive = path.drive >= 0 ? path.drive : CurrentDrive();
  const Drive* mapped = DriveAt(drive);
  if (!mapped) return ERROR_INVALID_DRIVE;

  // "." and ".." are applied to the text first, as MS-DOS does; ".." never
  // climbs above the root.
  std::vector<Step> steps;
  steps.reserve(path.parts.size() + 8);
  if (!path.absolute) SplitHost(CurrentHostDir(drive), steps);
  for (std::string& part : path.parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!steps.empty()) steps.pop_back();
      continue;
    }
    steps.push_back({std::move(part), true});
  }

  out.drive = drive;
  std::string dir = mapped->folder;
  if (steps.empty()) {
    if (unsigned error = CheckDriveReady(drive)) return error;
    out.host = dir;
    out.root = true;
    out.exists = stat(dir.c_str(), &out.info) == 0;
    return 0;
  }
  // The folder that holds the last step, remembered from an earlier walk.
  size_t first = 0;
  std::string memoKey;
  struct stat dirInfo {};  // a stat of `dir`, when dirKnown (just taken when dirFresh)
  bool dirKnown = false, dirFresh = true;
  std::shared_ptr<FolderHandle> folder;  // `dir` open, when it is a remembered folder
  if (steps.size() >= 2) {
    memoKey = MemoKey(mapped->folder, steps, steps.size() - 1);
    std::string remembered;
    if (RecallFolder(memoKey, remembered, dirInfo, dirFresh, folder)) {
      dirKnown = true;
      // The folder is there, so its drive is ready.
      dir = remembered;
      first = steps.size() - 1;
    }
  }
  if (first == 0)
    if (unsigned error = CheckDriveReady(drive)) return error;
  bool exactWalk = true;  // every folder so far matched its host name exactly
  for (size_t i = first; i < steps.size(); ++i) {
    bool last = i + 1 == steps.size();
    if (last && first == 0 && exactWalk && !memoKey.empty()) folder = RememberFolder(memoKey, dir, *mapped);
    if (last && need == Need::FolderOnly) {
      std::string utf8;
      if (!steps[i].typed || Cp932ToUtf8(steps[i].text, utf8) != TextConversion::Exact) utf8 = steps[i].text;
      out.host = Join(dir, utf8);
      out.exists = false;
      out.folder = folder;
      out.leaf = utf8;
      return 0;
    }
    int dirFd = last && folder ? folder->fd : -1;
    std::string name;
    struct stat info {};
    unsigned error = 0;
    if (steps[i].typed) {
      error = FindInFolder(dir, steps[i].text, name, &info, dirKnown ? &dirInfo : nullptr, dirFresh, dirFd);
      if (!last && !error) {
        std::string utf8;
        if (Cp932ToUtf8(steps[i].text, utf8) != TextConversion::Exact || utf8 != name) exactWalk = false;
      }
    } else {
      name = steps[i].text;
      int found = dirFd >= 0 ? fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW)
                             : lstat(Join(dir, name).c_str(), &info);
      if (found != 0) error = ErrorFromErrno(errno, !last);
    }
    std::string host = Join(dir, name);
    if (error == ERROR_FILE_NOT_FOUND) {
      if (!last) return ERROR_PATH_NOT_FOUND;
      if (need == Need::Existing) return ERROR_FILE_NOT_FOUND;
      std::string utf8;
      // A name that has no exact host form is never written under a substitute.
      if (!steps[i].typed || Cp932ToUtf8(steps[i].text, utf8) != TextConversion::Exact)
        return ERROR_PATH_NOT_FOUND;
      out.host = Join(dir, utf8);
      out.exists = false;
      out.folder = folder;
      out.leaf = utf8;
      return 0;
    }
    if (error) return error;
    if (!last) {
      if (!IsFolder(host, info)) return ERROR_PATH_NOT_FOUND;
      dir = host;
      // A folder reached through a link has only the link's lstat.
      dirKnown = S_ISDIR(info.st_mode);
      dirFresh = true;
      if (dirKnown) dirInfo = info;
      continue;
    }
    if (path.trailingSeparator && !IsFolder(host, info)) return ERROR_PATH_NOT_FOUND;
    out.host = host;
    out.exists = true;
    out.info = info;
    out.folder = folder;
    out.leaf = name;
  }
  return 0;
}

}  // namespace dos

unsigned HostPathFromDos(const char* dosPath, std::string& hostPath) {
  dos::HostTarget target;
  unsigned error = dos::Resolve(dosPath, dos::Need::ParentOnly, target);
  if (error == 0) hostPath = target.host;
  return error;
}

namespace {

bool DosPathOfHostPath(const std::string& hostPath, std::string& dosPath) {
  std::string rest;
  int drive = dos::DriveOfHostPath(hostPath, rest);
  if (drive < 0) return false;
  std::string dir = dos::DriveAt(drive)->folder;
  dosPath = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  size_t i = 0;
  bool first = true;
  while (i < rest.size()) {
    size_t end = rest.find('/', i);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(i, end - i);
    i = end + 1;
    if (name == "..") return false;
    if (!first) dosPath += '\\';
    first = false;
    dosPath += dos::DosNameIn(dir, name);
    dir = dir == "/" ? "/" + name : dir + "/" + name;
  }
  return true;
}

}  // namespace

BOOL HostPathToDos(const std::string& hostPath, char* dosPath, size_t size) {
  std::string result;
  if (!DosPathOfHostPath(hostPath, result)) {
    char* real = realpath(hostPath.c_str(), nullptr);
    if (!real) return FALSE;
    std::string canonical = real;
    free(real);
    if (!DosPathOfHostPath(canonical, result)) return FALSE;
  }
  if (result.size() > 303 || result.size() >= size || !dosPath) return FALSE;
  std::memcpy(dosPath, result.c_str(), result.size() + 1);
  return TRUE;
}

unsigned _dos_fromhost(const char* hostPath, char* dosPath, size_t size) {
  if (!hostPath || !*hostPath || !dosPath || size == 0) return ERROR_INVALID_PARAMETER;
  struct stat info;
  if (stat(hostPath, &info) != 0) return ERROR_FILE_NOT_FOUND;
  // An absolute path as given is looked up first (a drive may map a linked
  // folder); else, and for relative paths, its canonical form.
  std::string given = hostPath;
  while (given.size() > 1 && given.back() == '/') given.pop_back();
  bool plain = given[0] == '/' && given.find("//") == std::string::npos &&
               given.find("/./") == std::string::npos && given.find("/../") == std::string::npos &&
               given.compare(given.size() - std::min<size_t>(2, given.size()), 2, "/.") != 0 &&
               given.compare(given.size() - std::min<size_t>(3, given.size()), 3, "/..") != 0;
  std::string result;
  if (!plain || !DosPathOfHostPath(given, result)) {
    char* real = realpath(hostPath, nullptr);
    if (!real) return ERROR_FILE_NOT_FOUND;
    std::string canonical = real;
    free(real);
    if (!DosPathOfHostPath(canonical, result)) return ERROR_INVALID_DRIVE;
  }
  if (result.size() > 303 || result.size() >= size) return ERROR_FILENAME_EXCED_RANGE;
  std::memcpy(dosPath, result.c_str(), result.size() + 1);
  return 0;
}
