// Watched folder paths: a remembered host path still leads to the folder it
// led to while no folder along it was renamed, removed, replaced or had its
// permissions changed and nothing was mounted or unmounted. inotify reports
// the first four for every folder of the path (each parent for the name of
// the next, the last for itself) and /proc/self/mountinfo the last; one
// epoll_wait tells whether anything at all happened since the last look, so
// checking a path costs no walk of it. Any such change forgets every watched
// path at once: they are walked again at their next use.
#include "dos/dos_internal.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace dos {
namespace {

constexpr uint32_t kParentEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
constexpr uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB | IN_ONLYDIR;

struct WatchedFolder {
  int refs = 0;
  std::multiset<std::string> names;  // the names of the next folder on a watched path
};

struct PathWatch {
  std::vector<std::pair<int, std::string>> folders;  // each watch and the name it guards ("" for itself)
  uint64_t epoch = 0;
};

struct Watcher {
  std::mutex lock;
  bool started = false;
  int inotifyFd = -1, mountsFd = -1, epollFd = -1;
  uint64_t epoch = 1;  // moves on at every change that may matter
  uint64_t nextToken = 1;
  std::map<int, WatchedFolder> watches;
  std::map<uint64_t, PathWatch> paths;

  void Start() {
    started = true;
    inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    mountsFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    epollFd = epoll_create1(EPOLL_CLOEXEC);
    epoll_event in{}, mounts{};
    in.events = EPOLLIN;
    in.data.fd = inotifyFd;
    mounts.events = EPOLLPRI;
    mounts.data.fd = mountsFd;
    if (inotifyFd < 0 || mountsFd < 0 || epollFd < 0 || epoll_ctl(epollFd, EPOLL_CTL_ADD, inotifyFd, &in) != 0 ||
        epoll_ctl(epollFd, EPOLL_CTL_ADD, mountsFd, &mounts) != 0)
      Stop();
  }

  void Stop() {
    for (int* fd : {&inotifyFd, &mountsFd, &epollFd}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
    watches.clear();
    paths.clear();
    ++epoch;
  }

  // Reads what happened since the last look; true when nothing did that
  // could matter.
  void Look() {
    if (epollFd < 0) return;
    epoll_event ready[2];
    int n = epoll_wait(epollFd, ready, 2, 0);
    for (int i = 0; i < n; ++i) {
      if (ready[i].data.fd == mountsFd) {
        ++epoch;
      } else {
        ReadEvents();
      }
    }
  }

  void ReadEvents() {
    ReadInotifyEvents(inotifyFd, [this](const inotify_event& event) {
      if (event.mask & IN_Q_OVERFLOW) {
        ++epoch;
        return;
      }
      auto it = watches.find(event.wd);
      if (it == watches.end()) return;
      if (event.mask & (IN_IGNORED | IN_UNMOUNT)) {
        watches.erase(it);
        ++epoch;
      } else if (event.len == 0) {
        // The folder itself moved, went or changed its permissions.
        ++epoch;
      } else if (it->second.names.count(std::string(event.name, strnlen(event.name, event.len)))) {
        ++epoch;
      }
    });
  }

  void Release(const PathWatch& path) {
    for (const auto& [wd, name] : path.folders) {
      auto it = watches.find(wd);
      if (it == watches.end()) continue;
      if (!name.empty()) {
        auto found = it->second.names.find(name);
        if (found != it->second.names.end()) it->second.names.erase(found);
      }
      if (--it->second.refs <= 0) {
        inotify_rm_watch(inotifyFd, wd);
        watches.erase(it);
      }
    }
  }

  bool Add(PathWatch& path, const std::string& folder, const std::string& guarded, uint32_t mask) {
    int wd = inotify_add_watch(inotifyFd, folder.c_str(), mask | IN_MASK_ADD | IN_DONT_FOLLOW);
    if (wd < 0) return false;
    WatchedFolder& watched = watches[wd];
    ++watched.refs;
    if (!guarded.empty()) watched.names.insert(guarded);
    path.folders.emplace_back(wd, guarded);
    return true;
  }
};

Watcher* gWatcher = new Watcher;  // never destroyed: thread exits may still release paths

void ForgetInChild() {
  // A forked child must not read the parent's events away from it.
  gWatcher->inotifyFd = gWatcher->mountsFd = gWatcher->epollFd = -1;
  gWatcher->watches.clear();
  gWatcher->paths.clear();
  gWatcher->started = false;
  ++gWatcher->epoch;
  new (&gWatcher->lock) std::mutex;
}

}  // namespace

void ReadInotifyEvents(int fd, const std::function<void(const inotify_event&)>& each) {
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      each(*event);
    }
    // A read that left room for another event took all there were.
    if (n <= static_cast<ssize_t>(sizeof buffer - sizeof(inotify_event) - NAME_MAX - 1)) return;
  }
}

bool ChangesAllHeard(const std::string& dir) {
  struct statfs fs;
  if (statfs(dir.c_str(), &fs) != 0) return false;
  switch (static_cast<uint32_t>(fs.f_type)) {
    case 0x01021994:  // tmpfs
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0xF2F52010:  // f2fs
    case 0x4D44:      // vfat
    case 0x2011BAB0:  // exfat
    case 0x7366746E:  // ntfs3
      return true;
    default:
      return false;
  }
}

uint64_t WatchPath(const std::string& host) {
  if (host.empty() || host[0] != '/') return 0;
  // Only a path without links, all on local file systems, is told of every
  // change by inotify.
  char* real = realpath(host.c_str(), nullptr);
  bool plain = real && host == real;
  free(real);
  if (!plain || !ChangesAllHeard(host)) return 0;
  Watcher& w = *gWatcher;
  std::lock_guard<std::mutex> guard(w.lock);
  if (!w.started) {
    static pthread_once_t once = PTHREAD_ONCE_INIT;
    pthread_once(&once, [] { pthread_atfork(nullptr, nullptr, ForgetInChild); });
    w.Start();
  }
  if (w.inotifyFd < 0) return 0;
  w.Look();
  PathWatch path;
  path.epoch = w.epoch;
  bool ok = w.Add(path, host, "", kSelfEvents);
  for (size_t slash = host.size(); ok && slash > 0;) {
    size_t parent = host.rfind('/', slash - 1);
    std::string folder = parent == 0 ? "/" : host.substr(0, parent);
    std::string name = host.substr(parent + 1, slash - parent - 1);
    ok = w.Add(path, folder, name, kParentEvents);
    slash = parent;
  }
  if (!ok) {
    w.Release(path);
    return 0;
  }
  uint64_t token = w.nextToken++;
  w.paths.emplace(token, std::move(path));
  return token;
}

bool PathUnchanged(uint64_t token) {
  if (!token) return false;
  Watcher& w = *gWatcher;
  std::lock_guard<std::mutex> guard(w.lock);
  w.Look();
  auto it = w.paths.find(token);
  return it != w.paths.end() && it->second.epoch == w.epoch;
}

void UnwatchPath(uint64_t token) {
  if (!token) return;
  Watcher& w = *gWatcher;
  std::lock_guard<std::mutex> guard(w.lock);
  auto it = w.paths.find(token);
  if (it == w.paths.end()) return;
  w.Release(it->second);
  w.paths.erase(it);
}

}  // namespace dos
