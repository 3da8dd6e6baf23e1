// The file list window on a 100,000-entry folder on a tmpfs of its own (or
// /dev/shm), on the headless display in this process, each figure against a
// peer measured in the same run:
//   - opening the folder in the running program (KOVRA16.EXE on the headless
//     display, a number jump sent with kovra-ctl until kovra-ctl has its idle
//     answer), against `ls -l` of the same folder (target: at most 0.6); the
//     memory that program adds for the folder, per entry (target: 700);
//   - the same opening inside this process, the list window alone;
//   - one cursor-down command until its repaint is done, against one full
//     repaint of the window (target: at most 0.3);
//   - Page Down from the first to the last entry, the whole run, against the
//     same number of full repaints (target: at most 1.0);
//   - the change check on the unchanged folder, against a full read (target:
//     at most 0.05), and after one file was added (target: at most 1.2);
//   - the resident memory the shown folder adds, per entry (target: 700);
//   - marking all, inverting the marks and marking "*.TXT", each with its
//     repaint, against a full read (target: at most 0.05 each); one typed
//     character of the incremental search (target: at most 0.01);
//   - collecting the marked folders of a tree of 100,000 files with all
//     they hold, against a bare recursive readdir + fstatat walk (target:
//     at most 1.3).
#include "bench/bench_support.h"
#include "tests/e2e/e2e_support.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "framework/w_win.h"
#include "listing/classify.h"
#include "listing/read_listing.h"
#include "listing/selection.h"
#include "views/file_list_win.h"
#include "views/list_cursor.h"
#include "views/list_marks.h"
#include "views/list_search.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using bench::Median;
using bench::Seconds;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kEntries = 100000;

long ResidentBytes(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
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

double LsLong(const std::string& folder) {
  auto start = Clock::now();
  if (bench::RunQuietly({"ls", "-l", folder}) != 0) return -1;
  return Seconds(start);
}

// The build tree of this benchmark (the folder above bench/).
std::string BuildTree() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path().string();
}

// KOVRA16.EXE on the headless display with a home of its own under `base`
// (drive C:), the measured folders on drive X: (`base` itself), and the two
// number jumps the measurement sends: 1 to X:\BIG, 2 to the small X:\home.
class Program {
 public:
  explicit Program(const std::string& base) : base_(base) {}
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool Start() {
    const std::string tree = BuildTree();
    ctl_ = tree + "/tools/kovra-ctl/kovra-ctl";
    const std::string home = base_ + "/c/KOVRA";
    std::error_code error;
    std::filesystem::create_directories(home, error);
    std::filesystem::create_directories(base_ + "/auto", error);
    std::filesystem::permissions(base_ + "/auto", std::filesystem::perms::owner_all, error);
    std::filesystem::create_directory_symlink(tree + "/windows", base_ + "/c/windows", error);
    // The program's folder is its home: a link to the built program, else a copy.
    if (link((tree + "/home/KOVRA16.EXE").c_str(), (home + "/KOVRA16.EXE").c_str()) != 0) {
      std::filesystem::copy_file(tree + "/home/KOVRA16.EXE", home + "/KOVRA16.EXE", error);
      if (error) return false;
    }
    std::filesystem::copy_file(tree + "/home/KOVRA16.KEY", home + "/KOVRA16.KEY", error);
    e2e::Spit(home + "/drives.map", "C " + base_ + "/c fixed\nX " + base_ + " fixed BENCH\n");
    e2e::Spit(home + "/KOVRA16.INI",
              "[Kovra.ini]\r\nSaveStatus = 0\r\nFileHidden = 1\r\nFileSystem = 1\r\nNumDir1  = X:\\BIG\r\n"
              "NumDir2  = X:\\home\r\nWindowsPosL= 0\r\nWindowsPosR= 1024\r\nWindowsPosT= 0\r\n"
              "WindowsPosB= 768\r\n");
    pid_ = e2e::Spawn({home + "/KOVRA16.EXE", "X:\\home"},
                      e2e::EnvironmentWith({"KOVRA_DISPLAY=headless", "KOVRA_SCREEN=1024x768",
                                            "KOVRA_AUTOMATION=" + base_ + "/auto", "KOVRA_DESKTOP=" + base_ + "/desktop",
                                            "KOVRA_DRIVEMAP=", "DISPLAY=", "WAYLAND_DISPLAY="}),
                      {e2e::kDevNull, e2e::kDevNull, e2e::kDevNull});
    if (pid_ <= 0) return false;
    Ctl({"--wait", "idle"});
    if (!idleOk_) return false;
    for (const std::string& line : Lines(Ctl({"windows"}))) {
      // HWND CLASS TITLE RECT VISIBLE PARENT ID
      if (line.find("\tKovraMainWin\t") != std::string::npos && line.find("\t0x0000\t") != std::string::npos)
        main_ = line.substr(0, line.find('\t'));
    }
    return !main_.empty();
  }

