// Enumerating a 100,000-entry folder through find first/next with a full
// attribute mask, against a bare readdir + fstatat loop over the same folder
// in the same run. Prints the median times and their ratio (target: 1.5 or less).
#include "bench/bench_support.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using bench::Median;
using bench::ReaddirFstatat;
using bench::Seconds;

namespace {

constexpr int kEntries = 100000;
constexpr int kRounds = 7;

long FindFirstNext(const char* pattern) {
  find_t found{};
  long count = 0;
  // The mask 0x3F lets hidden, system and directory entries through as well as plain files. Any
  // nonzero result ends the loop, so an error looks like the end of the folder and shows up only
  // as a low count.
  for (unsigned r = _dos_findfirst(pattern, 0x3F, &found); r == 0; r = _dos_findnext(&found)) ++count;
  return count;
}

}  // namespace

int main() {
  const char* tmp = std::getenv("TMPDIR");
  std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/kovra-find-bench-XXXXXX";
  // mkdtemp fills in the X's inside root itself, so root is the real path from here on.
  if (!mkdtemp(root.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  std::string big = root + "/BIG";
  mkdir(big.c_str(), 0777);
  std::vector<std::string> names;
  names.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    char name[16];
    // The names F000000.DAT to F099999.DAT fit the DOS 8.3 form and take 12 bytes with the
    // terminator.
    std::snprintf(name, sizeof name, "F%06d.DAT", i);
    names.emplace_back(name);
    int fd = open((big + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
      std::perror("open");
      return 1;
    }
    close(fd);
  }
  // The find calls take DOS paths, so the folder that readdir opens as root/BIG is X:\BIG to them.
  HostMapDrive('X', root, DriveKind::Fixed, "BENCH");

  std::vector<double> peer, ours;
  long peerCount = 0, ourCount = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    peerCount = ReaddirFstatat(big);
    peer.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    ourCount = FindFirstNext("X:\\BIG\\*.*");
    ours.push_back(Seconds(start));
  }

  // rmdir removes only empty folders, so the files go first, then BIG, then root.
  for (const std::string& name : names) unlink((big + "/" + name).c_str());
  rmdir(big.c_str());
  rmdir(root.c_str());

  double a = Median(peer), b = Median(ours);
  std::printf("entries: readdir+fstatat %ld (with . and ..), find first/next %ld (with . and ..)\n", peerCount,
              ourCount);
  std::printf("median of %d rounds: readdir+fstatat %.1f ms, find first/next %.1f ms\n", kRounds, a * 1e3, b * 1e3);
  std::printf("find first/next vs readdir+fstatat: %.2f\n", b / a);
  // Both loops must have seen 100,002 entries; otherwise the times compare unequal work and the
  // exit status is 1.
  return peerCount == kEntries + 2 && ourCount == kEntries + 2 ? 0 : 1;
}
