// The directory tree on a prepared tree of 20,400 folders (10 x 40 x 50) in
// $TMPDIR (else /tmp), each figure against a peer measured in the same run:
//   - scanning the drive (no progress dialog), against
//     `find DIR -xdev -type d` (target: at most 1.2);
//   - loading the drive's tree file, against that scan (target: at most 0.1);
//   - the tree window's first screen drawn, against one full repaint of a
//     file list window of the same size on a folder of as many entries as
//     the screen shows lines (target: at most 1.5).
#include "bench/bench_support.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "framework/w_win.h"
#include "listing/classify.h"
#include "views/file_list_win.h"
#include "views/picker_environment.h"
#include "views/tree_file.h"
#include "views/tree_list_win.h"
#include "views/tree_scan.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using bench::Median;
using bench::Seconds;
using Clock = std::chrono::steady_clock;

namespace {

// These make 10 tops, 400 middles and 20,000 leaves, 20,410 folders below the drive's root.
constexpr int kTop = 10, kMiddle = 40, kLeaves = 50;
constexpr int kRounds = 7;

// Makes each parent before its children, with names such as /TOP03/MID007/LEAF0012. mkdir fails on
// a name that exists, so `root` must be there and empty of these. The first failure returns false
// and leaves the partial tree for main to remove.
bool MakeTree(const std::string& root) {
  char name[64];
  for (int a = 0; a < kTop; ++a) {
    std::snprintf(name, sizeof name, "/TOP%02d", a);
    std::string top = root + name;
    if (mkdir(top.c_str(), 0777) != 0) return false;
    for (int b = 0; b < kMiddle; ++b) {
      std::snprintf(name, sizeof name, "/MID%03d", b);
      std::string middle = top + name;
      if (mkdir(middle.c_str(), 0777) != 0) return false;
      for (int c = 0; c < kLeaves; ++c) {
        std::snprintf(name, sizeof name, "/LEAF%04d", c);
        if (mkdir((middle + name).c_str(), 0777) != 0) return false;
      }
    }
  }
  return true;
}

class Frame : public W_Win {
 public:
  Frame() : W_Win("BenchFrame") {
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.x = 0;
    create_.y = 0;
    create_.right = 1024;
    create_.bottom = 768;
  }
  BOOL OnCommand(UINT, UINT, LRESULT*) override { return 1; }
};

// Handles what is queued and returns once the queue is empty, since PeekMessage does not wait.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// UpdateWindow paints before it returns, so the time covers the whole paint and not just a queued
// request. Without the InvalidateRect there would be nothing to paint.
double FullRepaint(HWND window) {
  auto start = Clock::now();
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  return Seconds(start);
}

// Returns 0 when all three ratios meet their targets, 2 when one misses, and 1 when the
// preparation or a measured step fails.
int Run(const std::string& base) {
  const std::string drive = base + "/DRIVE";
  if (mkdir(drive.c_str(), 0777) != 0 || !MakeTree(drive) || mkdir((base + "/home").c_str(), 0777) != 0 ||
      mkdir((base + "/list").c_str(), 0777) != 0)
    return 1;
  HostMapDrive('X', drive, DriveKind::Fixed, "BENCH");
  HostMapDrive('Y', base, DriveKind::Fixed, "HOME");
  // X is the 24th letter: the scan, the load and the tree window must all name the drive mapped
  // above.
  const int number = 24;

  std::vector<double> find, scan, load;
  TreeList tree;
  long nodes = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    if (bench::RunQuietly({"find", drive, "-xdev", "-type", "d"}) != 0) return 1;
    find.push_back(Seconds(start));
    start = Clock::now();
    ScanTree(tree, number, TreeScanOptions{}, nullptr);
    scan.push_back(Seconds(start));
    nodes = tree.count();
  }
  // Saves the last round's scan. The load below is given only the drive number and the directory,
  // so this file name has to be the one it looks for.
  if (!WriteTreeFile(tree, "Y:\\home\\kovra_x.dir")) return 1;
  for (int round = 0; round < kRounds; ++round) {
    // A fresh list each round, built before the clock starts and destroyed after it is read.
    TreeList loaded;
    auto start = Clock::now();
    if (!LoadTreeFile(loaded, number, "Y:\\home")) return 1;
    load.push_back(Seconds(start));
  }

