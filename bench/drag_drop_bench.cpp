// Drops of many files: the receiver's read of a 10,000-name drop block (the
// count, then each name's length and the name, as the file list asks for
// them) against one scan of the same bytes for their NULs, the least any
// reader does. Prints the median times and their ratio. The goal: below
// 200, a parse and a small constant per question; reading the block again
// for every question (the count and 2 questions a name) would be 20,000.
#include "bench/bench_support.h"
#include "views/drop_rules.h"
#include "win16/kernel.h"
#include "win16/shell.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using bench::Median;
using bench::Seconds;

namespace {

constexpr int kNames = 10000;
constexpr int kRounds = 31;

}  // namespace

int main() {
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "C:\\HOME\\ME\\PICTURES\\2027\\IMAGE%05d.JPG", i);
    names.emplace_back(name);
  }
  const std::string bytes = DropBlockBytes(names, POINT{10, 10}, false);
  std::vector<double> receiver, scan;
  size_t sink = 0;
  for (int r = 0; r < kRounds; ++r) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    HDROP drop = reinterpret_cast<HDROP>(block);
    auto t0 = std::chrono::steady_clock::now();
    const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[304];
      UINT length = DragQueryFile(drop, i, nullptr, 0);
      if (length < sizeof path) sink += DragQueryFile(drop, i, path, sizeof path);
    }
    receiver.push_back(Seconds(t0));
    DragFinish(drop);

    auto t1 = std::chrono::steady_clock::now();
    const char* at = bytes.data() + 8;
    const char* end = bytes.data() + bytes.size();
    while (at < end && *at) {
      const char* nul = static_cast<const char*>(std::memchr(at, '\0', static_cast<size_t>(end - at)));
      sink += static_cast<size_t>(nul - at);
      at = nul + 1;
    }
    scan.push_back(Seconds(t1));
  }
  const double d = Median(receiver), s = Median(scan);
  std::printf("drop of %d names: read by the receiver %.3f ms; one scan %.3f ms; ratio %.2f (%zu)\n", kNames, d * 1000,
              s * 1000, d / s, sink % 10);
  return 0;
}
