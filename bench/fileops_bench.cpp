// Copy, delete and move on a tmpfs against the peers measured in the same
// run: one 1 GiB file against cp (throughput, target 0.9 or more), a tree
// of 10,000 files of 4 KiB against cp -r and rm -r (time, target 1.5 or
// less), a same-drive move of that tree file by file into a folder where
// part of it exists against a bare loop of rename(2) over the same files
// (target 1.5 or less), and a same-drive move of the tree to a free name
// (one rename of the folder) against mv (target 2 or less). Prints each
// median and ratio.
#include "bench/bench_support.h"
#include "bench/quiet_operation_ui.h"
#include "config/settings_record.h"
#include "fileops/delete.h"
#include "fileops/transfer.h"
#include "listing/transfer_list.h"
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

constexpr int kTreeFiles = 10000;
constexpr size_t kTreeFileSize = 4096;
constexpr uint64_t kLargeSize = 1ull << 30;

void WriteFile(const std::string& path, size_t size, unsigned seed) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(seed * 31 + i * 7);
  int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::perror(path.c_str());
  close(fd);
}

// The tree: 100 folders of 100 files.
std::vector<std::string> MakeTree(const std::string& root) {
  std::vector<std::string> files;
  fs::create_directories(root);
  for (int d = 0; d < kTreeFiles / 100; ++d) {
    std::string folder = root + "/D" + std::to_string(d);
    mkdir(folder.c_str(), 0755);
    for (int f = 0; f < 100; ++f) {
      std::string path = folder + "/F" + std::to_string(f) + ".DAT";
      WriteFile(path, kTreeFileSize, static_cast<unsigned>(d * 100 + f));
      files.push_back("D" + std::to_string(d) + "/F" + std::to_string(f) + ".DAT");
    }
  }
  return files;
}

// The items of a whole tree named `name`, as the selection gives them.
TransferList TreeItems(const std::string& name) {
  TransferList list;
  list.Append(name.c_str(), 0x10, 0);
  for (int d = 0; d < kTreeFiles / 100; ++d) {
    std::string folder = name + "\\D" + std::to_string(d);
    list.Append(folder.c_str(), 0x10, 0);
    for (int f = 0; f < 100; ++f)
      list.Append((folder + "\\F" + std::to_string(f) + ".DAT").c_str(), 0x20, kTreeFileSize);
  }
  return list;
}

double Time(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return Seconds(start);
}


}  // namespace

