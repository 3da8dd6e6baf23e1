// The private sockets of a process: its instance socket and its automation
// socket, each in a folder only its user can enter, each made with mode 0600
// and answering only peers of the same user.
#include "ipc/ipc.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ipc {

bool PrivateFolder(const std::string& path, std::string* problem) {
  if (path.empty() || path[0] != '/') {
    *problem = "is not an absolute path";
    return false;
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *problem = std::string("cannot be made: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077)) {
    *problem = "is not a private folder of this user";
    return false;
  }
  return true;
}

int ListenPrivate(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  unlink(path.c_str());  // a stale socket of a dead process with our id
  // The socket file takes its mode from the umask at bind: 0600 from the
  // start. The process's other threads never create files.
  mode_t old = umask(0177);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int err = errno;
  umask(old);
  if (bound != 0 || listen(fd, 64) != 0) {
    if (bound == 0) {
      err = errno;
      unlink(path.c_str());
    }
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == geteuid();
}

namespace {

// The files this process must not leave behind, in plain arrays so that a
// signal handler can remove them; each with the process that made it (a
// forked child never removes its parent's).
constexpr size_t kOwnFiles = 4;
struct OwnFile {
  pid_t owner;
  char path[4096];
};
OwnFile g_ownFiles[kOwnFiles];

}  // namespace

void NoteOwnFile(const std::string& path) {
  if (path.size() >= sizeof g_ownFiles[0].path) return;
  pid_t me = getpid();
  OwnFile* free = nullptr;
  for (OwnFile& f : g_ownFiles) {
    if (f.owner == me && path == f.path) return;
    if (!free && (f.path[0] == '\0' || f.owner != me)) free = &f;
  }
  if (!free) return;
  free->path[0] = '\0';
  free->owner = me;
  std::memcpy(free->path, path.c_str(), path.size() + 1);
}

void ForgetOwnFile(const std::string& path) {
  for (OwnFile& f : g_ownFiles) {
    if (path == f.path) f.path[0] = '\0';
  }
}

void RemoveOwnFilesNow() {
  pid_t me = getpid();
  for (OwnFile& f : g_ownFiles) {
    if (f.path[0] != '\0' && f.owner == me) unlink(f.path);
  }
}

int ClientTimeoutMs() {
  const char* value = std::getenv("KOVRA_CLIENT_TIMEOUT_MS");
  if (value && *value) {
    long ms = std::strtol(value, nullptr, 10);
    if (ms > 0 && ms < 600000) return static_cast<int>(ms);
  }
  return 2000;
}

}  // namespace ipc
