// KOVRA16.EXE started by an end-to-end test with a private automation
// folder, and the clients run beside it (kovra-ctl, xdotool, xprop).
#pragma once

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;

inline const std::string kProgram = KOVRA_E2E_PROGRAM;
inline const std::string kCtl = KOVRA_E2E_CTL;

// Starts `argv` with `extra` ("NAME=value", replacing what the environment
// has; "NAME=" removes it); standard output and error go to `out` unless it is -1.
inline pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& extra, int out = -1) {
  return e2e::Spawn(argv, e2e::EnvironmentWith(extra), {-1, out, out});
}

// What a client run printed and how it ended.
struct Output {
  int status;
  std::string text;
};

// Runs `argv` to its end with `extra` in the environment.
inline Output RunClient(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {}) {
  std::string name = TempPattern("kovra-e2e-ctl");
  int fd = mkstemp(name.data());
  if (fd < 0) return {-1, ""};
  pid_t pid = Start(argv, extra, fd);
  close(fd);
  int status = pid < 0 ? -1 : e2e::WaitExit(pid, 40);
  std::string text = e2e::Slurp(name);
  unlink(name.c_str());
  return {status, text};
}

// KOVRA16.EXE running with a private automation folder and log, ended at
// the end of the test if it is still there.
class Program {
 public:
  // Starts `launcher` (the program itself by default, or a wrapper and the
  // program) with `args`, the environment plus `env`.
  Program(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::vector<std::string>& launcher = {kProgram})
      : folder_(work_ / "auto"), log_(work_ / "program.log") {
    if (work_.path().empty() || mkdir(folder_.c_str(), 0700) != 0) ADD_FAILURE() << "no folder for the program";
    int fd = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> argv = launcher;
    argv.insert(argv.end(), args.begin(), args.end());
    // The desktop's applications and defaults are the test's own (empty
    // unless the test asks otherwise), so nothing the program opens reaches
    // a real program of this machine.
    std::string data = work_ / "xdg-data", config = work_ / "xdg-config";
    mkdir(data.c_str(), 0700);
    mkdir(config.c_str(), 0700);
    std::vector<std::string> extra{"KOVRA_AUTOMATION=" + folder_, "XDG_DATA_HOME=" + data, "XDG_DATA_DIRS=" + data,
                                   "XDG_CONFIG_HOME=" + config, "XDG_CONFIG_DIRS=" + config};
    for (const std::string& x : env) {
      std::string name = x.substr(0, x.find('=') + 1);
      for (auto at = extra.begin(); at != extra.end();) at = at->compare(0, name.size(), name) == 0 ? extra.erase(at) : at + 1;
    }
    extra.insert(extra.end(), env.begin(), env.end());
    pid_ = Start(argv, extra, fd);
    if (fd >= 0) close(fd);
  }
  ~Program() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      e2e::WaitExit(pid_, 5);
    }
  }
  pid_t Pid() const { return pid_; }
  // Sends one automation request (words) and returns the reply.
  Output Ctl(const std::vector<std::string>& request, bool wait = false) const {
    std::vector<std::string> argv{kCtl, "--dir", folder_, "--timeout", kReplySeconds};
    if (wait) argv.push_back("--wait");
    argv.push_back("--pid");
    argv.push_back(std::to_string(pid_));
    argv.insert(argv.end(), request.begin(), request.end());
    return RunClient(argv);
  }
  // The exit status once the program has ended (-1: still running after `seconds`).
  int Exit(int seconds) {
    if (status_ < 0) status_ = e2e::WaitExit(pid_, seconds);
    return status_;
  }
  // What the program wrote on standard output and error.
  std::string Log() const { return e2e::Slurp(log_); }
  // The handle of the first listed window of class `cls`, or "".
  std::string Window(const std::string& cls) const {
    std::stringstream lines(Ctl({"windows"}).text);
    std::string line;
    while (std::getline(lines, line)) {
      size_t tab = line.find('\t');
      if (tab != std::string::npos && line.compare(tab + 1, cls.size() + 1, cls + "\t") == 0) return line.substr(0, tab);
    }
    return "";
  }
  // Asks until a message box is open; its reply line, or "".
  std::string AwaitBox(int seconds) const {
    auto until = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < until) {
      Output box = Ctl({"box"}, true);
      if (box.status == 0 && !box.text.empty()) return box.text;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

 private:
  TempFolder work_{"kovra-e2e"};
  std::string folder_;
  std::string log_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// Under LeakSanitizer: the D-Bus library SDL loads keeps a buffer to the end
// of the process (nothing of ours); that one library is let off for a program
// given Env(). The suppressions file goes with this object.
class SdlLeakAllowance {
 public:
  SdlLeakAllowance() {
    std::string pattern = TempPattern("kovra-e2e-lsan");
    char* name = pattern.data();
    int fd = mkstemp(name);
    if (fd < 0) return;
    const char kLetOff[] = "leak:libdbus-1.so\n";
    bool written = write(fd, kLetOff, sizeof kLetOff - 1) == static_cast<ssize_t>(sizeof kLetOff - 1);
    close(fd);
    path_ = name;
    if (!written) unlink(name);
  }
  ~SdlLeakAllowance() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  SdlLeakAllowance(const SdlLeakAllowance&) = delete;
  SdlLeakAllowance& operator=(const SdlLeakAllowance&) = delete;
  // The LSAN_OPTIONS entry, the environment's own options kept.
  std::string Env() const {
    const char* lsan = std::getenv("LSAN_OPTIONS");
    return "LSAN_OPTIONS=" + std::string(lsan && *lsan ? std::string(lsan) + ":" : "") + "suppressions=" + path_;
  }

 private:
  std::string path_;
};

}  // namespace e2e
