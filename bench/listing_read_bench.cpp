// Reading a 100,000- and a 500,000-entry folder into a listing, against
// `ls -l` and a bare readdir + fstatat loop over the same folder in the same
// run, on a tmpfs of its own (or /dev/shm). Prints the median times, their
// ratios (targets at 100,000 entries: at most 0.5 of ls -l, at most 1.6 of
// the bare loop), the same with the window's sort after the read (ls -l sorts
// too) and the resident memory per entry (target: 700 bytes).
#include "bench/bench_support.h"
#include "config/settings_record.h"
#include "listing/classify.h"
#include "listing/listing.h"
#include "listing/read_listing.h"
#include "listing/format.h"
#include "listing/sort.h"
#include "win16/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using bench::Median;
using bench::ReaddirFstatat;
using bench::Seconds;

namespace {

// The resident size of this process in bytes, from /proc/self/status.
long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
  return -1;
}

double LsLong(const std::string& folder) {
  auto start = std::chrono::steady_clock::now();
  if (bench::RunQuietly({"ls", "-l", folder}) != 0) return -1;
  return Seconds(start);
}

// A fresh folder of `count` files, one in 64 a subfolder, with a few sizes.
bool MakeFolder(const std::string& folder, int count) {
  if (mkdir(folder.c_str(), 0777) != 0) return false;
  char buffer[64] = {};
  for (int i = 0; i < count; ++i) {
    char name[32];
    if (i % 64 == 0) {
      std::snprintf(name, sizeof name, "/D%06d", i);
      if (mkdir((folder + name).c_str(), 0777) != 0) return false;
      continue;
    }
    std::snprintf(name, sizeof name, "/F%06d.%s", i, i % 3 ? "DAT" : "TXT");
    int fd = open((folder + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (i % 5 == 0 && write(fd, buffer, static_cast<size_t>(i % 64)) < 0) return false;
    close(fd);
  }
  return true;
}

// Formats the items of one full screen (45 rows of the multi-column layout),
// as the window does before its first paint.
void FormatFirstScreen(const Listing& listing, const SettingsRecord& settings) {
  int16_t items = DisplayItemsFromSettings(settings);
  ItemFormat format = MakeItemFormat(listing, items, settings);
  char line[1024];
  size_t bytes = 0;
  int shown = 0;
  for (const auto* node = listing.head(); node && shown < 45 * 6; node = node->next, ++shown)
    bytes += FormatItem(format, node->entry, line);
  if (bytes == 0) std::puts("nothing formatted");
}

bool Measure(const std::string& host, const char* dosPath, int count, int rounds, const SettingsRecord& settings) {
  SortState sort;
  InitSortState(sort, settings);
  // Memory first, from a trimmed heap: what a held listing keeps resident.
  malloc_trim(0);
  long before = ResidentBytes();
  auto* held = new Listing;
  if (!ReadListing(*held, dosPath, "*.*", false)) return false;
  malloc_trim(0);
  long after = ResidentBytes();
  int32_t entries = held->count();
  delete held;

  std::vector<double> bare, ls, ours, sorted;
  long bareCount = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    bareCount = ReaddirFstatat(host);
    bare.push_back(Seconds(start));
    ls.push_back(LsLong(host));
    Listing listing;
    start = std::chrono::steady_clock::now();
    if (!ReadListing(listing, dosPath, "*.*", false)) return false;
    ours.push_back(Seconds(start));
    Listing again;
    start = std::chrono::steady_clock::now();
    if (!ReadListing(again, dosPath, "*.*", false) || !SortListing(again, sort, settings)) return false;
    FormatFirstScreen(again, settings);
    sorted.push_back(Seconds(start));
  }
  double b = Median(bare), l = Median(ls), o = Median(ours), s = Median(sorted);
  std::printf("%d entries (listing holds %d with \"..\"; readdir saw %ld with . and ..)\n", count, entries, bareCount);
  std::printf("  median of %d rounds: ReadListing %.1f ms, readdir+fstatat %.1f ms, ls -l %.1f ms\n", rounds, o * 1e3,
              b * 1e3, l * 1e3);
  std::printf("  ReadListing vs ls -l: %.2f   vs readdir+fstatat: %.2f\n", o / l, o / b);
  std::printf("  ReadListing + SortListing (name, directories first) + first screen %.1f ms: vs ls -l %.2f\n", s * 1e3, s / l);
  std::printf("  resident memory per entry: %.0f bytes\n", static_cast<double>(after - before) / entries);
  return entries == count + 1;
}

}  // namespace

int main() {
  const bench::BenchTmpfs tmpfs("kovra-listing-bench", "size=4g,nr_inodes=2000000");
  if (tmpfs.path().empty()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string& base = tmpfs.path();
  std::printf("folders on %s (%s)\n", base.c_str(), tmpfs.mounted() ? "own tmpfs" : "/dev/shm");
  HostMapDrive('X', base, DriveKind::Fixed, "BENCH");
  SettingsRecord settings{};
  settings.FileHidden = 1;
  settings.FileSystem = 1;
  std::strcpy(settings.SortUserS1, "*.hlp");
  settings.SortType = 0;
  settings.SortDirec = 1;
  settings.SortFileAtr = 1;
  settings.SortDirTop = 1;
  BindListingSettings(&settings);

  bool ok = MakeFolder(base + "/S100K", 100000) && Measure(base + "/S100K", "X:\\S100K", 100000, 7, settings);
  ok = ok && MakeFolder(base + "/S500K", 500000) && Measure(base + "/S500K", "X:\\S500K", 500000, 3, settings);

  BindListingSettings(nullptr);
  HostMapDrive('X', "", DriveKind::None);
  return ok ? 0 : 1;
}
