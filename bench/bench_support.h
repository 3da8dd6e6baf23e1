// What the benchmarks share: timing and medians, the bare directory peer, a
// small fast random source, running a peer program without a shell, and
// waiting for a started program to come to rest, a tmpfs for the run.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// A folder on a tmpfs for one run: a tmpfs of its own (`options` as for
// mount) on a fresh folder of the temporary folder when this process may
// mount, else a fresh folder of /dev/shm. It goes, unmounted or removed,
// with the object. path() is empty when neither could be made.
class BenchTmpfs {
 public:
  BenchTmpfs(const std::string& name, const char* options) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!mkdtemp(folder.data())) return;
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0) {
      path_ = folder;
      mounted_ = true;
      return;
    }
    rmdir(folder.c_str());
    folder = "/dev/shm/" + name + "-XXXXXX";
    if (mkdtemp(folder.data())) path_ = folder;
  }
  ~BenchTmpfs() {
    if (path_.empty()) return;
    if (mounted_) {
      umount2(path_.c_str(), MNT_DETACH);
      rmdir(path_.c_str());
    } else {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  BenchTmpfs(const BenchTmpfs&) = delete;
  BenchTmpfs& operator=(const BenchTmpfs&) = delete;

  const std::string& path() const { return path_; }
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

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

// Ends process `pid` at once and reaps it.
inline void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Asks the automation socket at `path` until it answers "idle"; false when
// that did not happen within `seconds`.
inline bool AwaitIdle(const std::string& path, double seconds) {
  auto start = std::chrono::steady_clock::now();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  while (Seconds(start) < seconds) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      const char request[] = "idle\n";
      std::string reply;
      if (write(fd, request, sizeof request - 1) == static_cast<ssize_t>(sizeof request - 1)) {
        char buffer[256];
        ssize_t n;
        while (reply.find('\n') == std::string::npos && (n = read(fd, buffer, sizeof buffer)) > 0) reply.append(buffer, n);
      }
      close(fd);
      return reply.compare(0, 3, "ok ") == 0;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// A home of its own for KOVRA16.EXE of build tree `tree` under folder
// `root`: the program linked in (copied where links fail), the layer found
// at $ORIGIN/../windows/system, its key map, drive C: at root/c, a private
// automation folder root/auto and `settings` as KOVRA16.INI. Returns the
// home folder.
inline std::string MakeProgramHome(const std::filesystem::path& tree, const std::string& root,
                                   const std::string& settings) {
  std::error_code error;
  const std::string home = root + "/c/KOVRA";
  std::filesystem::create_directories(home, error);
  std::filesystem::create_directories(root + "/auto", error);
  // The automation folder must be private to the user, or automation is off.
  std::filesystem::permissions(root + "/auto", std::filesystem::perms::owner_all, error);
  std::filesystem::create_directory_symlink(tree / "windows", root + "/c/windows", error);
  const std::string program = (tree / "home" / "KOVRA16.EXE").string();
  if (link(program.c_str(), (home + "/KOVRA16.EXE").c_str()) != 0) {
    std::filesystem::copy_file(program, home + "/KOVRA16.EXE", error);
  }
  std::filesystem::copy_file(tree / "home" / "KOVRA16.KEY", home + "/KOVRA16.KEY", error);
  std::ofstream(home + "/drives.map", std::ios::binary) << "C " << root << "/c fixed\n";
  std::ofstream(home + "/KOVRA16.INI", std::ios::binary) << settings;
  return home;
}

}  // namespace bench
