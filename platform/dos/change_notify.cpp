// Folder change notifications over inotify: one inotify descriptor for the
// process, one watch per folder shared by every handle on it; the events
// waiting are read whenever a handle is asked, without ever blocking.
#include "win16/change_notify.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"

#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

namespace {

// File systems whose changes made elsewhere never reach inotify.
constexpr long kFuseMagic = 0x65735546;
constexpr long kNfsMagic = 0x6969;
constexpr long kSmbMagic = 0x517B;
constexpr long kCifsMagic = 0xFF534D42;
constexpr long kSmb2Magic = 0xFE534D42;

struct Watch {
  int descriptor;  // the inotify watch
  bool changed;    // something happened since the handle was (re-)armed
};

struct Notifier {
  std::mutex lock;
  int fd = -1;
  uintptr_t nextHandle = 1;
  std::map<uintptr_t, Watch> handles;

  // Reads every event waiting and marks the handles of its watch.
  void Drain() {
    if (fd < 0) return;
    dos::ReadInotifyEvents(fd, [this](const inotify_event& event) {
      for (auto& [handle, watch] : handles) {
        // An overflow loses events: every watch counts as changed.
        if (watch.descriptor == event.wd || (event.mask & IN_Q_OVERFLOW)) watch.changed = true;
      }
    });
  }

  // The other handles on the same watch.
  int Users(int descriptor) const {
    int users = 0;
    for (const auto& [handle, watch] : handles) users += watch.descriptor == descriptor ? 1 : 0;
    return users;
  }
};

Notifier& TheNotifier() {
  static Notifier notifier;
  return notifier;
}

uint32_t MaskFor(DWORD filter) {
  uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF;
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) {
    mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
  }
  if (filter & FILE_NOTIFY_CHANGE_ATTRIBUTES) mask |= IN_ATTRIB;
  if (filter & FILE_NOTIFY_CHANGE_SIZE) mask |= IN_MODIFY | IN_CLOSE_WRITE;
  // A new time stamp set without writing (utime) comes as an attribute change.
  if (filter & FILE_NOTIFY_CHANGE_LAST_WRITE) mask |= IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB;
  return mask;
}

bool SendsNotifications(const std::string& host) {
  struct statfs fs {};
  if (statfs(host.c_str(), &fs) != 0) return false;
  const long type = static_cast<long>(fs.f_type);
  return type != kFuseMagic && type != kNfsMagic && type != kSmbMagic && type != (kCifsMagic & 0xFFFFFFFF) &&
         type != (kSmb2Magic & 0xFFFFFFFF);
}

}  // namespace

HCHANGE FindFirstChangeNotification(const char* path, BOOL watchSubtree, DWORD filter) {
  if (!path || watchSubtree) return nullptr;
  dos::HostTarget target;
  if (dos::Resolve(path, dos::Need::Existing, target) != 0 || !S_ISDIR(target.info.st_mode)) {
    if (!target.root) return nullptr;
  }
  if (GetDriveType(target.drive) == DRIVE_REMOTE || !SendsNotifications(target.host)) return nullptr;
  Notifier& n = TheNotifier();
  std::lock_guard<std::mutex> hold(n.lock);
  if (n.fd < 0) n.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (n.fd < 0) return nullptr;
  // Whatever is waiting belongs to the watches already there.
  n.Drain();
  const int descriptor = inotify_add_watch(n.fd, target.host.c_str(), MaskFor(filter) | IN_ONLYDIR);
  if (descriptor < 0) return nullptr;
  const uintptr_t handle = n.nextHandle++;
  n.handles[handle] = Watch{descriptor, false};
  return reinterpret_cast<HCHANGE>(handle);
}

BOOL FindNextChangeNotification(HCHANGE change) {
  Notifier& n = TheNotifier();
  std::lock_guard<std::mutex> hold(n.lock);
  auto it = n.handles.find(reinterpret_cast<uintptr_t>(change));
  if (it == n.handles.end()) return FALSE;
  n.Drain();
  it->second.changed = false;
  return TRUE;
}

BOOL FindCloseChangeNotification(HCHANGE change) {
  Notifier& n = TheNotifier();
  std::lock_guard<std::mutex> hold(n.lock);
  auto it = n.handles.find(reinterpret_cast<uintptr_t>(change));
  if (it == n.handles.end()) return FALSE;
  const int descriptor = it->second.descriptor;
  n.handles.erase(it);
  if (n.Users(descriptor) == 0) inotify_rm_watch(n.fd, descriptor);
  return TRUE;
}

DWORD WaitForChangeNotification(HCHANGE change, DWORD) {
  Notifier& n = TheNotifier();
  std::lock_guard<std::mutex> hold(n.lock);
  auto it = n.handles.find(reinterpret_cast<uintptr_t>(change));
  if (it == n.handles.end()) return WAIT_OBJECT_0;
  n.Drain();
  return it->second.changed ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
