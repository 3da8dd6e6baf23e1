// The automation socket: started on first use in each process when
// KOVRA_AUTOMATION names a private folder of the user, named by the process
// id, made with mode 0600, and open only to peers of the same user id.
// Requests are lines; each is answered in turn from inside the message loop,
// which never waits on a client: sockets are non-blocking, replies wait in a
// bounded buffer per client, and a client that lets its buffer fill or stops
// taking its replies for longer than the client bound is dropped.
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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace automation {
namespace {

using Clock = std::chrono::steady_clock;

// Longer request lines close the connection: no request needs this much.
constexpr size_t kMaxLine = 64 * 1024;
// Replies a client has not taken yet, at most; one that lets more pile up is
// dropped.
constexpr size_t kMaxOutput = 1024 * 1024;
// More clients at once than any test or tool needs are turned away, so a
// client that never closes cannot use up the process's descriptors.
constexpr size_t kMaxConnections = 32;

struct Connection {
  int fd = -1;
  std::string input;
  std::string output;            // replies not yet sent
  Clock::time_point stalled;     // since when the output has not moved (output not empty)
  bool peerDone = false;         // the client shut its side: no more requests
  bool waitingIdle = false;      // an idle request is being held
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
  // Another user's folder, or one open to others, would let them put their
  // own socket in place of this one.
  std::string problem;
  if (!ipc::PrivateFolder(dir, &problem)) {
    std::fprintf(stderr, "kovra: automation is off: the folder %s %s\n", dir.c_str(), problem.c_str());
    return;
  }
  s.path = dir + "/" + std::to_string(s.pid);
  int fd = ipc::ListenPrivate(s.path);
  if (fd < 0) {
    std::fprintf(stderr, "kovra: cannot serve automation at %s: %s\n", s.path.c_str(), std::strerror(errno));
    return;
  }
  s.listener = fd;
  s.active = true;
  ipc::NoteOwnFile(s.path);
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

void Accept(Server& s) {
  for (;;) {
    int fd = accept4(s.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (!ipc::PeerIsThisUser(fd) || s.connections.size() >= kMaxConnections) {
      close(fd);
      continue;
    }
    Connection c;
    c.fd = fd;
    s.connections.push_back(std::move(c));
  }
}

// Sends what the client takes without waiting; false when the connection
// failed, its buffer overflowed or it has not taken anything for too long.
bool Flush(Connection& c) {
  if (c.output.size() > kMaxOutput) return false;
  size_t done = 0;
  while (done < c.output.size()) {
    ssize_t n = send(c.fd, c.output.data() + done, c.output.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return false;
  }
  auto now = Clock::now();
  if (done > 0 || c.output.empty()) c.stalled = now;
  c.output.erase(0, done);
  return c.output.empty() || now - c.stalled < std::chrono::milliseconds(ipc::ClientTimeoutMs());
}

void Queue(Connection& c, const Reply& reply) {
  if (c.output.empty()) c.stalled = Clock::now();
  c.output += FormatReply(reply);
}

// Reads what waits on `c` and answers its complete lines in order; false
// when the connection is finished or dropped.
bool Read(Connection& c) {
  char buffer[4096];
  while (!c.peerDone && c.input.size() <= kMaxLine) {
    ssize_t n = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // A client that shut its side after the request still gets the reply.
    if (n <= 0) {
      c.peerDone = true;
      break;
    }
    c.input.append(buffer, static_cast<size_t>(n));
  }
  // A held idle request is answered before the next line is read.
  while (!c.waitingIdle && c.output.size() <= kMaxOutput) {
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
    Queue(c, reply);
  }
  if (c.input.size() > kMaxLine && c.input.find('\n') == std::string::npos) return false;
  if (!Flush(c)) return false;
  bool morePending = c.waitingIdle || c.input.find('\n') != std::string::npos;
  return !c.peerDone || morePending || !c.output.empty();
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

std::vector<pollfd> Polls() {
  std::vector<pollfd> polls;
  Server& s = Started();
  if (!s.active) return polls;
  polls.push_back(pollfd{s.listener, POLLIN, 0});
  for (const Connection& c : s.connections) {
    short events = 0;
    if (!c.waitingIdle && !c.peerDone) events |= POLLIN;
    if (!c.output.empty()) events |= POLLOUT;
    if (events) polls.push_back(pollfd{c.fd, events, 0});
  }
  return polls;
}

int MsToNextDrop() {
  Server& s = Started();
  int least = -1;
  auto now = Clock::now();
  for (const Connection& c : s.connections) {
    if (c.output.empty()) continue;
    auto due = c.stalled + std::chrono::milliseconds(ipc::ClientTimeoutMs()) - now;
    long ms = std::chrono::duration_cast<std::chrono::milliseconds>(due).count() + 1;
    int left = ms < 0 ? 0 : static_cast<int>(ms);
    if (least < 0 || left < least) least = left;
  }
  return least;
}

bool NoteIdle(bool nothingToPaint, int msToTimer) {
  Server& s = Started();
  if (!s.active) return false;
  bool answered = false;
  for (Connection& c : s.connections) {
    if (!c.waitingIdle) continue;
    bool boxOpen = Box().open || OpenBoxWindow();
    if (!boxOpen && (!nothingToPaint || (msToTimer >= 0 && msToTimer <= c.idleMs))) continue;
    Reply reply;
    if (boxOpen) reply.lines.push_back("box");
    Queue(c, reply);
    c.waitingIdle = false;
    answered = true;
  }
  // The replies go out, and the lines behind them are served, when the loop
  // comes round again (at once: the caller does not sleep).
  return answered;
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
    if (NoteIdle(true, -1)) continue;
    if (box.answer != 0 || !Started().active) break;
    std::vector<pollfd> polls = Polls();
    for (const pollfd& p : ipc::Polls()) polls.push_back(p);
    int timeout = MsToNextDrop();
    int due = ipc::MsToNextDrop();
    if (due >= 0 && (timeout < 0 || due < timeout)) timeout = due;
    if (poll(polls.data(), polls.size(), timeout) < 0 && errno != EINTR) break;
  }
  int answer = box.answer;
  box = PendingBox{};
  return answer;
}

}  // namespace automation
