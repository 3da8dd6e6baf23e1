// Start-up: from starting KOVRA16.EXE to its main window painted and idle
// (the automation endpoint's "idle" answer), against the least an SDL
// program does to paint one window (bench/peers/sdl_window.cpp), both on
// one private Xvfb in the same run. Prints both medians and their ratio.
#include "bench/bench_support.h"
#include "tests/e2e/e2e_support.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;

// Starts `argv` with this process's environment and `extra` on top (never
// a Wayland display); its standard output goes to `out` (-1: /dev/null),
// its errors to /dev/null.
pid_t Spawn(const std::vector<std::string>& argv, std::vector<std::string> extra, int out = -1) {
  extra.push_back("WAYLAND_DISPLAY=");
  return e2e::Spawn(argv, e2e::EnvironmentWith(extra), {-1, out >= 0 ? out : e2e::kDevNull, e2e::kDevNull});
}



// A private X server; its display name, or "" when it would not start.
class XServer {
 public:
  std::string Start() {
    std::string display;
    pid_ = e2e::StartXvfb({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}, &display, {},
                          e2e::EnvironmentWith({"WAYLAND_DISPLAY="}), {-1, e2e::kDevNull, e2e::kDevNull});
    return display;
  }
  ~XServer() { bench::End(pid_); }

 private:
  pid_t pid_ = -1;
};

}  // namespace

int main() {
  std::error_code error;
  std::filesystem::path tree = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
  const std::string program = (tree / "home" / "KOVRA16.EXE").string();
  const std::string peer = (tree / "bench" / "peers" / "sdl_window_peer").string();
  if (access(program.c_str(), X_OK) != 0 || access(peer.c_str(), X_OK) != 0) {
    std::printf("startup: %s or %s is missing\n", program.c_str(), peer.c_str());
    return 1;
  }
  if (!e2e::OnPath("Xvfb")) {
    std::printf("startup: skipped, Xvfb is not installed (package xvfb)\n");
    return 0;
  }
  XServer x;
  const std::string display = x.Start();
  if (display.empty()) {
    std::printf("startup: the private Xvfb did not start\n");
    return 1;
  }

  // A home of its own: the program linked in, a drive map, its key map and
  // settings that keep no state from one run to the next.
  char pattern[] = "/tmp/kovra-startup-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  const std::string home = bench::MakeProgramHome(tree, root, "[Kovra.ini]\r\nSaveStatus = 0\r\n");

  const std::vector<std::string> displayEnv{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"};
  std::vector<std::string> programEnv = displayEnv;
  programEnv.push_back("KOVRA_DISPLAY=sdl");
  programEnv.push_back("KOVRA_AUTOMATION=" + root + "/auto");
  programEnv.push_back("KOVRA_DESKTOP=" + root + "/desktop");

  auto runProgram = [&]() -> double {
    auto start = Clock::now();
    pid_t pid = Spawn({home + "/KOVRA16.EXE"}, programEnv);
    bool idle = pid > 0 && bench::AwaitIdle(root + "/auto/" + std::to_string(pid), 30);
    double seconds = bench::Seconds(start);
    bench::End(pid);
    // What a killed process leaves: nothing the next run should clean up.
    std::filesystem::remove(root + "/auto/" + std::to_string(pid), error);
    std::filesystem::remove(root + "/desktop/" + std::to_string(pid) + ".reg", error);
    std::filesystem::remove(root + "/desktop/" + std::to_string(pid) + ".sock", error);
    return idle ? seconds : -1;
  };
  auto runPeer = [&]() -> double {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    auto start = Clock::now();
    pid_t pid = Spawn({peer}, displayEnv, fds[1]);
    close(fds[1]);
    std::string said;
    char c;
    while (pid > 0 && said.find('\n') == std::string::npos && read(fds[0], &c, 1) == 1) said += c;
    double seconds = bench::Seconds(start);
    close(fds[0]);
    bench::End(pid);
    return said == "painted\n" ? seconds : -1;
  };

  // One of each first, so the page cache and the X server are warm for both.
  runProgram();
  runPeer();
  std::vector<double> programTimes, peerTimes;
  for (int i = 0; i < kRuns; ++i) {
    double p = runProgram();
    double q = runPeer();
    if (p < 0 || q < 0) {
      std::printf("startup: a run failed (program %s, peer %s)\n", p < 0 ? "no idle" : "ok", q < 0 ? "no paint" : "ok");
      std::filesystem::remove_all(root, error);
      return 1;
    }
    programTimes.push_back(p);
    peerTimes.push_back(q);
  }
  std::filesystem::remove_all(root, error);
  double program_ms = bench::Median(programTimes) * 1000;
  double peer_ms = bench::Median(peerTimes) * 1000;
  std::printf("startup to the first painted window (median of %d): KOVRA16.EXE %.1f ms, SDL peer %.1f ms\n", kRuns,
              program_ms, peer_ms);
  std::printf("ratio %.2f (target <= 2)\n", program_ms / peer_ms);
  return 0;
}