  // The first screen of the tree window against a list window's repaint.
  W_App app;
  InstanceSettings settings("Y:\\home", DesktopRect{0, 0, 1024, 768});
  BindListingSettings(&settings.record);
  PickerEnvironment env;
  env.settings = &settings;
  env.homeDir = "Y:\\home";
  SetPickerEnvironment(env);
  auto* frame = new Frame;
  if (!frame->Create()) return 1;
  TreeListWin::RegisterWindowClass();
  auto* treeWin = new TreeListWin(frame, 5400);
  if (!treeWin->CreateFor(number)) return 1;
  // Both windows get this same size, or the repaint times could not be compared.
  MoveWindow(treeWin->Handle(), 0, 0, 1000, 700, TRUE);
  Pump();
  UpdateWindow(treeWin->Handle());
  // Needs the tree window already sized, as `rows` sets the number of files: 40 rows would give
  // ENTRY000 to ENTRY044. The five extra keep the list full to its last line.
  for (int i = 0; i < treeWin->rows + 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/list/ENTRY%03d.TXT", i);
    std::FILE* f = std::fopen((base + name).c_str(), "w");
    if (f) std::fclose(f);
  }
  KeyMap keyMap{};
  SetDefaultKeyMap(&keyMap);
  char* lastDirs[26] = {};
  ListEnvironment listEnvironment;
  listEnvironment.settings = &settings;
  listEnvironment.keyMap = &keyMap;
  listEnvironment.lastDirByDrive = lastDirs;
  auto* list = new FileListWin(frame, 516, listEnvironment);
  if (!list->CreateAt("Y:\\list")) return 1;
  MoveWindow(list->Handle(), 0, 0, 1000, 700, TRUE);
  Pump();
  UpdateWindow(list->Handle());
  std::vector<double> first, repaint;
  // Alternates the two windows for 21 rounds, so a slow spell of the machine falls on both.
  for (int round = 0; round < kRounds * 3; ++round) {
    first.push_back(FullRepaint(treeWin->Handle()));
    repaint.push_back(FullRepaint(list->Handle()));
  }
  // Copied now because the report needs it after the window object is deleted.
  int rows = treeWin->rows;
  // The window goes first, while the objects behind it still exist; the frame object, parent of
  // the other two, is deleted last.
  DestroyWindow(frame->Handle());
  delete list;
  delete treeWin;
  delete frame;
  // The list's read took a slot of the last-directory table.
  for (char*& slot : lastDirs) FreeMemory(slot);
  // Both bindings refer to locals of this function, so they are dropped before it returns.
  SetPickerEnvironment(PickerEnvironment{});
  BindListingSettings(nullptr);

  double f = Median(find), s = Median(scan), l = Median(load), t = Median(first), r = Median(repaint);
  std::printf("tree of %ld nodes, median of %d rounds:\n", nodes, kRounds);
  std::printf("  scan %.1f ms, find -xdev -type d %.1f ms: ratio %.2f (target 1.2)\n", s * 1e3, f * 1e3, s / f);
  std::printf("  tree file load %.1f ms, scan %.1f ms: ratio %.3f (target 0.1)\n", l * 1e3, s * 1e3, l / s);
  std::printf("  first screen (%d lines) %.3f ms, list window repaint %.3f ms: ratio %.2f (target 1.5)\n", rows,
              t * 1e3, r * 1e3, t / r);
  // For example, scan 55 ms against find 50 ms gives 1.1 and passes; load 11 ms against that scan
  // gives 0.2 and misses.
  bool met = s / f <= 1.2 && l / s <= 0.1 && t / r <= 1.5;
  return met ? 0 : 2;
}

}  // namespace

int main() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset, empty or relative TMPDIR falls back to /tmp. mkdtemp then replaces the X's inside
  // this string, so `base` holds the real name.
  std::string base = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/kovra-tree-bench-XXXXXX";
  if (!mkdtemp(base.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  int result = Run(base);
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
  if (result == 1) std::fprintf(stderr, "tree_bench: the prepared tree could not be made or read\n");
  // A missed target still exits with 0; the printed ratios are what shows it.
  return result == 1 ? 1 : 0;
}