  // kovra-ctl with `request`; its output, and whether it ended well in idleOk_.
  std::string Ctl(const std::vector<std::string>& request) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "";
    std::vector<std::string> argv{ctl_, "--dir", base_ + "/auto", "--timeout", "60"};
    size_t at = 0;
    if (!request.empty() && request[0] == "--wait") {
      argv.push_back("--wait");
      at = 1;
    }
    argv.push_back("--pid");
    argv.push_back(std::to_string(pid_));
    argv.insert(argv.end(), request.begin() + static_cast<long>(at), request.end());
    pid_t child = e2e::Spawn(argv, e2e::EnvironmentWith({}), {e2e::kDevNull, fds[1], e2e::kDevNull});
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    idleOk_ = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
  }

  // Sends number jump `n` and waits for the idle answer; the seconds from
  // the first kovra-ctl start to the end of the second, or -1.
  double Jump(int n) {
    auto start = Clock::now();
    Ctl({"command", main_, std::to_string(0xB650 + n)});
    if (!idleOk_) return -1;
    Ctl({"idle"});
    return idleOk_ ? Seconds(start) : -1;
  }

  // The first painted entries of the list window, as the program drew them.
  std::string ListText() {
    std::string list;
    for (const std::string& line : Lines(Ctl({"windows"})))
      if (line.find("\tFileListWin\t") != std::string::npos) list = line.substr(0, line.find('\t'));
    return list.empty() ? "" : Ctl({"text", list});
  }

  long Resident() const { return ResidentBytes(std::to_string(pid_)); }

 private:
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string base_, ctl_, main_;
  pid_t pid_ = -1;
  bool idleOk_ = false;
};

// Opening the folder in the running program against `ls -l`, alternating;
// prints the figures. False when the program did not answer.
bool ProgramOpen(const std::string& base, const std::string& host) {
  Program program(base);
  if (!program.Start()) {
    std::printf("  the program did not start or answer\n");
    return false;
  }
  const long before = program.Resident();
  std::vector<double> opening, ls;
  long after = 0;
  for (int round = 0; round < 5; ++round) {
    ls.push_back(LsLong(host));
    const double seconds = program.Jump(1);
    if (seconds < 0) return false;
    opening.push_back(seconds);
    if (round == 0) after = program.Resident();
    const std::string painted = program.ListText();
    if (painted.find("D0000") == std::string::npos && painted.find("F0000") == std::string::npos) {
      std::printf("  the program did not paint the folder\n");
      return false;
    }
    if (program.Jump(2) < 0) return false;
  }
  const double o = Median(opening), l = Median(ls);
  std::printf("  KOVRA16.EXE: number jump until idle (kovra-ctl) %.1f ms, ls -l %.1f ms: ratio %.2f (target 0.6)\n",
              o * 1e3, l * 1e3, o / l);
  std::printf("  KOVRA16.EXE: resident memory of the shown folder: %.0f bytes per entry (target 700)\n",
              static_cast<double>(after - before) / kEntries);
  return true;
}

