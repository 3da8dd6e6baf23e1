// An idle instance: KOVRA16.EXE showing a folder with the information
// pane's clock running (date, time text and analog hands), left alone for
// 10 s, beside two peers started at the same moment: a bare loop that
// wakes every 200 ms as the clock's timer does, and sleep(1). Prints the
// CPU each used (from /proc/PID/schedstat, in nanoseconds) as a share of
// one core and as a ratio to the bare wake-up loop, and the program's
// wake-ups (voluntary context switches). The goal: under 0.5 % of a core,
// the clock's timer the only thing that wakes it. On the headless display,
// and on a private Xvfb through SDL when Xvfb is installed.
#include "bench/bench_support.h"
#include "tests/e2e/e2e_support.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIdleSeconds = 10;


// The CPU time process `pid` has used, in nanoseconds; -1 when it is gone.
double CpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  if (!(in >> ns)) return -1;
  // Its threads' time too: the first field covers only the main thread.
  double all = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream t(task.path() / "schedstat");
    double n = 0;
    if (t >> n) all += n;
  }
  return all > 0 ? all : ns;
}

// The voluntary context switches of `pid`'s threads: how often it slept and woke.
long Wakeups(pid_t pid) {
  long all = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.compare(0, 24, "voluntary_ctxt_switches:") == 0) all += std::atol(line.c_str() + 24);
    }
  }
  return all;
}


struct Measured {
  double programNs = -1, wakeupPeerNs = -1, sleepNs = -1;
  long programWakeups = 0;
};

// One idle stretch of the program beside its two peers.
bool MeasureIdle(const std::string& program, const std::string& peer, const std::string& root,
                 const std::vector<std::string>& env, Measured* out) {
  pid_t pid = e2e::Spawn({program, "C:\\"}, e2e::EnvironmentWith(env), {-1, e2e::kDevNull, e2e::kDevNull});
  bool idle = pid > 0 && bench::AwaitIdle(root + "/auto/" + std::to_string(pid), 30);
  if (!idle) {
    bench::End(pid);
    return false;
  }
  // Past the start-up: whatever it does from here on is its idle work.
  pid_t wakeups = e2e::Spawn({peer}, e2e::EnvironmentWith({}), {-1, e2e::kDevNull, e2e::kDevNull});
  pid_t sleeper = e2e::Spawn({"sleep", std::to_string(kIdleSeconds + 5)}, e2e::EnvironmentWith({}),
                             {-1, e2e::kDevNull, e2e::kDevNull});
  const double p0 = CpuNs(pid), w0 = CpuNs(wakeups), s0 = CpuNs(sleeper);
  const long c0 = Wakeups(pid);
  std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
  out->programNs = CpuNs(pid) - p0;
  out->wakeupPeerNs = CpuNs(wakeups) - w0;
  out->sleepNs = CpuNs(sleeper) - s0;
  out->programWakeups = Wakeups(pid) - c0;
  bench::End(pid);
  bench::End(wakeups);
  bench::End(sleeper);
  std::error_code error;
  std::filesystem::remove(root + "/auto/" + std::to_string(pid), error);
  std::filesystem::remove(root + "/desktop/" + std::to_string(pid) + ".reg", error);
  std::filesystem::remove(root + "/desktop/" + std::to_string(pid) + ".sock", error);
  return out->programNs >= 0 && out->wakeupPeerNs >= 0 && out->sleepNs >= 0;
}

void Report(const char* display, const Measured& m) {
  const double span = kIdleSeconds * 1e9;
  std::printf("idle %-8s KOVRA16.EXE %.3f %% of a core (%.1f ms, %ld wake-ups in %d s); 200 ms wake-up peer %.3f %%; "
              "sleep %.3f %%; ratio to the wake-up peer %.2f (target: under 0.5 %% of a core)\n",
              display, m.programNs / span * 100, m.programNs / 1e6, m.programWakeups, kIdleSeconds,
              m.wakeupPeerNs / span * 100, m.sleepNs / span * 100,
              m.wakeupPeerNs > 0 ? m.programNs / m.wakeupPeerNs : 0.0);
}

}  // namespace

int main() {
  std::error_code error;
  std::filesystem::path tree = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
  const std::string program = (tree / "home" / "KOVRA16.EXE").string();
  const std::string peer = (tree / "bench" / "peers" / "timer_wakeups_peer").string();
  if (access(program.c_str(), X_OK) != 0 || access(peer.c_str(), X_OK) != 0) {
    std::printf("idle: %s or %s is missing\n", program.c_str(), peer.c_str());
    return 1;
  }
  // A home of its own, with the clock showing and nothing kept between runs.
  std::string pattern = TempPattern("kovra-idle-bench");
  if (!mkdtemp(pattern.data())) return 1;
  const std::string root = pattern;
  const std::string home = bench::MakeProgramHome(
      tree, root,
      "[Kovra.ini]\r\nSaveStatus = 0\r\nInfoWinType= 0\r\nInfoWatch  = 1\r\nInfoAWatch = 1\r\n"
      "ToolBar    = 1\r\nDriveBar   = 1\r\n");
  const std::string home_program = home + "/KOVRA16.EXE";
  std::vector<std::string> env{"KOVRA_AUTOMATION=" + root + "/auto", "KOVRA_DESKTOP=" + root + "/desktop",
                               "KOVRA_DRIVEMAP=", "WAYLAND_DISPLAY="};

  int status = 0;
  Measured headless;
  std::vector<std::string> headlessEnv = env;
  headlessEnv.push_back("KOVRA_DISPLAY=headless");
  headlessEnv.push_back("DISPLAY=");
  if (MeasureIdle(home_program, peer, root, headlessEnv, &headless)) {
    Report("headless", headless);
  } else {
    std::printf("idle: the headless program never came to rest\n");
    status = 1;
  }
  if (e2e::OnPath("Xvfb")) {
    std::string display;
    pid_t x = e2e::StartXvfb({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}, &display, {},
                             e2e::EnvironmentWith({"WAYLAND_DISPLAY="}), {-1, e2e::kDevNull, e2e::kDevNull});
    if (!display.empty()) {
      std::vector<std::string> sdlEnv = env;
      sdlEnv.push_back("KOVRA_DISPLAY=sdl");
      sdlEnv.push_back("SDL_VIDEODRIVER=x11");
      sdlEnv.push_back("DISPLAY=" + display);
      Measured sdl;
      if (MeasureIdle(home_program, peer, root, sdlEnv, &sdl)) {
        Report("sdl/Xvfb", sdl);
      } else {
        std::printf("idle: the program on Xvfb never came to rest\n");
        status = 1;
      }
    }
    bench::End(x);
  } else {
    std::printf("idle: sdl/Xvfb skipped, Xvfb is not installed (package xvfb)\n");
  }
  std::filesystem::remove_all(root, error);
  return status;
}
