// The per-process socket "<pid>.sock" in the registry folder (mode 0600):
// one connection per request, the peer's user id checked on both ends of
// every connection. Requests are served inside the message loop; a process
// waiting for an answer serves the requests made to it meanwhile, so two
// processes sending to each other both get their answers.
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
#include <cstring>
#include <thread>
#include <vector>

namespace ipc {

// Carries out a request on this process's windows (requests.cpp).
int64_t Handle(const Request& request, const std::string& payload);

namespace {

// No drop block comes near this; a larger request is refused unread.
constexpr uint32_t kMaxPayload = 1u << 20;
// How long a served connection may take to deliver its request.
constexpr int kReadMs = 1000;

struct Listener {
  pid_t pid = 0;
  int fd = -1;
  std::string path;
};

Listener& TheListener() {
  static auto* listener = new Listener;
  return *listener;
}

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Reads exactly `size` bytes before `deadline`.
bool ReadExactly(int fd, void* data, size_t size, Clock::time_point deadline) {
  char* at = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = recv(fd, at + done, size - done, 0);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{fd, POLLIN, 0};
    int left = MsLeft(deadline);
    if (left == 0 || poll(&p, 1, left) <= 0) return false;
  }
  return true;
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

// Answers one accepted connection.
void ServeConnection(int fd) {
  auto deadline = Clock::now() + std::chrono::milliseconds(kReadMs);
  Request request;
  if (!ReadExactly(fd, &request, sizeof request, deadline) || request.magic != Request::kMagic ||
      request.payload > kMaxPayload)
    return;
  std::string payload(request.payload, '\0');
  if (request.payload && !ReadExactly(fd, &payload[0], payload.size(), deadline)) return;
  Answer answer;
  answer.result = Handle(request, payload);
  if (request.op != Op::Post) {
    // The sender may have given up meanwhile; its side is closed then.
    WriteAll(fd, &answer, sizeof answer, Clock::now() + std::chrono::milliseconds(kReadMs));
  }
}

}  // namespace

bool Listen(const std::string& path) {
  Listener& l = TheListener();
  sockaddr_un address;
  if (!Address(path, &address)) {
    std::fprintf(stderr, "kovra: desktop folder path too long for a socket: %s\n", path.c_str());
    return false;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  unlink(path.c_str());
  // Nobody can connect before listen(), so the mode is set in time.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0 ||
      listen(fd, 64) != 0) {
    std::fprintf(stderr, "kovra: cannot open the instance socket %s: %s\n", path.c_str(), std::strerror(errno));
    close(fd);
    unlink(path.c_str());
    return false;
  }
  l.pid = getpid();
  l.fd = fd;
  l.path = path;
  return true;
}

void StopListening() {
  Listener& l = TheListener();
  if (l.fd >= 0 && l.pid == getpid()) {
    close(l.fd);
    unlink(l.path.c_str());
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
      return;
    }
    if (SameUser(fd)) ServeConnection(fd);
    close(fd);
    // A handler may have left the registry (a changed folder).
    if (TheListener().fd < 0) return;
  }
}

std::vector<int> Descriptors() {
  Listener& l = TheListener();
  if (l.fd < 0 || l.pid != getpid()) return {};
  return {l.fd};
}

bool Call(pid_t pid, const Request& request, const std::string& payload, bool wantAnswer, int64_t* result) {
  *result = 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(SendTimeoutMs());
  sockaddr_un address;
  if (!Address(SocketPath(pid), &address)) return false;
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
  Request head = request;
  head.payload = static_cast<uint32_t>(payload.size());
  if (!SameUser(fd) || !WriteAll(fd, &head, sizeof head, deadline) ||
      (!payload.empty() && !WriteAll(fd, payload.data(), payload.size(), deadline))) {
    close(fd);
    return false;
  }
  if (!wantAnswer) {
    close(fd);
    return true;
  }
  Answer answer;
  size_t got = 0;
  bool ok = false;
  for (;;) {
    int left = MsLeft(deadline);
    if (left == 0) break;
    std::vector<pollfd> polls{pollfd{fd, POLLIN, 0}};
    for (int own : Descriptors()) polls.push_back(pollfd{own, POLLIN, 0});
    int n = poll(polls.data(), polls.size(), left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (polls.size() > 1 && (polls[1].revents & POLLIN)) Serve();
    if (polls[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t r = recv(fd, reinterpret_cast<char*>(&answer) + got, sizeof answer - got, 0);
      if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (r <= 0) break;  // closed unanswered: the window was refused
      got += static_cast<size_t>(r);
      if (got == sizeof answer) {
        ok = answer.magic == Request::kMagic;
        break;
      }
    }
  }
  close(fd);
  if (ok) *result = answer.result;
  return ok;
}

}  // namespace ipc