int main(int argc, char** argv) {
  // Parts by name (large, tree); all without.
  auto wanted = [&](const char* part) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], part) == 0) return true;
    return false;
  };
  const BenchTmpfs tmpfs("kovra-fileops-bench", "size=4g");
  if (tmpfs.path().empty()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string& root = tmpfs.path();
  std::printf("on tmpfs at %s%s\n", root.c_str(), tmpfs.mounted() ? " (mounted for the run)" : "");
  HostMapDrive('X', root, DriveKind::Fixed, "BENCH");
  SettingsRecord settings = CreateDefaultSettings("X:\\", DesktopRect{0, 0, 1024, 768});
  settings.CheckMove = 0;
  settings.ChkDelDir = 0;
  QuietUi ui;
  int failures = 0;
  auto report = [&](const char* what, double ours, double peer, const char* peerName, double target, bool higher) {
    double ratio = higher ? peer / ours : ours / peer;
    bool met = higher ? ratio >= target : ratio <= target;
    std::printf("%-44s ours %8.1f ms  %-14s %8.1f ms  ratio %.2f (target %s %.1f)%s\n", what, ours * 1e3, peerName,
                peer * 1e3, ratio, higher ? ">=" : "<=", target, met ? "" : "  NOT MET");
    if (!met) ++failures;
  };

  // One large file.
  if (wanted("large")) {
    fs::create_directories(root + "/big/src");
    fs::create_directories(root + "/big/ours");
    fs::create_directories(root + "/big/cp");
    WriteFile(root + "/big/src/LARGE.BIN", 1 << 20, 1);
    // Grown to 1 GiB by doubling copies of a 1 MiB pattern.
    {
      int fd = open((root + "/big/src/LARGE.BIN").c_str(), O_WRONLY | O_APPEND);
      std::string block(1 << 20, '\0');
      for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 13);
      for (uint64_t have = 1 << 20; have < kLargeSize; have += block.size()) {
        block[0] = static_cast<char>(have >> 20);
        if (write(fd, block.data(), block.size()) < 0) break;
      }
      close(fd);
    }
    std::vector<double> ours, peer;
    TransferList list;
    list.Append("LARGE.BIN", 0x20, kLargeSize);
    for (int round = 0; round < 3; ++round) {
      unlink((root + "/big/cp/LARGE.BIN").c_str());
      unlink((root + "/big/ours/LARGE.BIN").c_str());
      peer.push_back(Time([&] { RunQuietly({"cp", root + "/big/src/LARGE.BIN", root + "/big/cp/LARGE.BIN"}); }));
      ours.push_back(Time([&] { CopyMoveMarked(ui, "X:\\big\\src", list, settings, "X:\\big\\ours", false); }));
    }
    struct stat a {}, b {};
    stat((root + "/big/ours/LARGE.BIN").c_str(), &a);
    stat((root + "/big/cp/LARGE.BIN").c_str(), &b);
    if (a.st_size != b.st_size || a.st_size != static_cast<off_t>(kLargeSize)) {
      std::printf("the copies differ in size\n");
      ++failures;
    }
    double o = Median(ours), p = Median(peer);
    std::printf("1 GiB: ours %.0f MB/s, cp %.0f MB/s\n", kLargeSize / o / 1e6, kLargeSize / p / 1e6);
    report("copy one 1 GiB file (throughput)", o, p, "cp", 0.9, true);
    fs::remove_all(root + "/big");
  }

  // A tree of 10,000 files: copy, delete, moves.
  if (wanted("tree")) {
    MakeTree(root + "/tree/src/T");
    fs::create_directories(root + "/tree/ours");
    fs::create_directories(root + "/tree/cp");
    TransferList items = TreeItems("T");
    std::vector<double> copyOurs, copyPeer, deleteOurs, deletePeer;
    for (int round = 0; round < 3; ++round) {
      copyPeer.push_back(Time([&] { RunQuietly({"cp", "-r", root + "/tree/src/T", root + "/tree/cp/T"}); }));
      copyOurs.push_back(Time([&] { CopyMoveMarked(ui, "X:\\tree\\src", items, settings, "X:\\tree\\ours", false); }));
      deletePeer.push_back(Time([&] { RunQuietly({"rm", "-r", root + "/tree/cp/T"}); }));
      deleteOurs.push_back(Time([&] { DeleteMarked(ui, "X:\\tree\\ours", items, settings); }));
      if (fs::exists(root + "/tree/ours/T") || fs::exists(root + "/tree/cp/T")) {
        std::printf("a tree was left behind\n");
        ++failures;
        fs::remove_all(root + "/tree/ours/T");
        fs::remove_all(root + "/tree/cp/T");
      }
    }
    report("copy a tree of 10,000 files of 4 KiB", Median(copyOurs), Median(copyPeer), "cp -r", 1.5, false);
    report("delete that tree", Median(deleteOurs), Median(deletePeer), "rm -r", 1.5, false);

    // Moves within the drive: file by file into a folder that holds part of
    // the tree, against a rename loop over the same files.
    std::vector<std::string> files = MakeTree(root + "/tree/loop/T");
    std::vector<double> moveOurs, movePeer, wholeOurs, wholePeer;
    for (int round = 0; round < 3; ++round) {
      // Part of it is there: every folder, so each file moves by itself.
      for (int d = 0; d < kTreeFiles / 100; ++d) fs::create_directories(root + "/tree/into/T/D" + std::to_string(d));
      for (int d = 0; d < kTreeFiles / 100; ++d) fs::create_directories(root + "/tree/loopdst/T/D" + std::to_string(d));
      movePeer.push_back(Time([&] {
        for (const std::string& f : files)
          rename((root + "/tree/loop/T/" + f).c_str(), (root + "/tree/loopdst/T/" + f).c_str());
      }));
      moveOurs.push_back(Time([&] { CopyMoveMarked(ui, "X:\\tree\\src", items, settings, "X:\\tree\\into", true); }));
      // Back where they were, for the next round.
      fs::remove_all(root + "/tree/loop");
      fs::rename(root + "/tree/loopdst", root + "/tree/loop");
      fs::rename(root + "/tree/into/T", root + "/tree/src/T");
      // To a free name: one rename of the folder.
      wholePeer.push_back(Time([&] { RunQuietly({"mv", root + "/tree/loop/T", root + "/tree/mv-T"}); }));
      wholeOurs.push_back(Time([&] { CopyMoveMarked(ui, "X:\\tree\\src", items, settings, "X:\\tree\\ours", true); }));
      fs::rename(root + "/tree/mv-T", root + "/tree/loop/T");
      fs::rename(root + "/tree/ours/T", root + "/tree/src/T");
    }
    report("same-drive move of the tree, file by file", Median(moveOurs), Median(movePeer), "rename loop", 1.5,
           false);
    report("same-drive move of the tree to a free name", Median(wholeOurs), Median(wholePeer), "mv", 2.0, false);
  }

  HostMapDrive('X', "", DriveKind::None);
  return failures == 0 ? 0 : 1;
}
