// Extracting one ZIP archive with UNZIP.DLL (loaded as the program loads it)
// against Info-ZIP unzip on the same archive in the same run. Prints the
// median times and their ratio (target: 1.0 or less).
#include "bench/bench_support.h"
#include "win16/host.h"
#include "win16/kernel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An odd count, so the median is one measured time: the fourth of seven in order.
constexpr int kRounds = 7;

using bench::Median;
using bench::RunQuietly;
using bench::Seconds;

// A mixed tree: many small text files, some larger compressible ones and a
// few incompressible ones (about 40 MB in all).
void MakeTree(const std::string& root) {
  // The seed is fixed and the standard defines the mt19937 sequence, so every run packs the same
  // file contents.
  std::mt19937 rng(42);
  const char* words[] = {"kovra ", "archive ", "member ", "folder ", "listing ", "extract ", "\n"};
  for (int d = 0; d < 10; ++d) {
    std::string dir = root + "/dir" + std::to_string(d);
    fs::create_directories(dir);
    for (int f = 0; f < 100; ++f) {
      std::string text;
      // Sizes run from 2,000 to 31,999 bytes. Whole words are added until the size is reached, so
      // a file can exceed it by up to 7 bytes.
      size_t size = 2000 + rng() % 30000;
      while (text.size() < size) text += words[rng() % 7];
      std::ofstream(dir + "/text" + std::to_string(f) + ".txt", std::ios::binary) << text;
    }
  }
  for (int f = 0; f < 4; ++f) {
    std::string data(4 << 20, '\0');
    // The cast keeps the low 8 bits of each number, which leaves a compressor nothing to gain.
    for (auto& c : data) c = static_cast<char>(rng());
    std::ofstream(root + "/random" + std::to_string(f) + ".bin", std::ios::binary) << data;
  }
  std::string zeros(8 << 20, '\0');
  std::ofstream(root + "/zeros.bin", std::ios::binary) << zeros;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/kovra-unzip-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string work = pattern;
  MakeTree(work + "/src");
  // The archive is written one level above src, so zip does not meet its own output while packing.
  // Failure here ends with status 0, as a skipped run, whereas a missing UNZIP.DLL gives 1.
  if (RunQuietly({"zip", "-r", "-q", "-X", "../BENCH.ZIP", "."}, work + "/src") != 0) {
    std::printf("unzip_bench: zip is needed to make the archive\n");
    fs::remove_all(work);
    return 0;
  }
  HostMapDrive('B', work, DriveKind::Fixed);
  HINSTANCE dll = LoadLibrary("UNZIP.DLL");
  // Win16 LoadLibrary reports failure as a value below 32, not only as null.
  if (reinterpret_cast<uintptr_t>(dll) < 32) {
    std::printf("unzip_bench: UNZIP.DLL not found\n");
    fs::remove_all(work);
    return 1;
  }
  using Main = int (*)(LPCSTR, LPSTR, DWORD);
  auto unzip = reinterpret_cast<Main>(GetProcAddress(dll, "UnZip"));
  std::vector<double> ours, peer;
  for (int round = 0; round < kRounds; ++round) {
    // Clearing both targets happens before the clock starts, so only extraction is timed. The
    // peer's directory must exist beforehand because unzip runs inside it.
    fs::remove_all(work + "/ours");
    fs::remove_all(work + "/peer");
    fs::create_directories(work + "/peer");
    char output[512];
    auto start = std::chrono::steady_clock::now();
    int result = unzip("-x B:\\BENCH.ZIP B:\\ours\\", output, sizeof output);
    // The time is taken before the result is examined, which keeps the printing out of it. A
    // nonzero result is reported, and its round still counts in the median.
    ours.push_back(Seconds(start));
    if (result != 0) std::printf("unzip_bench: UnZip returned 0x%x\n", result);
    start = std::chrono::steady_clock::now();
    int status = RunQuietly({"unzip", "-q", "-o", "../BENCH.ZIP"}, work + "/peer");
    peer.push_back(Seconds(start));
    if (status != 0) std::printf("unzip_bench: unzip exited with %d\n", status);
  }
  double a = Median(ours), b = Median(peer);
  // The archive's size is read here, so this must come before the work directory is removed.
  std::printf("unzip_bench: extract %.1f MB archive: UNZIP.DLL %.3f s, unzip %.3f s, ratio %.2f (target <= 1.0)\n",
              static_cast<double>(fs::file_size(work + "/BENCH.ZIP")) / 1e6, a, b, a / b);
  FreeLibrary(dll);
  fs::remove_all(work);
  return 0;
}
