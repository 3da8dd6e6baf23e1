// The per-process socket "<pid>.sock" in the registry folder (mode 0600):
// one connection per request, the peer's user id checked on both ends of
// every connection. Requests are served inside the message loop, which
// never waits on a client: a request is read as it comes, and a connection
// that has not delivered it whole within the client bound is dropped. A
// process waiting for an answer serves the requests made to it meanwhile,
// so two processes sending to each other both get their answers.
#include "ipc/channel.h"
#include "ipc/ipc.h"
#include "ipc/registry.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace ipc {

namespace {

// A drop block of tens of thousands of files with long paths stays well
// below this; a larger request is refused unread.
constexpr uint32_t kMaxPayload = 32u << 20;
// Connections waiting for their whole request, at most; beyond that the
// oldest is dropped.
constexpr size_t kMaxPending = 64;

using Clock = std::chrono::steady_clock;

// An accepted connection whose request is still coming in.
struct Pending {
  int fd = -1;
  Clock::time_point since;  // when it was accepted
  std::string bytes;        // what has come of the header and payload
};

struct Listener {
  pid_t pid = 0;
  int fd = -1;
  std::string path;
  std::vector<Pending> pending;
};

Listener& TheListener() {
  static auto* listener = new Listener;
  return *listener;
}

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

bool WriteAll(int fd, const void* data, size_t size, Clock::time_point deadline) {
  const char* at = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = send(fd, at + done, size - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{fd, POLLOUT, 0};
    int left = MsLeft(deadline);
    if (left == 0 || poll(&p, 1, left) <= 0) return false;
  }
  return true;
}

bool Address(const std::string& path, sockaddr_un* address) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Reads what has come on `p` without waiting. Returns 1 when its request is
// whole, 0 while more is to come, -1 when the connection is to be dropped.
int ReadSome(Pending& p) {
  char buffer[65536];
  for (;;) {
    size_t want = sizeof(Request);
    if (p.bytes.size() >= sizeof(Request)) {
      // Only the header is looked at while the payload comes in, so a large
      // request costs its bytes once, not once per piece.
      Request head;
      std::memcpy(&head, p.bytes.data(), sizeof head);
      if (head.magic != Request::kMagic || head.payload > kMaxPayload) return -1;
      want = sizeof(Request) + head.payload;
      if (p.bytes.size() >= want) return 1;
    }
    size_t room = std::min(sizeof buffer, want - p.bytes.size());
    ssize_t n = recv(p.fd, buffer, room, MSG_DONTWAIT);
    if (n > 0) {
      p.bytes.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return -1;  // closed before the request was whole
  }
}

// Carries out the whole request of `p` and answers it. The answer is small
// and the connection fresh, so it goes at once or never.
void AnswerRequest(Pending& p) {
  RequestReader reader;
  reader.Feed(p.bytes.data(), p.bytes.size());
  Answer answer;
  answer.result = Handle(reader.head, reader.payload);
  if (reader.head.op != Op::Post) send(p.fd, &answer, sizeof answer, MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

int RequestReader::Feed(const char* data, size_t size) {
  size_t used = 0;
  if (have_ < sizeof head) {
    size_t take = std::min(size, sizeof head - have_);
    std::memcpy(reinterpret_cast<char*>(&head) + have_, data, take);
    have_ += take;
    used = take;
    if (have_ < sizeof head) return static_cast<int>(used);
    if (head.magic != Request::kMagic || head.payload > kMaxPayload) return -1;
    payload.reserve(head.payload);
  }
  size_t take = std::min(size - used, static_cast<size_t>(head.payload) - payload.size());
  payload.append(data + used, take);
  return static_cast<int>(used + take);
}

bool RequestReader::Complete() const { return have_ == sizeof head && payload.size() == head.payload; }

bool Listen(const std::string& path) {
  Listener& l = TheListener();
  int fd = ListenPrivate(path);
  if (fd < 0) {
    std::fprintf(stderr, "kovra: cannot open the instance socket %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  l.pid = getpid();
  l.fd = fd;
  l.path = path;
  NoteOwnFile(path);
  return true;
}

void StopListening() {
  Listener& l = TheListener();
  if (l.fd >= 0 && l.pid == getpid()) {
    close(l.fd);
    unlink(l.path.c_str());
    ForgetOwnFile(l.path);
    for (Pending& p : l.pending) close(p.fd);
  }
  l = Listener{};
}

void Serve() {
  Listener& l = TheListener();
  if (l.fd < 0 || l.pid != getpid()) return;
  for (;;) {
    int fd = accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!PeerIsThisUser(fd)) {
      close(fd);
      continue;
    }
    if (l.pending.size() >= kMaxPending) {
      close(l.pending.front().fd);
      l.pending.erase(l.pending.begin());
    }
    l.pending.push_back(Pending{fd, Clock::now(), std::string()});
  }
  auto bound = std::chrono::milliseconds(ClientTimeoutMs());
  for (size_t i = 0; i < TheListener().pending.size();) {
    Listener& now = TheListener();
    Pending& p = now.pending[i];
    int state = ReadSome(p);
    if (state == 0 && Clock::now() - p.since < bound) {
      ++i;
      continue;
    }
    // Taken out before it is handled: a handler that sends to another
    // process serves this socket again meanwhile.
    Pending taken = std::move(p);
    now.pending.erase(now.pending.begin() + static_cast<long>(i));
    if (state == 1) AnswerRequest(taken);
    close(taken.fd);
    // A handler may have left the registry (a changed folder).
    if (TheListener().fd < 0) return;
  }
}

std::vector<pollfd> Polls() {
  Listener& l = TheListener();
  if (l.fd < 0 || l.pid != getpid()) return {};
  std::vector<pollfd> polls{pollfd{l.fd, POLLIN, 0}};
  for (const Pending& p : l.pending) polls.push_back(pollfd{p.fd, POLLIN, 0});
  return polls;
}

int MsToNextDrop() {
  Listener& l = TheListener();
  if (l.fd < 0 || l.pid != getpid() || l.pending.empty()) return -1;
  return MsLeft(l.pending.front().since + std::chrono::milliseconds(ClientTimeoutMs())) + 1;
}

namespace {

// Connects to `pid`'s socket and writes the request of `c`, before
// `deadline`; false when it cannot be delivered.
bool Deliver(Outgoing& c, Clock::time_point deadline) {
  sockaddr_un address;
  if (!Address(SocketPath(c.pid), &address)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  for (;;) {
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
    // A full backlog (a process that stopped accepting) is waited out, boundedly.
    if ((errno == EAGAIN || errno == EINTR) && MsLeft(deadline) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    close(fd);
    return false;
  }
  Request head = c.request;
  head.payload = static_cast<uint32_t>(c.payload.size());
  if (!PeerIsThisUser(fd) || !WriteAll(fd, &head, sizeof head, deadline) ||
      (!c.payload.empty() && !WriteAll(fd, c.payload.data(), c.payload.size(), deadline))) {
    close(fd);
    return false;
  }
  c.fd = fd;
  return true;
}

}  // namespace

void CallEach(std::vector<Outgoing>& calls, bool wantAnswer) {
  auto deadline = Clock::now() + std::chrono::milliseconds(SendTimeoutMs());
  struct Waiting {
    Outgoing* call;
    Answer answer;
    size_t got = 0;
  };
  std::vector<Waiting> waiting;
  for (Outgoing& c : calls) {
    c.delivered = false;
    c.result = 0;
    c.fd = -1;
    if (!Deliver(c, deadline)) continue;
    if (!wantAnswer) {
      close(c.fd);
      c.fd = -1;
      c.delivered = true;
      continue;
    }
    waiting.push_back(Waiting{&c, Answer{}, 0});
  }
  // Every answer is awaited at once, under the one deadline.
  while (!waiting.empty()) {
    int left = MsLeft(deadline);
    if (left == 0) break;
    std::vector<pollfd> polls;
    for (const Waiting& w : waiting) polls.push_back(pollfd{w.call->fd, POLLIN, 0});
    size_t own = polls.size();
    for (const pollfd& p : Polls()) polls.push_back(p);
    int n = poll(polls.data(), polls.size(), left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (polls.size() > own) Serve();
    for (size_t i = own; i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Waiting& w = waiting[i];
      ssize_t r = recv(w.call->fd, reinterpret_cast<char*>(&w.answer) + w.got, sizeof w.answer - w.got, 0);
      if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      bool finished = r <= 0;  // closed unanswered: the window was refused
      if (r > 0) {
        w.got += static_cast<size_t>(r);
        if (w.got == sizeof w.answer) {
          finished = true;
          if (w.answer.magic == Request::kMagic) {
            w.call->delivered = true;
            w.call->result = w.answer.result;
          }
        }
      }
      if (finished) {
        close(w.call->fd);
        w.call->fd = -1;
        waiting.erase(waiting.begin() + static_cast<long>(i));
      }
    }
  }
  for (Waiting& w : waiting) {
    close(w.call->fd);
    w.call->fd = -1;
  }
}

bool Call(pid_t pid, const Request& request, const std::string& payload, bool wantAnswer, int64_t* result) {
  std::vector<Outgoing> calls(1);
  calls[0].pid = pid;
  calls[0].request = request;
  calls[0].payload = payload;
  CallEach(calls, wantAnswer);
  *result = calls[0].result;
  return calls[0].delivered;
}

}  // namespace ipc