// The marked folders of a tree of 100,000 files collected with all they
// hold, against the bare recursive walk of the same tree.
bool CollectTree(const std::string& base) {
  const std::string host = base + "/TREE";
  if (mkdir(host.c_str(), 0777) != 0) return false;
  for (int d = 0; d < 100; ++d) {
    char folder[32];
    std::snprintf(folder, sizeof folder, "/DIR%03d", d);
    const std::string dir = host + folder;
    if (mkdir(dir.c_str(), 0777) != 0) return false;
    for (int i = 0; i < 1000; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/F%04d.DAT", i);
      int fd = open((dir + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (fd < 0) return false;
      close(fd);
    }
  }
  Listing listing;
  if (!ReadListing(listing, "X:\\TREE", "*.*", false)) return false;
  for (EntryNode* node = listing.head(); node; node = node->next)
    if (!(node->entry.attributes & CLASS_PARENT)) node->entry.marked = 1;
  std::vector<double> collect, walk;
  size_t items = 0;
  for (int round = 0; round < 5; ++round) {
    auto t = Clock::now();
    if (bench::ReaddirFstatatTree(AT_FDCWD, host.c_str()) != 100100) return false;
    walk.push_back(Seconds(t));
    TransferList list;
    t = Clock::now();
    if (!CollectMarkedItems(listing, 1, "X:\\TREE", true, list, nullptr)) return false;
    collect.push_back(Seconds(t));
    items = list.Count();
  }
  std::printf("  collecting 100 marked folders with their %zu items %.1f ms, readdir+fstatat walk %.1f ms: ratio %.2f "
              "(target 1.3)\n",
              items, Median(collect) * 1e3, Median(walk) * 1e3, Median(collect) / Median(walk));
  return items == 100100;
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
  std::printf("%d entries\n", kEntries);
  if (!ProgramOpen(base, host)) return false;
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
  // entries from memory equally cold. The pair runs five times, each side
  // taking its median.
  std::vector<double> pagingRuns, repaintRuns;
  int pages = 0;
  for (int round = 0; round < 5; ++round) {
    Command(hwnd, CMD_CURSOR_FIRST);
    std::vector<int32_t> shown;
    auto start = Clock::now();
    while (list->cursor < count && shown.size() < 1000000) {
      Command(hwnd, CMD_PAGE_FORWARD);
      shown.push_back(list->cursor);
    }
    pagingRuns.push_back(Seconds(start));
    pages = static_cast<int>(shown.size());
    Command(hwnd, CMD_CURSOR_FIRST);
    double repaints = 0;
    for (int32_t at : shown) {
      list->cursor = at;
      FollowCursor(list->geometry, at);
      repaints += FullRepaint(hwnd);
    }
    repaintRuns.push_back(repaints);
  }
  const double paging = Median(pagingRuns), repaints = Median(repaintRuns);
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

  // Marking and searching, each with its repaint.
  std::vector<double> markAll, invert, wildcard, searchHit, searchMiss;
  for (int round = 0; round < 7; ++round) {
    ClearMarks(*list);
    UpdateWindow(hwnd);
    auto t = Clock::now();
    Command(hwnd, CMD_MARK_ALL);
    markAll.push_back(Seconds(t));
    t = Clock::now();
    Command(hwnd, CMD_INVERT_MARKS);
    invert.push_back(Seconds(t));
    ClearMarks(*list);
    UpdateWindow(hwnd);
    t = Clock::now();
    MarkMatching(*list, "*.TXT");
    RepaintIndicators(*list);
    UpdateWindow(hwnd);
    wildcard.push_back(Seconds(t));
    ClearMarks(*list);
    Command(hwnd, CMD_CURSOR_FIRST);
    SearchOn(*list);
    UpdateWindow(hwnd);
    t = Clock::now();
    SearchChar(*list, 'F', false);
    UpdateWindow(hwnd);
    searchHit.push_back(Seconds(t));
    SearchOff(*list);
    SearchOn(*list);
    UpdateWindow(hwnd);
    // A character no name starts with: every name is looked at.
    t = Clock::now();
    SearchChar(*list, 'Q', false);
    UpdateWindow(hwnd);
    searchMiss.push_back(Seconds(t));
    SearchOff(*list);
    UpdateWindow(hwnd);
  }

  const double o = Median(opening), l = Median(ls), d = Median(down), f = Median(full);
  const double u = Median(unchanged), a = Median(added), r = Median(read);
  std::printf("  the list window in this process (the listing holds %d entries):\n", count);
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
  std::printf("  mark all %.2f ms: ratio %.3f, invert %.2f ms: ratio %.3f, mark *.TXT %.2f ms: ratio %.3f (target 0.05 each)\n",
              Median(markAll) * 1e3, Median(markAll) / r, Median(invert) * 1e3, Median(invert) / r,
              Median(wildcard) * 1e3, Median(wildcard) / r);
  std::printf("  search for one character %.3f ms: ratio %.4f, one no name starts with %.3f ms: ratio %.4f (target 0.01)\n",
              Median(searchHit) * 1e3, Median(searchHit) / r, Median(searchMiss) * 1e3, Median(searchMiss) / r);

  const bool collected = CollectTree(base);
  list->Destroy();
  delete list;
  frame->Destroy();
  delete frame;
  for (char*& slot : lastDirs) FreeMemory(slot);
  BindListingSettings(nullptr);
  HostMapDrive('X', "", DriveKind::None);
  return noticed && collected;
}

}  // namespace

int main() {
  setenv("KOVRA_DISPLAY", "headless", 1);
  const bench::BenchTmpfs tmpfs("kovra-main-screen-bench", "size=2g,nr_inodes=1000000");
  if (tmpfs.path().empty()) {
    std::perror("mkdtemp");
    return 1;
  }
  std::printf("folder on %s (%s), headless display\n", tmpfs.path().c_str(),
              tmpfs.mounted() ? "own tmpfs" : "/dev/shm");
  return Run(tmpfs.path()) ? 0 : 1;
}
