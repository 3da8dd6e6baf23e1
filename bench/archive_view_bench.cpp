// The archive view and extraction through the program, each against a peer
// measured in the same run:
//   - entering a ZIP of 10,000 members in the file list window until its
//     first screen is painted, against `unzip -v` on it (target: at most 1.0);
//   - entering an LZH of 10,000 members the same way, against `lhasa l`
//     (target: at most 0.5);
//   - extracting a 100 MiB LZH through the archiver object, against
//     `lhasa x` into an empty folder (target: at most 1.1).
#include "archive/archiver_set.h"
#include "archive/command_lines.h"
#include "bench/bench_support.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "framework/w_win.h"
#include "listing/classify.h"
#include "views/file_list_win.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using bench::Median;
using bench::RunQuietly;
using bench::Seconds;
using Clock = std::chrono::steady_clock;

namespace {

// Puts a ZIP and an LZH of the same small files on a scratch drive X:, then times one list window
// entering each archive and the archiver unpacking a large LZH. main makes and removes the scratch
// folder; Run does the rest in order: map the drive, load the archivers, pack, open the windows,
// measure, tear down. Each timing is followed by its peer's on the same files, and medians are
// compared. The targets are only printed: the exit status tells whether the steps ran, not whether
// a target was met.
constexpr int kMembers = 10000;

// Top-level parent for the list window. It answers each command with 1 and does nothing else, so
// no command handling adds to the timings.
class Frame : public W_Win {
 public:
  Frame() : W_Win("BenchFrame") {
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.right = 1024;
    create_.bottom = 768;
  }
  BOOL OnCommand(UINT, UINT, LRESULT*) override { return 1; }
};

// Drains the queue and returns as soon as it is empty; GetMessage would wait here for the next
// message.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool WriteFile(const std::string& path, const std::string& data) {
  int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as a failure. The result is kept first so that the descriptor is closed
  // either way.
  bool ok = write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  return close(fd) == 0 && ok;
}

// 10,000 small files in a folder of `base`; their names go to `names`.
bool MakeMembers(const std::string& folder, std::vector<std::string>& names) {
  // Fails when the folder exists already, so stray files can't upset the member count checked
  // later.
  if (mkdir(folder.c_str(), 0777) != 0) return false;
  for (int i = 0; i < kMembers; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "M%05d.%s", i, i % 3 ? "DAT" : "TXT");
    // Sizes run from 20 to 219 bytes, each file one repeated letter: i = 27 gives M00027.TXT with
    // 47 times "b".
    if (!WriteFile(folder + "/" + name, std::string(static_cast<size_t>(20 + i % 200), static_cast<char>('a' + i % 26))))
      return false;
    names.push_back(name);
  }
  return true;
}

// 100 MiB of text-like data with some noise: lh5 has real work to do.
bool MakeBigFile(const std::string& path) {
  // The fixed seed gives the same bytes in every run, so results of different runs can be
  // compared.
  bench::Random r(7);
  std::string data;
  data.reserve(100u << 20);
  static const char* words[] = {"archive ", "member ", "kovra ", "folder ", "\n", "extract ", "lzh ", "0123 "};
  while (data.size() < (100u << 20)) {
    if (r.Below(16) == 0) data += static_cast<char>(r.Next());
    else data += words[r.Below(8)];
  }
  // The last word may run up to 7 bytes past the limit; this cuts the data to exactly 100 MiB.
  data.resize(100u << 20);
  return WriteFile(path, data);
}

// Makes X:\<archive> of the files `names` in X:\<folder> with UNLHA.
bool Compress(const char* archive, const char* folder, const std::vector<std::string>& names) {
  std::string list;
  BuildNameList(names, list);
  ArchiveRequest r;
  r.archive = archive;
  r.target = folder;
  // Points into the local string, which therefore has to live until Compress returns.
  r.list = list.c_str();
  r.mode = ARC_MODE_ALWAYS;
  r.method = 5;
  LhaObject().showStatus = false;
  return LhaObject().Compress(r);
}

// Wall time of a peer from fork to exit, so its process start counts too. Returns -1 when it can't
// run or exits with an error.
double Peer(const std::vector<std::string>& argv, const std::string& folder) {
  auto start = Clock::now();
  if (RunQuietly(argv, folder) != 0) return -1;
  return Seconds(start);
}

