// What the end-to-end tests (and the start-up benchmark) share: finding a
// program on PATH, reading and writing whole files, starting a process with
// a chosen environment and standard streams, waiting for its end, and a
// private Xvfb on a display number it picks itself, and a private runtime
// folder for every process the tests start. No test framework here (but for
// E2E_NEED_PROGRAM), so a benchmark can use it too.
#pragma once

#include "../support/peer_programs.h"
#include "../support/temp_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace e2e {

// True when `name` is an executable in a folder of PATH (/usr/bin:/bin
// when PATH is not set).
inline bool OnPath(const std::string& name) { return HavePeer(name); }

// How long a kovra-ctl request waits for its answer, in seconds (its
// --timeout): the program answers "idle" only once it has nothing left to
// do, and a long operation under the sanitizers on a loaded machine takes
// many times what it takes alone; a program that never answers still fails.
inline const std::string kReplySeconds = "60";

// True in continuous integration (CI=true), where every real-X test must run.
inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// In a test: skips it when `program` is not on PATH, naming the Debian
// package that has it; in continuous integration a missing program fails
// the test instead, so the real-X tests cannot quietly stop running there.
#define E2E_NEED_PROGRAM(program, package)                                                     \
  do {                                                                                         \
    if (!e2e::OnPath(program)) {                                                               \
      if (e2e::InCi()) FAIL() << program << " is not installed (package " << package << ")";   \
      GTEST_SKIP() << program << " is not installed (package " << package << ")";              \
    }                                                                                          \
  } while (0)

// The programs a test process starts keep their per-user runtime files (the
// desktop registry's folders) in a private XDG_RUNTIME_DIR, removed when the
// process ends, never in the user's own.
struct PrivateRuntimeFolder {
  PrivateRuntimeFolder() {
    if (!folder.path().empty()) setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  }
  TempFolder folder{"kovra-e2e-run"};
};
inline const PrivateRuntimeFolder kPrivateRuntimeFolder;

// The whole content of the file at `path`; "" when it cannot be read.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes `bytes` as the whole file at `path`.
inline void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// This process's environment with `extra` ("NAME=value") in place of the
// variables of the same names; an entry "NAME=" only removes the variable.
// Returns the entries, the kept ones first and then those of `extra`.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    if (!replaced) env.push_back(s);
  }
  for (const std::string& x : extra) {
    if (x.back() != '=') env.push_back(x);
  }
  return env;
}

// A descriptor in Streams that stands for /dev/null.
constexpr int kDevNull = -2;

// Where a started process's standard input, output and error come from and
// go to (-1: this process's own, kDevNull: /dev/null), and the folder it
// runs in ("": this process's).
struct Streams {
  Streams(int in_ = -1, int out_ = -1, int err_ = -1, std::string cwd_ = "")
      : in(in_), out(out_), err(err_), cwd(std::move(cwd_)) {}
  int in;
  int out;
  int err;
  std::string cwd;
};

// Starts `argv` (argv[0] looked up on PATH when it has no '/') with exactly
// the environment `env` and the given streams; its process id, or -1 when it
// could not be started.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const Streams& streams = {}) {
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int from[3] = {streams.in, streams.out, streams.err};
  for (int target = 0; target < 3; ++target) {
    if (from[target] == kDevNull) {
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0);
    } else if (from[target] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, from[target], target);
    }
  }
  if (!streams.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, streams.cwd.c_str());
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for process `pid`; its exit status (128 + the signal when a signal
// ended it), or -1 when it has not ended within `seconds`.
inline int WaitExit(pid_t pid, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0 || std::chrono::steady_clock::now() > until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Asks process `pid` to end, and kills it when it has not within five
// seconds; it is reaped either way.
inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (WaitExit(pid, 5) < 0) {
    kill(pid, SIGKILL);
    WaitExit(pid, 5);
  }
}

// Starts `prefix` (a wrapper such as timeout, or nothing) followed by
// "Xvfb -displayfd N" and `options`, with environment `env` and `streams`;
// its process id (-1 when it could not be started) and, in `display`, the
// display name it reported (":7"), or "" when it reported none.
inline pid_t StartXvfb(const std::vector<std::string>& options, std::string* display,
                       const std::vector<std::string>& prefix = {},
                       const std::vector<std::string>& env = EnvironmentWith({}), const Streams& streams = {}) {
  display->clear();
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<std::string> argv = prefix;
  argv.insert(argv.end(), {"Xvfb", "-displayfd", std::to_string(fds[1])});
  argv.insert(argv.end(), options.begin(), options.end());
  pid_t pid = Spawn(argv, env, streams);
  close(fds[1]);
  std::string number;
  char c;
  while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) *display = ":" + number;
  return pid;
}

// A private X server for one test, stopped when this object goes.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { Stop(pid_); }
  // Starts Xvfb with `options` ("-screen", "0", "1024x768x24", ...); true
  // when it runs and has told its display.
  bool Start(const std::vector<std::string>& options) {
    pid_ = StartXvfb(options, &display_);
    return pid_ > 0 && !display_.empty();
  }
  // The display's environment entry, "DISPLAY=:7".
  std::string Env() const { return "DISPLAY=" + display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace e2e
