// Split, join, the file search and the folder report on a tmpfs against
// the peers measured in the same run: a 1 GiB file split into 64 MiB pieces
// against split -b and joined again against cat of the pieces (time, target
// 1.2 or less each), a tree of 100,000 files searched for *.TXT against
// find -name (target 1.2 or less), and the folder report over that tree
// against du -s --apparent-size (target 1.5 or less). Prints each median and
// ratio (`file_tools_bench [split] [search]`).
#include "bench/bench_support.h"
#include "bench/quiet_operation_ui.h"
#include "fileops/file_search.h"
#include "fileops/split_join.h"
#include "views/details_report.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using bench::BenchTmpfs;
using bench::Median;
using bench::QuietUi;
using bench::RunQuietly;
using bench::Seconds;

namespace {

namespace fs = std::filesystem;

// Times the program's split, join, search and folder report against command-line tools on the same
// tmpfs files. Drive X: is mapped to the tmpfs root, so X:\big and root/big are one folder seen by
// the two sides. The split part passes its pieces on: each side joins what it has just split, and
// the peer's files are deleted before the program's turn. The search part builds one tree and
// reads it in every round. Failed steps, wrong results and missed targets all add to one failure
// count, which decides the exit status.
constexpr uint64_t kLargeSize = 1ull << 30;
// 1 GiB in pieces of 64 MiB makes 16, a number written out again in the list for cat and in the
// printed labels. Change them together.
constexpr int64_t kPieceSize = 64 << 20;
constexpr int kTreeFolders = 1000;
constexpr int kFilesPerFolder = 100;

// Shows nothing and never asks to stop, so the search runs to its end and its time holds no
// display work.
class QuietSearchUi : public SearchUi {
 public:
  void ShowPath(const char*) override {}
  void AnnounceHit(const char*) override {}
  bool StopRequested() override { return false; }
  bool ConfirmStop() override { return false; }
};

// Wall time of one call. For a peer this takes in starting the process and waiting for it to end.
double Time(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return Seconds(start);
}

void WriteLarge(const std::string& path) {
  int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 13);
  for (uint64_t have = 0; have < kLargeSize; have += block.size()) {
    // The first byte carries the block number modulo 256, so neighbouring blocks differ: block 5
    // starts with 5, and block 261 does again. A failed write ends the loop early, and the short
    // source then shows in the size checks of the joined files.
    block[0] = static_cast<char>(have >> 20);
    if (write(fd, block.data(), block.size()) < 0) break;
  }
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  // Without arguments both parts run; otherwise only those named exactly, and an unknown word
  // selects nothing.
  auto wanted = [&](const char* part) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], part) == 0) return true;
    return false;
  };
  // The split part needs 3 GiB at its peak: the source, one set of pieces and one joined file. The
  // size option counts only when a tmpfs can be mounted, not for the /dev/shm folder used
  // otherwise. Declared ahead of the rest, the object removes the folder as main returns, after
  // the drive is unmapped.
  const BenchTmpfs tmpfs("kovra-file-tools-bench", "size=4g");
  if (tmpfs.path().empty()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string& root = tmpfs.path();
  std::printf("on tmpfs at %s%s\n", root.c_str(), tmpfs.mounted() ? " (mounted for the run)" : "");
  HostMapDrive('X', root, DriveKind::Fixed, "BENCH");
  QuietUi ui;
  int failures = 0;
  auto report = [&](const char* what, double ours, double peer, const char* peerName, double target) {
    // Below 1 the program is faster than the peer. With 1300 ms against 1000 ms the ratio is 1.30,
    // which misses a target of 1.2 and counts as a failure.
    double ratio = ours / peer;
    bool met = ratio <= target;
    std::printf("%-44s ours %8.1f ms  %-24s %8.1f ms  ratio %.2f (target <= %.1f)%s\n", what, ours * 1e3, peerName,
                peer * 1e3, ratio, target, met ? "" : "  NOT MET");
    if (!met) ++failures;
  };

  if (wanted("split")) {
    for (const char* dir : {"big/src", "big/ours", "big/peer", "big/back"}) fs::create_directories(root + "/" + dir);
    WriteLarge(root + "/big/src/LARGE.BIN");
    std::vector<double> splitOurs, splitPeer, joinOurs, joinPeer;
    std::vector<std::string> peerPieces;
    for (int round = 0; round < 3; ++round) {
      // Only the source is there as a round starts: the tmpfs holds three times its size.
      unlink((root + "/big/back/LARGE.BIN").c_str());
      fs::remove_all(root + "/big/ours");
      fs::remove_all(root + "/big/peer");
      fs::create_directories(root + "/big/peer");
      splitPeer.push_back(Time([&] {
        // Three-digit numeric suffixes give LARGE.000 to LARGE.015, the names built below for cat.
        if (RunQuietly({"split", "-b", std::to_string(kPieceSize), "-a", "3", "-d", root + "/big/src/LARGE.BIN",
                    root + "/big/peer/LARGE."}) != 0)
          ++failures;
      }));
      peerPieces.clear();
      for (int i = 0; i < 16; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/big/peer/LARGE.%03d", i);
        peerPieces.push_back(root + name);
      }
      std::vector<std::string> cat{"cat"};
      // cat writes its arguments in the order given, so the pieces must be listed by rising number
      // to restore the file.
      cat.insert(cat.end(), peerPieces.begin(), peerPieces.end());
      joinPeer.push_back(Time([&] {
        if (RunQuietly(cat, "", root + "/big/back/PEER.BIN") != 0) ++failures;
      }));
      // Zeroed so that the message below has a defined size to print when stat fails.
      struct stat peerJoined {};
      if (stat((root + "/big/back/PEER.BIN").c_str(), &peerJoined) != 0 ||
          peerJoined.st_size != static_cast<off_t>(kLargeSize)) {
        std::printf("cat made %lld bytes\n", static_cast<long long>(peerJoined.st_size));
        ++failures;
      }
      // Room for ours: the peer's files go first.
      unlink((root + "/big/back/PEER.BIN").c_str());
      fs::remove_all(root + "/big/peer");
      // Removed at the start of the round and made again here, outside the clock, for the split
      // that follows.
      fs::create_directories(root + "/big/ours");
      splitOurs.push_back(Time([&] {
        if (SplitOne(ui, "X:\\big\\src\\LARGE.BIN", "X:\\big\\ours", kPieceSize, false) != OUT_DONE)
          ++failures;
      }));
      joinOurs.push_back(Time([&] {
        // Joins the pieces of the split just timed. The folder was emptied before that split, so
        // LARGE.DIV can only come from it, and the two calls can't change places.
        if (!JoinDivided(ui, "X:\\big\\ours", "LARGE.DIV", "X:\\big\\back")) ++failures;
      }));
    }
    struct stat joined {};
    // Each round deletes the joined file of the one before, so this looks at the last round's
    // result.
    if (stat((root + "/big/back/LARGE.BIN").c_str(), &joined) != 0 || joined.st_size != static_cast<off_t>(kLargeSize)) {
      std::printf("the joined file is not whole\n");
      ++failures;
    }
    report("split a 1 GiB file into 64 MiB pieces", Median(splitOurs), Median(splitPeer), "split -b", 1.2);
    report("join its 16 pieces", Median(joinOurs), Median(joinPeer), "cat", 1.2);
    // Gives back the source, the last pieces and the joined file, about 3 GiB, before the tree is
    // built.
    fs::remove_all(root + "/big");
  }

  if (wanted("search")) {
    // 1,000 folders of 100 files, one in ten a text file.
    for (int d = 0; d < kTreeFolders; ++d) {
      // Ten groups of 100 folders each: d = 257 gives tree/D2/S257.
      std::string folder = root + "/tree/D" + std::to_string(d / 100) + "/S" + std::to_string(d);
      fs::create_directories(folder);
      for (int f = 0; f < kFilesPerFolder; ++f) {
        // F0, F10 and so on up to F90 are the text files, ten in each folder.
        std::string path = folder + "/F" + std::to_string(f) + (f % 10 == 0 ? ".TXT" : ".DAT");
        int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0 && write(fd, "data", 4) < 0) std::perror(path.c_str());
        close(fd);
      }
    }
    std::vector<double> searchOurs, searchPeer, reportOurs, reportPeer;
    size_t found = 0;
    for (int round = 0; round < 3; ++round) {
      searchPeer.push_back(Time([&] { RunQuietly({"find", root + "/tree", "-name", "*.TXT"}); }));
      searchOurs.push_back(Time([&] {
        QuietSearchUi quiet;
        SearchRequest request;
        request.directory = "X:\\tree";
        request.patterns = "*.TXT";
        // A new list for every run keeps hits from piling up over the rounds. Filling and freeing
        // it both fall inside the measured time.
        TransferList hits;
        SearchTree(quiet, request, hits);
        found = hits.Count();
      }));
      reportPeer.push_back(Time([&] { RunQuietly({"du", "-s", "--apparent-size", root + "/tree"}); }));
      // Only the time matters here; the report itself is dropped.
      reportOurs.push_back(Time([&] { DetailsReport("X:\\tree", DetailsSources{}); }));
    }
    // 1000 folders times 100 files, one in ten matching, makes 10,000 hits. `found` is overwritten
    // in each round, so this checks the last one.
    if (found != kTreeFolders * kFilesPerFolder / 10) {
      std::printf("the search found %zu files\n", found);
      ++failures;
    }
    report("search 100,000 files for *.TXT", Median(searchOurs), Median(searchPeer), "find -name", 1.2);
    report("folder report over 100,000 files", Median(reportOurs), Median(reportPeer), "du -s --apparent-size",
           1.5);
  }

  // The mapping is dropped while the folder behind it still exists.
  HostMapDrive('X', "", DriveKind::None);
  return failures == 0 ? 0 : 1;
}
