// Find first / find next: DOS names matched against a pattern, inclusive
// attribute masks, "." and ".." in subdirectories, the volume label, and the
// metadata of large folders fetched on a few worker threads. Entries the
// folder's listing rules out by their type or name are never looked at.
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <unordered_set>

// An open enumeration: every result, fetched by _dos_findfirst, and the
// position of the next one.
struct DosFind {
  struct Result {
    std::string name;
    BYTE attrib;
    WORD date;
    WORD time;
    uint64_t size;
  };
  std::vector<Result> results;
  size_t next = 0;
};

namespace dos {
namespace {

constexpr unsigned kMatchBits = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;
constexpr size_t kThreadedFolder = 256;  // entries above which workers fetch metadata
constexpr size_t kChunk = 128;           // entries a worker takes at a time

std::unordered_set<DosFind*> g_open;

// What find needs of one entry, fetched by the workers.
struct Metadata {
  bool present = false;  // still there when looked at
  BYTE attrib = 0;
  WORD date = 0;
  WORD time = 0;
  uint64_t size = 0;
};

// Converts host times to DOS form, reusing the last answer: the entries of one
// folder often share their modification second.
struct DateCache {
  time_t last = -1;
  WORD date = 0, time = 0;
  void Convert(time_t when, WORD* d, WORD* t) {
    if (when != last) {
      DosDateTime(when, &date, &time);
      last = when;
    }
    *d = date;
    *t = time;
  }
};

// Fetches the metadata of `name` in the folder open as `dirFd` (host path
// `dirPath`, which ends in "/"). `path` is the worker's scratch buffer.
void FetchOne(int dirFd, const std::string& dirPath, const std::string& name, std::string& path,
              std::atomic<bool>& noXattr, DateCache& dates, Metadata& out) {
  struct stat info;
  if (fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  out.present = true;
  bool dot = name[0] == '.';
  bool follow = false;
  if (S_ISLNK(info.st_mode)) {
    struct stat target;
    if (fstatat(dirFd, name.c_str(), &target, 0) == 0) {
      info = target;
      follow = true;
    }
  }
  unsigned stored = 0;
  if ((S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) && !noXattr.load(std::memory_order_relaxed)) {
    bool unsupported = false;
    stored = StoredAttributesAt(dirFd, dirPath, name, follow, &unsupported, path);
    if (unsupported) noXattr.store(true, std::memory_order_relaxed);
  }
  out.attrib = static_cast<BYTE>(AttributeByte(info.st_mode, stored, dot, follow || S_ISLNK(info.st_mode)));
  out.size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
  dates.Convert(info.st_mtime, &out.date, &out.time);
}

// Fetches the metadata of the entries `wanted` indexes; on worker threads when
// there are many, all joined before returning.
void FetchAll(int dirFd, const std::string& dirPath, const std::vector<FolderEntry>& entries,
              const std::vector<size_t>& wanted, bool noStored, std::vector<Metadata>& out) {
  out.assign(wanted.size(), Metadata{});
  std::atomic<bool> noXattr{noStored};
  std::atomic<size_t> cursor{0};
  auto work = [&] {
    std::string path;
    DateCache dates;
    while (true) {
      size_t begin = cursor.fetch_add(kChunk);
      if (begin >= wanted.size()) break;
      size_t end = std::min(begin + kChunk, wanted.size());
      for (size_t i = begin; i < end; ++i)
        FetchOne(dirFd, dirPath, entries[wanted[i]].host, path, noXattr, dates, out[i]);
    }
  };
  std::vector<std::thread> workers;
  if (wanted.size() > kThreadedFolder) {
    // The processors this process may run on, not all the machine has: more
    // workers than that only take turns.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    unsigned cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                           : std::thread::hardware_concurrency();
    unsigned count = std::min(cores > 1 ? cores - 1 : 0u, 7u);
    try {
      for (unsigned i = 0; i < count; ++i) workers.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads: the calling thread does the rest alone.
    }
  }
  work();
  for (std::thread& worker : workers) worker.join();
}

// "." and ".." match patterns made only of wildcards and dots, as their blank
// name and extension did under MS-DOS.
bool DotsMatch(std::string_view pattern) {
  return pattern.find_first_not_of("*?.") == std::string_view::npos;
}

DosFind::Result FolderResult(const std::string& name, const std::string& host) {
  DosFind::Result r{name, _A_SUBDIR, 0, 0, 0};
  struct stat info;
  if (stat(host.c_str(), &info) == 0) DosDateTime(info.st_mtime, &r.date, &r.time);
  return r;
}

DosFind::Result FolderResult(const std::string& name, const struct stat& info) {
  DosFind::Result r{name, _A_SUBDIR, 0, 0, 0};
  DosDateTime(info.st_mtime, &r.date, &r.time);
  return r;
}

std::string ParentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == 0 ? "/" : host.substr(0, slash);
}

// The options of a find besides its attribute mask.
struct FindOptions {
  unsigned flags = 0;  // _FIND_NODOTS, _FIND_DIRSONLY, _FIND_NOSTORED
  FindNameTest want = nullptr;
  void* context = nullptr;
  bool Refuses(const std::string& dosName) const { return want && !want(dosName.c_str(), context); }
};

// The result of one named entry (a pattern without wildcards).
unsigned LookUp(const HostTarget& dir, const std::string& typed, unsigned mask, const FindOptions& options,
                std::vector<DosFind::Result>& out) {
  if (typed == "." || typed == "..") {
    if (dir.root || !(mask & _A_SUBDIR) || (options.flags & _FIND_NODOTS)) return ERROR_FILE_NOT_FOUND;
    out.push_back(FolderResult(typed, typed == "." ? dir.host : ParentOf(dir.host)));
    return 0;
  }
  std::string hostName;
  struct stat info;
  if (unsigned error = FindInFolder(dir.host, typed, hostName, &info)) return error;
  std::string host = dir.host == "/" ? "/" + hostName : dir.host + "/" + hostName;
  const bool link = S_ISLNK(info.st_mode);
  unsigned attrib = 0;
  if (!(options.flags & _FIND_NOSTORED)) attrib = AttributesOf(host, info);
  struct stat target;
  if (link && stat(host.c_str(), &target) == 0) info = target;
  if (options.flags & _FIND_NOSTORED) attrib = AttributeByte(info.st_mode, 0, hostName[0] == '.', link);
  DosFind::Result r{DosNameIn(dir.host, hostName), static_cast<BYTE>(attrib), 0, 0, 0};
  if (S_ISREG(info.st_mode)) r.size = static_cast<uint64_t>(info.st_size);
  DosDateTime(info.st_mtime, &r.date, &r.time);
  if (r.attrib & kMatchBits & ~mask) return ERROR_FILE_NOT_FOUND;
  if (!(r.attrib & _A_SUBDIR) && ((options.flags & _FIND_DIRSONLY) || options.Refuses(r.name)))
    return ERROR_FILE_NOT_FOUND;
  out.push_back(std::move(r));
  return 0;
}

// Closes a descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// `dirInfo` is a stat of the folder.
// Whether the folder's listing says the entry cannot be a folder.
bool ListedAsNonFolder(unsigned char type) { return type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN; }

unsigned Enumerate(const HostTarget& dir, const struct stat& dirInfo, const std::string& pattern, unsigned mask,
                   const FindOptions& options, std::vector<DosFind::Result>& out) {
  Descriptor folder{dir.folder && !dir.root
                        ? openat(dir.folder->fd, dir.leaf.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                        : open(dir.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd < 0) return ErrorFromErrno(errno, true);
  int dirFd = folder.fd;
  if (!dir.root && (mask & _A_SUBDIR) && !(options.flags & _FIND_NODOTS) && DotsMatch(pattern)) {
    out.push_back(FolderResult(".", dirInfo));
    // The parent of a folder reached by its own name is the one ".." leads
    // to; a linked folder's parent is the one its path names.
    struct stat parent;
    if (!S_ISLNK(dir.info.st_mode) && fstatat(dirFd, "..", &parent, 0) == 0)
      out.push_back(FolderResult("..", parent));
    else
      out.push_back(FolderResult("..", ParentOf(dir.host)));
  }
  std::vector<FolderEntry> entries;
  if (unsigned error = ReadFolderAt(dirFd, entries)) return error;
  const bool foldersOnly = (options.flags & _FIND_DIRSONLY) != 0;
  if (foldersOnly) {
    // Every name takes part in the aliases; only the folders are looked at.
    std::vector<FolderEntry> all;
    all.swap(entries);
    AssignDosNames(all);
    for (FolderEntry& e : all)
      if (!ListedAsNonFolder(e.type)) entries.push_back(std::move(e));
  } else {
    AssignDosNames(entries);
  }
  std::vector<size_t> wanted;
  wanted.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const FolderEntry& e = entries[i];
    if (!WildcardMatch(pattern, e.dos)) continue;
    if (e.type == DT_REG && options.Refuses(e.dos)) continue;
    wanted.push_back(i);
  }
  if (wanted.empty()) return 0;

  std::vector<Metadata> metadata;
  std::string dirPath = dir.host == "/" ? "/" : dir.host + "/";
  FetchAll(dirFd, dirPath, entries, wanted, (options.flags & _FIND_NOSTORED) != 0, metadata);

  out.reserve(out.size() + wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    const Metadata& m = metadata[i];
    if (!m.present || (m.attrib & kMatchBits & ~mask)) continue;
    FolderEntry& e = entries[wanted[i]];
    if (!(m.attrib & _A_SUBDIR) && (foldersOnly || (e.type != DT_REG && options.Refuses(e.dos)))) continue;
    out.push_back({std::move(e.dos), m.attrib, m.date, m.time, m.size});
  }
  return 0;
}

// The folder part of a find pattern (up to and including its last separator,
// or the drive), and the last component.
void SplitPattern(const char* pattern, std::string& folder, std::string& last) {
  size_t cut = 0;
  if (pattern[0] && pattern[1] == ':') cut = 2;
  for (size_t i = cut; pattern[i];) {
    size_t next = Cp932Next(pattern, i);
    if (next == i + 1 && (pattern[i] == '\\' || pattern[i] == '/')) cut = next;
    i = next;
  }
  folder.assign(pattern, cut);
  last.assign(pattern + cut);
  if (folder.empty()) folder = ".";
}

void Fill(const DosFind::Result& r, find_t* found) {
  found->attrib = r.attrib;
  found->wr_date = r.date;
  found->wr_time = r.time;
  found->size = r.size;
  std::memcpy(found->name, r.name.c_str(), std::min(r.name.size() + 1, sizeof found->name));
  found->name[sizeof found->name - 1] = 0;
}

// Hands out the next result of `find`, releasing it after its last one.
void TakeNext(DosFind* find, find_t* found) {
  Fill(find->results[find->next++], found);
  if (find->next == find->results.size()) {
    g_open.erase(find);
    delete find;
    found->handle = nullptr;
  } else {
    found->handle = find;
  }
}

}  // namespace
}  // namespace dos

namespace dos {
namespace {

unsigned FindFirst(const char* pattern, unsigned attrib, const FindOptions& options, find_t* found) {
  if (!found) return ERROR_INVALID_PARAMETER;
  found->handle = nullptr;
  DosPath parsed;
  if (unsigned error = ParseDosPath(pattern, parsed)) return error;
  // A bare root or a folder ending in "\" names no entry to find.
  if (parsed.parts.empty() || parsed.trailingSeparator) return ERROR_PATH_NOT_FOUND;

  std::string folderText, last;
  SplitPattern(pattern, folderText, last);
  HostTarget dir;
  unsigned error = Resolve(folderText.c_str(), Need::Existing, dir);
  if (error == ERROR_FILE_NOT_FOUND) return ERROR_PATH_NOT_FOUND;
  if (error) return error;
  // The resolution's stat serves for a folder reached by its own name.
  struct stat info = dir.info;
  bool plainFolder = dir.exists && S_ISDIR(dir.info.st_mode);
  if (!plainFolder && (stat(dir.host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) return ERROR_PATH_NOT_FOUND;

  auto* find = new DosFind;
  std::vector<DosFind::Result>& results = find->results;
  if ((attrib & 0xFF) == _A_VOLID) {
    const std::string& label = DriveAt(dir.drive)->label;
    if (dir.root && !label.empty() && WildcardMatch(last, label)) {
      DosFind::Result r{label, _A_VOLID, 0, 0, 0};
      DosDateTime(info.st_mtime, &r.date, &r.time);
      results.push_back(std::move(r));
    }
  } else if (!HasWildcards(last)) {
    error = LookUp(dir, last, attrib & kMatchBits, options, results);
  } else {
    error = Enumerate(dir, info, last, attrib & kMatchBits, options, results);
  }
  if (error || results.empty()) {
    delete find;
    return error ? error : ERROR_NO_MORE_FILES;
  }
  g_open.insert(find);
  TakeNext(find, found);
  return 0;
}

}  // namespace
}  // namespace dos

unsigned _dos_findfirst(const char* pattern, unsigned attrib, find_t* found) {
  return dos::FindFirst(pattern, attrib, dos::FindOptions{}, found);
}

unsigned _dos_findfirstex(const char* pattern, unsigned attrib, unsigned options, FindNameTest want,
                          void* context, find_t* found) {
  return dos::FindFirst(pattern, attrib, dos::FindOptions{options, want, context}, found);
}

unsigned _dos_findnext(find_t* found) {
  if (!found || !found->handle) return ERROR_NO_MORE_FILES;
  DosFind* find = found->handle;
  // A copy of a record whose enumeration has ended holds a stale handle.
  if (!dos::g_open.count(find)) {
    found->handle = nullptr;
    return ERROR_NO_MORE_FILES;
  }
  dos::TakeNext(find, found);
  return 0;
}

void _dos_findclose(find_t* found) {
  if (!found || !found->handle) return;
  DosFind* find = found->handle;
  if (dos::g_open.erase(find)) delete find;
  found->handle = nullptr;
}
