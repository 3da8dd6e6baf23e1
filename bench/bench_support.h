// What the benchmarks share: timing and medians, the bare directory peer, a
// small fast random source, and running a peer program without a shell.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Seconds since `since`.
inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The median of `values` (not empty).
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The bare peer of every listing: readdir plus fstatat over one folder, the
// least any program does to list names with their metadata. Returns the
// entries seen, or -1.
inline long ReaddirFstatat(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return -1;
  int fd = dirfd(dir);
  long count = 0;
  while (dirent* entry = readdir(dir)) {
    struct stat info;
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) ++count;
  }
  closedir(dir);
  return count;
}

// The bare recursive walk: readdir plus fstatat over a folder and, depth
// first, every folder below it (no links followed). Returns the entries
// seen, or -1.
inline long ReaddirFstatatTree(int parent, const char* name) {
  int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -1;
  }
  long count = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.' && (!entry->d_name[1] || (entry->d_name[1] == '.' && !entry->d_name[2]))) continue;
    struct stat info;
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    ++count;
    if (S_ISDIR(info.st_mode)) {
      long below = ReaddirFstatatTree(fd, entry->d_name);
      if (below > 0) count += below;
    }
  }
  closedir(dir);
  return count;
}

// A xorshift generator: the same data in every run.
class Random {
 public:
  explicit Random(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
  // Small values much more often than large ones.
  uint32_t Skewed(uint32_t n) {
    uint32_t a = Below(n), b = Below(n);
    return static_cast<uint32_t>(uint64_t{std::min(a, b)} * std::min(a, b) / n);
  }

 private:
  uint64_t s_;
};

// Runs `argv` (argv[0] looked up on PATH) in `folder` (empty: here) with its
// standard streams on /dev/null, or its standard output into the file
// `output` when given, never through a shell; returns its exit status, or -1.
inline int RunQuietly(const std::vector<std::string>& argv, const std::string& folder = "",
                      const std::string& output = "") {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDWR);
    int out = output.empty() ? devnull : open(output.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    dup2(devnull, 0);
    dup2(out, 1);
    dup2(devnull, 2);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
