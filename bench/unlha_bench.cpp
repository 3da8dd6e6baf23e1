// UNLHA.DLL against its peers on the same 100 MB tree, in one run: creating
// lh5 and lh7 archives against jlha-utils (time and packed size), listing and
// extracting them against lhasa. Prints ratios (ours / peer); asserts nothing.
#include "bench/bench_support.h"
#include "win16/host.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::RunQuietly;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::Random;

// Text from a skewed vocabulary, a table of numbers, or noisy binary.
std::string MakeData(size_t n, int kind, Random& r) {
  // Built on the first call and kept for later ones. The words come from a separate generator
  // seeded with 99, so making them draws nothing from r and the vocabulary is the same in every
  // run.
  static std::vector<std::string> words;
  if (words.empty()) {
    Random w(99);
    for (int i = 0; i < 5000; ++i) {
      std::string word;
      for (uint32_t k = 0, len = 2 + w.Below(9); k < len; ++k) word += static_cast<char>('a' + w.Below(26));
      words.push_back(word);
    }
  }
  std::string out;
  out.reserve(n);
  // Each pass adds one whole piece: a word with its separator, a table row, or a single byte.
  // Words and rows can run past n, and the resize after the loop cuts the excess.
  while (out.size() < n) {
    if (kind == 0) {
      out += words[r.Skewed(static_cast<uint32_t>(words.size()))];
      // Of the 16 rolls, 0 gives a line break, 1 a comma and the other 14 a space.
      uint32_t roll = r.Below(16);
      out += roll == 0 ? '\n' : roll == 1 ? ',' : ' ';
    } else if (kind == 1) {
      char line[64];
      // A row is 24 bytes with "ok" and 27 with "retry", so dividing the offset by 31 gives a
      // leading number that never falls but can repeat: rows at offsets 0 and 24 both start with
      // 00000000.
      std::snprintf(line, sizeof line, "%08u,%6u,%4u,%s\n", static_cast<unsigned>(out.size() / 31), r.Below(100000),
                    r.Skewed(1000), r.Below(4) ? "ok" : "retry");
      out += line;
    } else {
      // About seven bytes in eight are masked to 0-31 and the rest keep all eight bits, so the
      // data stays partly compressible: 0xE5 becomes 0x05 unless the roll is 0.
      uint32_t v = r.Below(256);
      out += static_cast<char>(r.Below(8) ? (v & 0x1F) : v);
    }
  }
  out.resize(n);
  return out;
}

// Needs a full path, since access() does not search PATH.
bool Have(const char* program) { return access(program, X_OK) == 0; }

