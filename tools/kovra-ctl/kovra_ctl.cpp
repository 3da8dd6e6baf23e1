// kovra-ctl: sends one automation request to a process of the layer and
// prints the reply's lines. Exit status 0 when the process answered "ok".
//
//   kovra-ctl [--dir FOLDER] --pid PID REQUEST [ARGS...]
//
// The folder defaults to $KOVRA_AUTOMATION. Requests are listed in HACKING.md
// ("Automation").
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fputs(
      "usage: kovra-ctl [--dir FOLDER] [--timeout SECONDS] [--wait] --pid PID REQUEST [ARGS...]\n"
      "requests: windows | text HWND | controls HWND | key VK [shift] [ctrl] | type TEXT |\n"
      "          click HWND X Y [right] [double] [ctrl] [shift] | command HWND ID | close HWND |\n"
      "          idle [MS] | png HWND FILE | box | answer BUTTON\n",
      stderr);
  return 2;
}

// Reads until the whole reply is in: "error ..." or "ok N" and N lines.
bool ReadReply(int fd, int timeoutMs, std::string* reply) {
  size_t expected = std::string::npos;  // bytes of a complete reply, once known
  for (;;) {
    size_t header = reply->find('\n');
    if (header != std::string::npos) {
      if (reply->compare(0, 6, "error ") == 0) return true;
      if (expected == std::string::npos) {
        long count = std::strtol(reply->c_str() + 3, nullptr, 10);
        size_t pos = header + 1;
        size_t lines = 0;
        while (lines < static_cast<size_t>(count)) {
          size_t end = reply->find('\n', pos);
          if (end == std::string::npos) break;
          pos = end + 1;
          ++lines;
        }
        if (lines == static_cast<size_t>(count)) return true;
      }
    }
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    reply->append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = getenv("KOVRA_AUTOMATION") ? getenv("KOVRA_AUTOMATION") : "";
  std::string pid;
  int timeoutSeconds = 30;
  bool wait = false;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dir" && i + 1 < argc) folder = argv[++i];
    else if (a == "--pid" && i + 1 < argc) pid = argv[++i];
    else if (a == "--timeout" && i + 1 < argc) timeoutSeconds = atoi(argv[++i]);
    else if (a == "--wait") wait = true;
    else break;
  }
  if (i >= argc || pid.empty() || folder.empty() || timeoutSeconds <= 0) return Usage();
  for (char c : pid) {
    if (c < '0' || c > '9') return Usage();
  }
  std::vector<std::string> words(argv + i, argv + argc);
  // The process may run in another folder: a snapshot's file goes by its
  // absolute path.
  if (words[0] == "png" && words.size() == 3 && words[2][0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    words[2] = std::string(cwd) + "/" + words[2];
  }
  std::string request;
  for (const std::string& w : words) {
    if (w.find('\n') != std::string::npos) {
      std::fputs("kovra-ctl: arguments cannot hold line breaks\n", stderr);
      return 2;
    }
    request += (request.empty() ? "" : " ") + w;
  }
  request += "\n";

  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder + "/" + pid;
  if (path.size() >= sizeof address.sun_path) {
    std::fprintf(stderr, "kovra-ctl: socket path too long: %s\n", path.c_str());
    return 1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // With --wait a process still starting up (no socket yet) is tried again
  // every 20 ms until the timeout.
  int fd = -1;
  for (int tries = timeoutSeconds * 50;; --tries) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
    int error = errno;
    close(fd);
    if (!wait || tries <= 0 || (error != ENOENT && error != ECONNREFUSED)) {
      std::fprintf(stderr, "kovra-ctl: cannot reach %s: %s\n", path.c_str(), std::strerror(error));
      return 1;
    }
    usleep(20000);
  }
  // Anyone who can write in the folder could have put a socket there: only a
  // server of this user, the process asked for, is believed.
  ucred server{};
  socklen_t credSize = sizeof server;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &server, &credSize) != 0 || credSize != sizeof server ||
      server.uid != geteuid() || std::to_string(server.pid) != pid) {
    std::fprintf(stderr, "kovra-ctl: %s is not served by process %s of this user\n", path.c_str(), pid.c_str());
    close(fd);
    return 1;
  }
  size_t done = 0;
  while (done < request.size()) {
    ssize_t n = send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::fprintf(stderr, "kovra-ctl: cannot send: %s\n", std::strerror(errno));
      return 1;
    }
    done += static_cast<size_t>(n);
  }
  std::string reply;
  if (!ReadReply(fd, timeoutSeconds * 1000, &reply)) {
    std::fprintf(stderr, "kovra-ctl: no answer from process %s\n", pid.c_str());
    close(fd);
    return 1;
  }
  close(fd);
  if (reply.compare(0, 6, "error ") == 0) {
    std::fprintf(stderr, "kovra-ctl: %s", reply.c_str() + 6);
    return 1;
  }
  std::fputs(reply.c_str() + reply.find('\n') + 1, stdout);
  return 0;
}
