// Test support for the file operations: a sandbox drive with the default
// settings, host trees made and read back whole (every file's bytes, every
// folder, every link's target text) so two trees compare byte for byte,
// and a tmpfs of a chosen size mounted inside the sandbox.
#pragma once

#include "config/settings_record.h"
#include "support/sandbox.h"
#include "support/small_tmpfs.h"
#include "support/scripted_operation_ui.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <functional>
#include <chrono>

namespace fileops_test {

namespace fs = std::filesystem;

// Every entry below `folder`: files by their bytes, folders as "<dir>",
// links as "-> target".
using Tree = std::map<std::string, std::string>;

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::string();
  std::string data(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  return data;
}

inline Tree ReadTree(const std::string& folder) {
  Tree tree;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return tree;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string relative = it->path().lexically_relative(folder).string();
    if (it->is_symlink(ec)) {
      tree[relative] = "-> " + fs::read_symlink(it->path(), ec).string();
    } else if (it->is_directory(ec)) {
      tree[relative] = "<dir>";
    } else {
      tree[relative] = ReadAll(it->path().string());
    }
  }
  return tree;
}

// Bytes that differ from file to file and from place to place.
inline std::string Pattern(size_t size, unsigned seed) {
  std::string data(size, '\0');
  std::mt19937 rng(seed);
  for (size_t i = 0; i < size; i += 4) {
    uint32_t v = rng();
    for (size_t k = 0; k < 4 && i + k < size; ++k) data[i + k] = static_cast<char>(v >> (8 * k));
  }
  return data;
}

inline void WriteAll(const std::string& path, const std::string& data) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// The MS-DOS stamp of a host file's modification time (local time).
inline void SetHostTime(const std::string& path, int year, int month, int day, int hour = 12) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  time_t when = mktime(&t);
  struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Runs `run` in a child process and kills it after `delay`; returns whether
// the child finished by itself first.
inline bool KillAfter(std::chrono::microseconds delay, const std::function<void()>& run) {
  pid_t child = fork();
  if (child == 0) {
    run();
    _exit(0);
  }
  auto until = std::chrono::steady_clock::now() + delay;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return WIFEXITED(status);
}

// A sandbox drive T: and the default settings, for the operations' tests.
class OperationTest : public ::testing::Test {
 protected:
  OperationTest() {
    settings = CreateDefaultSettings("T:\\", DesktopRect{0, 0, 1024, 768});
  }
  // The DOS path of `relative` ("/" may be used) on T:.
  std::string Dos(const std::string& relative = "") const {
    std::string path = sandbox.dos(relative);
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  std::string Host(const std::string& relative = "") const { return sandbox.hostPath(relative); }

  SandboxDrive sandbox{'T'};
  SettingsRecord settings{};
  ScriptedOperationUi ui;
};

}  // namespace fileops_test
