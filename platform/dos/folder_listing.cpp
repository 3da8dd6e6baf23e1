// The names of the folders most recently listed for a name that did not match
// exactly, indexed by their case-folded form. On a local file system an
// inotify watch keeps each listing true as entries come and go (ours and
// everyone else's), so a copy that looks up one missing name after another
// in a folder it fills never reads the folder again. Elsewhere a listing
// counts only while the folder's size and change times are as they were.
#include "dos/dos_internal.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace dos {
namespace {

constexpr size_t kKept = 4;
constexpr uint32_t kEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool SameFolderState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void Add(FolderListing& listing, const std::string& name) {
  std::string key = FolderListing::Fold(name);
  auto range = listing.folded.equal_range(key);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == name) return;
  listing.folded.emplace(std::move(key), name);
}

void Remove(FolderListing& listing, const std::string& name) {
  auto range = listing.folded.equal_range(FolderListing::Fold(name));
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == name) {
      listing.folded.erase(it);
      return;
    }
  }
}

struct Kept {
  bool valid = false;
  std::string dir;
  struct stat state {};  // the folder as it was listed (identity; state when unwatched)
  int watch = -1;        // the inotify watch keeping the listing true, or -1
  uint64_t used = 0;
  FolderListing listing;
};

struct Listings {
  std::mutex lock;
  int fd = -2;  // -2: not opened yet; -1: inotify unavailable
  uint64_t clock = 0;
  Kept kept[kKept];

  void Forget(Kept& k) {
    if (k.watch >= 0 && fd >= 0) inotify_rm_watch(fd, k.watch);
    k.watch = -1;
    k.valid = false;
  }

  Kept* Watching(int watch) {
    for (Kept& k : kept)
      if (k.valid && k.watch == watch) return &k;
    return nullptr;
  }

  // Applies every event waiting to the listings it concerns.
  void Drain() {
    if (fd < 0) return;
    ReadInotifyEvents(fd, [this](const inotify_event& event) {
      if (event.mask & IN_Q_OVERFLOW) {
        // Events were lost: no watched listing can be trusted.
        for (Kept& k : kept)
          if (k.watch >= 0) Forget(k);
        return;
      }
      Kept* k = Watching(event.wd);
      if (!k) return;
      if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        Forget(*k);
        return;
      }
      if (event.len == 0) return;
      std::string name(event.name, strnlen(event.name, event.len));
      if (event.mask & (IN_CREATE | IN_MOVED_TO)) Add(k->listing, name);
      if (event.mask & (IN_DELETE | IN_MOVED_FROM)) Remove(k->listing, name);
    });
  }
};

Listings gListings;

}  // namespace

std::string FolderListing::Fold(const std::string& host) {
  std::string key = host;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::vector<FolderEntry> FolderListing::Entries() const {
  std::vector<FolderEntry> entries;
  entries.reserve(folded.size());
  for (const auto& [key, host] : folded) {
    FolderEntry e;
    e.host = host;
    entries.push_back(std::move(e));
  }
  return entries;
}

unsigned WithFolderListing(const std::string& dir, const std::function<void(const FolderListing&)>& use,
                           const struct stat* dirInfo, bool fresh) {
  Listings& g = gListings;
  std::lock_guard<std::mutex> guard(g.lock);
  if (g.fd == -2) {
    g.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (g.fd < 0) g.fd = -1;
  }
  g.Drain();
  if (dirInfo && !fresh) {
    // A stat that still names the folder serves a watched listing only.
    for (Kept& k : g.kept) {
      if (k.valid && k.watch >= 0 && k.dir == dir && k.state.st_dev == dirInfo->st_dev &&
          k.state.st_ino == dirInfo->st_ino) {
        k.used = ++g.clock;
        use(k.listing);
        return 0;
      }
    }
    dirInfo = nullptr;
  }
  struct stat now;
  bool known = true;
  if (dirInfo)
    now = *dirInfo;
  else
    known = stat(dir.c_str(), &now) == 0;
  Kept* slot = nullptr;
  for (Kept& k : g.kept) {
    if (!k.valid || k.dir != dir) continue;
    bool same = known && k.state.st_dev == now.st_dev && k.state.st_ino == now.st_ino &&
                (k.watch >= 0 || SameFolderState(k.state, now));
    if (same) {
      k.used = ++g.clock;
      use(k.listing);
      return 0;
    }
    g.Forget(k);
  }
  for (Kept& k : g.kept) {
    if (!k.valid) {
      slot = &k;
      break;
    }
    if (!slot || k.used < slot->used) slot = &k;
  }
  g.Forget(*slot);

  int watch = -1;
  if (known && g.fd >= 0 && ChangesAllHeard(dir)) {
    watch = inotify_add_watch(g.fd, dir.c_str(), kEvents);
    // One folder reached by two paths shares its watch: the older listing
    // goes without taking the watch with it.
    if (watch >= 0)
      if (Kept* other = g.Watching(watch)) {
        other->watch = -1;
        other->valid = false;
      }
  }
  std::vector<FolderEntry> entries;
  if (unsigned error = ReadFolder(dir, entries)) {
    if (watch >= 0) inotify_rm_watch(g.fd, watch);
    return error;
  }
  FolderListing read;
  read.folded.reserve(entries.size());
  for (FolderEntry& e : entries) read.folded.emplace(FolderListing::Fold(e.host), std::move(e.host));
  struct stat after;
  bool steady = known && stat(dir.c_str(), &after) == 0 && after.st_dev == now.st_dev && after.st_ino == now.st_ino;
  if (steady && (watch >= 0 || SameFolderState(now, after))) {
    slot->valid = true;
    slot->dir = dir;
    slot->state = now;
    slot->watch = watch;
    slot->used = ++g.clock;
    slot->listing = std::move(read);
    // What changed while the folder was read comes in as events; applying
    // one twice changes nothing. (A folder that went meanwhile is answered
    // this once as it was read, and not kept.)
    g.Drain();
    use(slot->listing);
    return 0;
  }
  if (watch >= 0) inotify_rm_watch(g.fd, watch);
  use(read);
  return 0;
}

}  // namespace dos