bool Run(const std::string& base) {
  HostMapDrive('X', base, DriveKind::Fixed, "BENCH");
  if (mkdir((base + "/home").c_str(), 0777) != 0) return false;
  std::vector<std::string> names;
  if (!MakeMembers(base + "/M", names)) return false;
  // Run inside M so that the members carry no folder name, with the archive one level up so that
  // it isn't packed into itself. -0 stores the data uncompressed.
  if (RunQuietly({"zip", "-q", "-r", "-0", "../MANY.ZIP", "."}, base + "/M") != 0) {
    std::printf("zip is needed\n");
    return false;
  }
  W_App app;
  if (LoadArchivers() != 4) {
    std::printf("the archiver libraries did not load\n");
    return false;
  }
  if (!Compress("X:\\MANY.LZH", "X:\\M", names)) return false;

  InstanceSettings settings("X:\\home", DesktopRect{0, 0, 1024, 768});
  // The listing code gets a pointer to a record inside this local object, so the binding has to be
  // undone before the object goes.
  BindListingSettings(&settings.record);
  KeyMap keyMap{};
  SetDefaultKeyMap(&keyMap);
  // One slot for each drive letter, empty at first; whatever the slots hold at the end is released
  // with FreeMemory.
  char* lastDirs[26] = {};
  ListEnvironment environment;
  environment.settings = &settings;
  environment.keyMap = &keyMap;
  environment.lastDirByDrive = lastDirs;
  auto* frame = new Frame;
  if (!frame->Create()) return false;
  auto* list = new FileListWin(frame, 516, environment);
  if (!list->CreateAt("X:\\home")) return false;
  // Size, queued messages and first paint are settled here, so the first timed round doesn't pay
  // for opening the window.
  MoveWindow(list->Handle(), 0, 0, 1000, 700, TRUE);
  Pump();
  UpdateWindow(list->Handle());
  HWND hwnd = list->Handle();

  // Times one entry into `archive`. Going back to the home folder and painting it happens before
  // the clock starts, so each entry begins from the same view. UpdateWindow paints before it
  // returns, which puts the painting inside the measured time. The count is checked after the
  // clock stops, and a listing that isn't complete ends the run.
  auto enter = [&](const char* archive, std::vector<double>& times) {
    list->ChangeWindowPath("X:\\home", true);
    UpdateWindow(hwnd);
    auto start = Clock::now();
    if (!list->ChangeWindowPath(archive, true)) return false;
    UpdateWindow(hwnd);
    times.push_back(Seconds(start));
    return list->listing.entryCount == kMembers;
  };
  std::vector<double> zipEnter, unzipV, lzhEnter, lhasaL;
  // Program and peer take turns within a round, so a slow spell of the machine tends to hit both
  // sides.
  for (int round = 0; round < 5; ++round) {
    if (!enter("X:\\MANY.ZIP", zipEnter)) return false;
    unzipV.push_back(Peer({"unzip", "-v", "MANY.ZIP"}, base));
    if (!enter("X:\\MANY.LZH", lzhEnter)) return false;
    lhasaL.push_back(Peer({"lhasa", "l", "MANY.LZH"}, base));
  }
  list->ChangeWindowPath("X:\\home", true);

  // Extraction of one 100 MiB member.
  if (mkdir((base + "/B").c_str(), 0777) != 0 || !MakeBigFile(base + "/B/BIG.DAT")) return false;
  if (!Compress("X:\\BIG.LZH", "X:\\B", {"BIG.DAT"})) return false;
  std::vector<double> ours, lhasaX;
  for (int round = 0; round < 3; ++round) {
    std::error_code ignored;
    // Both sides unpack into fresh folders, so neither meets a file from the round before. The
    // removal stays outside both clocks, and in the first round there is nothing to remove.
    std::filesystem::remove_all(base + "/O1", ignored);
    std::filesystem::remove_all(base + "/O2", ignored);
    mkdir((base + "/O1").c_str(), 0777);
    mkdir((base + "/O2").c_str(), 0777);
    ArchiveRequest r;
    r.archive = "X:\\BIG.LZH";
    r.target = "X:\\O1";
    r.mode = ARC_MODE_ALWAYS;
    auto start = Clock::now();
    if (!LhaObject().Extract(r)) return false;
    ours.push_back(Seconds(start));
    // The peer unpacks into its working folder, hence the relative path to the same archive that
    // X:\BIG.LZH names.
    lhasaX.push_back(Peer({"lhasa", "xq", "../BIG.LZH"}, base + "/O2"));
  }

  const double z = Median(zipEnter), u = Median(unzipV), lz = Median(lzhEnter), ll = Median(lhasaL);
  const double x = Median(ours), lx = Median(lhasaX);
  std::printf("%d members\n", kMembers);
  std::printf("  enter a ZIP until painted %.1f ms, unzip -v %.1f ms: ratio %.2f (target 1.0)\n", z * 1e3, u * 1e3, z / u);
  std::printf("  enter an LZH until painted %.1f ms, lhasa l %.1f ms: ratio %.2f (target 0.5)\n", lz * 1e3, ll * 1e3,
              lz / ll);
  std::printf("  extract a 100 MiB LZH %.1f ms, lhasa x %.1f ms: ratio %.2f (target 1.1)\n", x * 1e3, lx * 1e3, x / lx);

  // The child window goes before its parent, and both before the settings and directory slots they
  // were given.
  list->Destroy();
  delete list;
  frame->Destroy();
  delete frame;
  for (char*& slot : lastDirs) FreeMemory(slot);
  BindListingSettings(nullptr);
  UnloadArchivers();
  HostMapDrive('X', "", DriveKind::None);
  // A failed peer run is stored as -1 and sorts first. The median of five stays positive with up
  // to two such runs and the median of three with one; beyond that the benchmark reports failure.
  return u > 0 && ll > 0 && lx > 0;
}

}  // namespace

int main() {
  // Set before Run creates the application and its windows.
  setenv("KOVRA_DISPLAY", "headless", 1);
  // mkdtemp writes the chosen name into its argument, so these are arrays and not string literals.
  // The memory-backed folder is tried first to keep the disk out of the timings.
  char shm[] = "/dev/shm/kovra-archive-bench-XXXXXX";
  char tmp[] = "/tmp/kovra-archive-bench-XXXXXX";
  const char* root = mkdtemp(shm);
  if (!root) root = mkdtemp(tmp);
  if (!root) {
    std::perror("mkdtemp");
    return 1;
  }
  std::printf("archives in %s, headless display\n", root);
  const bool ok = Run(root);
  std::error_code ignored;
  // The folder goes whether Run succeeded or not, and trouble in removing it doesn't change the
  // exit status.
  std::filesystem::remove_all(root, ignored);
  return ok ? 0 : 1;
}
