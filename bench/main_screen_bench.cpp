// The file list window on a 100,000-entry folder on a tmpfs of its own (or
// /dev/shm), on the headless display in this process, each figure against a
// peer measured in the same run:
//   - opening the folder until its first screen is painted, against `ls -l`
//     of the same folder (target: at most 0.6);
//   - one cursor-down command until its repaint is done, against one full
//     repaint of the window (target: at most 0.3);
//   - Page Down from the first to the last entry, the whole run, against the
//     same number of full repaints (target: at most 1.0);
//   - the change check on the unchanged folder, against a full read (target:
//     at most 0.05), and after one file was added (target: at most 1.2);
//   - the resident memory the shown folder adds, per entry (target: 700).
#include "bench/bench_support.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "framework/w_win.h"
#include "listing/classify.h"
#include "listing/read_listing.h"
#include "views/file_list_win.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using bench::Median;
using bench::Seconds;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kEntries = 100000;

long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
  return -1;
}

bool MakeFolder(const std::string& folder, int count) {
  if (mkdir(folder.c_str(), 0777) != 0) return false;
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
    close(fd);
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

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

double LsLong(const std::string& folder) {
  auto start = Clock::now();
  if (bench::RunQuietly({"ls", "-l", folder}) != 0) return -1;
  return Seconds(start);
}

double FullRepaint(HWND list) {
  auto start = Clock::now();
  InvalidateRect(list, nullptr, FALSE);
  UpdateWindow(list);
  return Seconds(start);
}

void Command(HWND list, UINT code) {
  SendMessage(list, WM_COMMAND, code, 0);
  Pump();
  UpdateWindow(list);
}

bool Run(const std::string& base) {
  const std::string host = base + "/BIG";
  if (!MakeFolder(host, kEntries) || mkdir((base + "/home").c_str(), 0777) != 0) return false;
  HostMapDrive('X', base, DriveKind::Fixed, "BENCH");
  W_App app;
  InstanceSettings settings("X:\\home", DesktopRect{0, 0, 1024, 768});
  settings.record.FileHidden = 1;
  settings.record.FileSystem = 1;
  settings.record.ScrollHalf = 0;
  BindListingSettings(&settings.record);
  KeyMap keyMap{};
  SetDefaultKeyMap(&keyMap);
  char* lastDirs[26] = {};
  ListEnvironment environment;
  environment.settings = &settings;
  environment.keyMap = &keyMap;
  environment.lastDirByDrive = lastDirs;
  auto* frame = new Frame;
  if (!frame->Create()) return false;
  auto* list = new FileListWin(frame, 516, environment);
  if (!list->CreateAt("X:\\home")) return false;
  MoveWindow(list->Handle(), 0, 0, 1000, 700, TRUE);
  Pump();
  UpdateWindow(list->Handle());
  HWND hwnd = list->Handle();

  // Opening: the path change with its read, sort and first paint.
  malloc_trim(0);
  const long before = ResidentBytes();
  std::vector<double> opening, ls;
  for (int round = 0; round < 5; ++round) {
    ls.push_back(LsLong(host));
    list->ChangeWindowPath("X:\\home", true);
    UpdateWindow(hwnd);
    auto start = Clock::now();
    if (!list->ChangeWindowPath("X:\\BIG", true)) return false;
    UpdateWindow(hwnd);
    opening.push_back(Seconds(start));
  }
  malloc_trim(0);
  const long after = ResidentBytes();
  const int32_t count = list->listing.count();

  // One cursor move against one full repaint.
  std::vector<double> down, full;
  for (int round = 0; round < 200; ++round) {
    auto start = Clock::now();
    Command(hwnd, CMD_CURSOR_DOWN);
    down.push_back(Seconds(start));
    full.push_back(FullRepaint(hwnd));
  }

  // Page Down from the first entry to the last, against as many repaints.
  // The peer repaints the very screens the run showed, so both draw the same
  // entries from memory equally cold.
  Command(hwnd, CMD_CURSOR_FIRST);
  std::vector<int32_t> shown;
  auto start = Clock::now();
  while (list->cursor < count && shown.size() < 1000000) {
    Command(hwnd, CMD_PAGE_FORWARD);
    shown.push_back(list->cursor);
  }
  const double paging = Seconds(start);
  const int pages = static_cast<int>(shown.size());
  Command(hwnd, CMD_CURSOR_FIRST);
  double repaints = 0;
  for (int32_t at : shown) {
    list->cursor = at;
    FollowCursor(list->geometry, at);
    repaints += FullRepaint(hwnd);
  }
  Command(hwnd, CMD_CURSOR_FIRST);
  double sameScreen = 0;
  for (int i = 0; i < pages; ++i) sameScreen += FullRepaint(hwnd);

  // The change check, unchanged and after one more file, against a full read.
  std::vector<double> unchanged, added, read;
  for (int round = 0; round < 7; ++round) {
    Listing fresh;
    auto t = Clock::now();
    if (!ReadListing(fresh, "X:\\BIG", "*.*", false)) return false;
    read.push_back(Seconds(t));
    t = Clock::now();
    Command(hwnd, CMD_UPDATE_CHECK);
    unchanged.push_back(Seconds(t));
    const std::string name = host + "/NEW" + std::to_string(round) + ".TXT";
    int fd = open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, "new", 3 + round % 2) < 0) return false;
    close(fd);
    t = Clock::now();
    Command(hwnd, CMD_UPDATE_CHECK);
    added.push_back(Seconds(t));
  }
  const bool noticed = list->listing.count() == count + 7;

  const double o = Median(opening), l = Median(ls), d = Median(down), f = Median(full);
  const double u = Median(unchanged), a = Median(added), r = Median(read);
  std::printf("%d entries (the listing holds %d)\n", kEntries, count);
  std::printf("  open until painted %.1f ms, ls -l %.1f ms: ratio %.2f (target 0.6)\n", o * 1e3, l * 1e3, o / l);
  std::printf("  cursor down %.3f ms, full repaint %.3f ms: ratio %.2f (target 0.3)\n", d * 1e3, f * 1e3, d / f);
  std::printf("  Page Down to the end, %d pages %.1f ms, as many repaints of those screens %.1f ms: ratio %.2f (target 1.0)\n",
              pages, paging * 1e3, repaints * 1e3, paging / repaints);
  std::printf("    (as many repaints of the first screen, its entries always at hand: %.1f ms)\n", sameScreen * 1e3);
  std::printf("  change check unchanged %.3f ms, full read %.1f ms: ratio %.3f (target 0.05)\n", u * 1e3, r * 1e3, u / r);
  std::printf("  change check with one file added %.1f ms: ratio %.2f (target 1.2)%s\n", a * 1e3, a / r,
              noticed ? "" : "  NOT NOTICED");
  std::printf("  resident memory of the shown folder: %.0f bytes per entry (target 700)\n",
              static_cast<double>(after - before) / count);

  list->Destroy();
  delete list;
  frame->Destroy();
  delete frame;
  for (char*& slot : lastDirs) FreeMemory(slot);
  BindListingSettings(nullptr);
  HostMapDrive('X', "", DriveKind::None);
  return noticed;
}

}  // namespace

int main() {
  setenv("KOVRA_DISPLAY", "headless", 1);
  char root[] = "/tmp/kovra-main-screen-bench-XXXXXX";
  if (!mkdtemp(root)) {
    std::perror("mkdtemp");
    return 1;
  }
  std::string base = root;
  const bool mounted = mount("tmpfs", root, "tmpfs", 0, "size=2g,nr_inodes=1000000") == 0;
  if (!mounted) {
    rmdir(root);
    char shm[] = "/dev/shm/kovra-main-screen-bench-XXXXXX";
    if (!mkdtemp(shm)) {
      std::perror("mkdtemp");
      return 1;
    }
    base = shm;
  }
  std::printf("folder on %s (%s), headless display\n", base.c_str(), mounted ? "own tmpfs" : "/dev/shm");
  const bool ok = Run(base);
  if (mounted) {
    umount2(root, MNT_DETACH);
    rmdir(root);
  } else {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
  return ok ? 0 : 1;
}
