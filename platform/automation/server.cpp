// The automation socket: started on first use in each process when
// KOVRA_AUTOMATION names a folder, named by the process id, mode 0600, and
// open only to peers of the same user id. Requests are lines; each is
// answered in turn from inside the message loop.
#include "automation/automation.h"
#include "automation/painted_text.h"
#include "automation/requests.h"
#include "ipc/ipc.h"

#include "win16/text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace automation {
namespace {

// Longer request lines close the connection: no request needs this much.
constexpr size_t kMaxLine = 64 * 1024;
// More clients at once than any test or tool needs are turned away, so a
// client that never closes cannot use up the process's descriptors.
constexpr size_t kMaxConnections = 32;

struct Connection {
  int fd = -1;
  std::string input;
  bool waitingIdle = false;  // an idle request is being held
  int idleMs = 0;
};

struct Server {
  pid_t pid = 0;  // the process that started it; a forked child starts its own
  bool active = false;
  int listener = -1;
  std::string path;
  std::vector<Connection> connections;
  bool serving = false;
};

Server& TheServer() {
  static auto* server = new Server;
  return *server;
}

void RemoveSocket() {
  Server& s = TheServer();
  if (s.active && s.pid == getpid()) unlink(s.path.c_str());
}

void Start(Server& s) {
  if (s.pid == getpid()) return;
  // Descriptors inherited from the parent stay the parent's: closed here,
  // never its socket file.
  if (s.listener >= 0) close(s.listener);
  for (Connection& c : s.connections) close(c.fd);
  s.connections.clear();
  s.listener = -1;
  s.active = false;
  s.pid = getpid();
  const char* folder = std::getenv("KOVRA_AUTOMATION");
  if (!folder || !*folder) return;
  std::string dir = folder;
  // A relative folder is taken from where the process started, once.
  if (dir[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return;
    dir = std::string(cwd) + "/" + dir;
  }
  mkdir(dir.c_str(), 0700);
  s.path = dir + "/" + std::to_string(s.pid);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (s.path.size() >= sizeof address.sun_path) {
    std::fprintf(stderr, "kovra: automation folder path too long: %s\n", folder);
    return;
  }
  std::memcpy(address.sun_path, s.path.c_str(), s.path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  unlink(s.path.c_str());  // a stale socket of a dead process with our id
  // Nobody can connect before listen(), so the mode is set in time.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || chmod(s.path.c_str(), 0600) != 0 ||
      listen(fd, 8) != 0) {
    std::fprintf(stderr, "kovra: cannot serve automation at %s: %s\n", s.path.c_str(), std::strerror(errno));
    close(fd);
    unlink(s.path.c_str());
    return;
  }
  s.listener = fd;
  s.active = true;
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(RemoveSocket);
  }
  WatchPaintedText();
}

Server& Started() {
  Server& s = TheServer();
  Start(s);
  return s;
}

bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == geteuid();
}

void SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) return;  // a client that stopped reading loses its reply
      continue;
    }
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void Accept(Server& s) {
  for (;;) {
    int fd = accept4(s.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (!SameUser(fd) || s.connections.size() >= kMaxConnections) {
      close(fd);
      continue;
    }
    Connection c;
    c.fd = fd;
    s.connections.push_back(std::move(c));
  }
}

// Reads what waits on `c` and answers its complete lines; false when the
// connection is finished.
bool Read(Connection& c) {
  char buffer[4096];
  bool open = true;
  while (open) {
    ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // A client that shut its side after the request still gets the reply.
    if (n <= 0) {
      open = false;
      break;
    }
    c.input.append(buffer, static_cast<size_t>(n));
    if (c.input.size() > kMaxLine && c.input.find('\n') == std::string::npos) return false;
  }
  // A held idle request is answered before the next line is read.
  while (!c.waitingIdle) {
    size_t end = c.input.find('\n');
    if (end == std::string::npos) break;
    std::string line = c.input.substr(0, end);
    c.input.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Reply reply = HandleRequest(line);
    if (reply.waitIdle) {
      c.waitingIdle = true;
      c.idleMs = reply.idleMs;
      break;
    }
    SendAll(c.fd, FormatReply(reply));
  }
  return open || c.waitingIdle;
}

}  // namespace

bool Active() { return Started().active; }

void Serve() {
  Server& s = Started();
  if (!s.active || s.serving) return;
  // Only answering a box runs a window procedure (which just notes the
  // choice); the loop never re-enters all the same.
  s.serving = true;
  Accept(s);
  for (size_t i = 0; i < s.connections.size();) {
    if (!Read(s.connections[i])) {
      close(s.connections[i].fd);
      s.connections.erase(s.connections.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  s.serving = false;
}

std::vector<int> Descriptors() {
  std::vector<int> fds;
  Server& s = Started();
  if (!s.active) return fds;
  fds.push_back(s.listener);
  for (const Connection& c : s.connections) {
    if (!c.waitingIdle) fds.push_back(c.fd);
  }
  return fds;
}

void NoteIdle(bool nothingToPaint, int msToTimer) {
  Server& s = Started();
  if (!s.active) return;
  bool answered = false;
  for (Connection& c : s.connections) {
    if (!c.waitingIdle) continue;
    bool boxOpen = Box().open || OpenBoxWindow();
    if (!boxOpen && (!nothingToPaint || (msToTimer >= 0 && msToTimer <= c.idleMs))) continue;
    Reply reply;
    if (boxOpen) reply.lines.push_back("box");
    SendAll(c.fd, FormatReply(reply));
    c.waitingIdle = false;
    answered = true;
  }
  // Lines that came in behind an idle request are served now.
  if (answered) Serve();
}

int AwaitBoxAnswer(HWND owner, const char* text, const char* caption, UINT type) {
  PendingBox& box = Box();
  box = PendingBox{};
  box.open = true;
  box.owner = owner;
  box.text = Cp932ToUtf8(text);
  box.caption = Cp932ToUtf8(caption);
  box.type = type;
  while (box.answer == 0) {
    // Other processes' requests are answered while the box is up.
    ipc::Serve();
    Serve();
    NoteIdle(true, -1);
    if (box.answer != 0 || !Started().active) break;
    std::vector<pollfd> polls;
    for (int fd : Descriptors()) polls.push_back(pollfd{fd, POLLIN, 0});
    for (int fd : ipc::Descriptors()) polls.push_back(pollfd{fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
  }
  int answer = box.answer;
  box = PendingBox{};
  return answer;
}

}  // namespace automation