// Runs f the given number of times and returns the shortest wall time, which drops passes slowed
// by other work on the machine. All that f does is timed, including its removal of earlier output.
template <typename F>
double Seconds(F f, int repeats = 1) {
  double best = 1e9;
  for (int i = 0; i < repeats; ++i) {
    auto t0 = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

// Entry points filled in by name through dlsym. The casts there hide a mismatch from the compiler,
// so these signatures have to follow the library's exports.
struct Unlha {
  int (*command)(const char*, char*, uint32_t) = nullptr;
  void* (*open)(void*, const char*, uint32_t) = nullptr;
  int (*first)(void*, const char*, void*) = nullptr;
  int (*next)(void*, void*) = nullptr;
  int (*close)(void*) = nullptr;
};

// Leaves dir present and empty. A missing directory is no error for remove_all, so the first pass
// needs no special case; other errors end in ec and are dropped.
void Clear(const std::string& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
}

}  // namespace

int main() {
  // The library beside the layer: <build>/windows/system, this program in <build>/bench.
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string dllPath = fs::path(self).parent_path().parent_path().string() + "/windows/system/UNLHA.DLL";
  // RTLD_NOW binds the library's functions at load, which keeps symbol lookup out of the first
  // timed call.
  void* dll = dlopen(dllPath.c_str(), RTLD_NOW);
  if (!dll) {
    std::printf("unlha_bench: cannot load %s: %s\n", dllPath.c_str(), dlerror());
    return 1;
  }
  Unlha u;
  u.command = reinterpret_cast<decltype(u.command)>(dlsym(dll, "Unlha"));
  u.open = reinterpret_cast<decltype(u.open)>(dlsym(dll, "UnlhaOpenArchive"));
  u.first = reinterpret_cast<decltype(u.first)>(dlsym(dll, "UnlhaFindFirst"));
  u.next = reinterpret_cast<decltype(u.next)>(dlsym(dll, "UnlhaFindNext"));
  u.close = reinterpret_cast<decltype(u.close)>(dlsym(dll, "UnlhaCloseArchive"));

  char pattern[] = "/tmp/unlha-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string root = pattern;
  HostMapDrive('B', root, DriveKind::Fixed);
  // 100 MB: ten 9 MB files of text, tables and binary, and 1,000 small text files.
  Random r(2024);
  fs::create_directories(root + "/SRC/small");
  size_t total = 0;
  for (int i = 0; i < 10; ++i) {
    // The kind follows the index: files 0, 3, 6 and 9 are text, 1, 4 and 7 tables, 2, 5 and 8
    // binary.
    std::string data = MakeData(9'000'000, i % 3 == 2 ? 2 : i % 3, r);
    std::ofstream(root + "/SRC/big" + std::to_string(i) + ".dat", std::ios::binary) << data;
    total += data.size();
  }
  for (int i = 0; i < 1000; ++i) {
    // Even files are text and odd ones tables, all named .txt. Together with the big files this
    // makes 10 x 9,000,000 + 1,000 x 10,000 = 100,000,000 bytes.
    std::string data = MakeData(10'000, i % 2, r);
    std::ofstream(root + "/SRC/small/f" + std::to_string(i) + ".txt", std::ios::binary) << data;
    total += data.size();
  }
  std::printf("unlha_bench: %.1f MB in %d files\n", total / 1e6, 1010);
  const bool jlha = Have("/usr/bin/jlha"), lhasa = Have("/usr/bin/lhasa");

  struct Method { const char* name; const char* ours; const char* jlha; } methods[] = {
      {"lh5", "-jm2", "a2o5"}, {"lh7", "-jm4", "a2o7"}};
  for (const Method& m : methods) {
    std::string ours = root + "/OURS_" + m.name + ".LZH", peer = root + "/PEER_" + m.name + ".lzh";
    std::string cmd = std::string("u -c1 -n1a2r2x1 ") + m.ours + " B:\\OURS_" + m.name + ".LZH B:\\SRC\\ big0.dat big1.dat big2.dat "
                      "big3.dat big4.dat big5.dat big6.dat big7.dat big8.dat big9.dat small";
    double tOurs = Seconds([&] {
      // The u command updates an archive that already exists, so the old one goes first and each
      // pass builds from nothing.
      fs::remove(ours);
      u.command(cmd.c_str(), nullptr, 0);
    });
    uint64_t sOurs = fs::exists(ours) ? fs::file_size(ours) : 0;
    std::printf("create %s: ours %.2f s, %llu bytes", m.name, tOurs, static_cast<unsigned long long>(sOurs));
    if (jlha) {
      double tPeer = Seconds([&] {
        fs::remove(peer);
        RunQuietly({"/usr/bin/jlha", m.jlha, peer, "big0.dat", "big1.dat", "big2.dat", "big3.dat", "big4.dat", "big5.dat",
             "big6.dat", "big7.dat", "big8.dat", "big9.dat", "small"},
            root + "/SRC");
      });
      uint64_t sPeer = fs::exists(peer) ? fs::file_size(peer) : 0;
      // Below 1 means ours is faster or smaller. If jlha left no archive, sPeer is 0 and the size
      // ratio prints as 0 instead of dividing by it.
      std::printf("; jlha %.2f s, %llu bytes; time ratio %.2f (target <= 0.50), size ratio %.4f (target <= 1.02)",
                  tPeer, static_cast<unsigned long long>(sPeer), tOurs / tPeer,
                  sPeer ? static_cast<double>(sOurs) / sPeer : 0.0);
    }
    std::printf("\n");

    // Listing and extracting the same archive (ours) with both tools.
    std::string dos = std::string("B:\\OURS_") + m.name + ".LZH";
    unsigned char record[200];
    int members = 0;
    double tList = Seconds([&] {
      // Reset in each pass; otherwise the five repeats would add up and report five times the real
      // count.
      members = 0;
      void* h = u.open(nullptr, dos.c_str(), 0x800202);
      for (int rc = u.first(h, "*.*", record); rc == 0; rc = u.next(h, record)) ++members;
      u.close(h);
    }, 5);
    std::printf("list %s (%d members): ours %.4f s", m.name, members, tList);
    if (lhasa) {
      // This time includes starting the lhasa process, while the library's listing runs inside
      // this one.
      double tPeer = Seconds([&] { RunQuietly({"/usr/bin/lhasa", "l", ours}, root); }, 5);
      std::printf("; lhasa %.4f s; ratio %.2f (target <= 1.00)", tPeer, tList / tPeer);
    }
    std::printf("\n");
    std::string outDos = "x -c1 " + dos + " B:\\X_OURS\\";
    double tX = Seconds([&] {
      // Emptying the target is timed for both tools alike, so neither gains from it and neither
      // meets files of an earlier pass.
      Clear(root + "/X_OURS");
      u.command(outDos.c_str(), nullptr, 0);
    }, 3);
    std::printf("extract %s: ours %.2f s", m.name, tX);
    if (lhasa) {
      double tPeer = Seconds([&] {
        Clear(root + "/X_PEER");
        RunQuietly({"/usr/bin/lhasa", "xq", ours}, root + "/X_PEER");
      }, 3);
      std::printf("; lhasa %.2f s; ratio %.2f (target <= 1.00)", tPeer, tX / tPeer);
    }
    std::printf("\n");
  }
  // Unmaps B: before the directory behind it is deleted.
  HostMapDrive('B', "", DriveKind::None);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
