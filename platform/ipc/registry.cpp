// The desktop registry: a private per-user folder holding one record file
// per process ("<pid>.reg", written whole and renamed into place, so a
// reader sees an old record or a new one, never half of one) and the lock
// file "desktop.lock", held with flock while a process joins (choosing its
// handle block) or removes a dead process's files.
#include "ipc/ipc.h"
#include "ipc/registry.h"
#include "user/user_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace ipc {
namespace {

// How long a process tries to take the lock before it gives up (a holder
// only writes or removes a few small files, unless it was stopped).
constexpr int kLockTries = 200;
constexpr auto kLockPause = std::chrono::milliseconds(5);

struct Cached {
  ino_t inode = 0;
  int64_t mtime = 0;
  off_t size = 0;
  bool valid = false;
  ProcessRecord record;
};

struct State {
  pid_t pid = 0;               // the process the state belongs to
  std::string wanted;          // the folder the environment names
  std::string folder;          // the folder in use (empty: none)
  bool tried = false;          // Join was attempted in this folder
  bool joined = false;
  unsigned block = 0;
  uint64_t start = 0;
  std::string published;       // the last record written
  std::vector<std::pair<pid_t, uint64_t>> earlier;  // the processes registered when this one joined
  std::map<unsigned, int64_t> stamps;  // raise times of this process's top-level windows
  std::map<std::string, Cached> cache;
};

std::recursive_mutex& Lock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

State& TheState() {
  static auto* state = new State;
  return *state;
}

int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The start time of `pid` from /proc, or false when it is not running (a
// zombie counts as gone).
bool ProcessStart(pid_t pid, uint64_t* start) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 1));
  std::string state;
  fields >> state;
  if (state == "Z" || state == "X" || state == "x") return false;
  // Field 22 is the start time; the state was field 3.
  std::string value;
  for (int field = 4; field <= 22 && fields >> value; ++field) {
  }
  if (!fields) return false;
  *start = std::strtoull(value.c_str(), nullptr, 10);
  return true;
}

std::string RecordPath(const State& s, pid_t pid) { return s.folder + "/" + std::to_string(pid) + ".reg"; }

std::string Hex(const std::string& bytes) {
  if (bytes.empty()) return "-";
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool Unhex(const std::string& text, std::string* out) {
  out->clear();
  if (text == "-") return true;
  if (text.size() % 2) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    char pair[3] = {text[i], text[i + 1], 0};
    char* end = nullptr;
    long v = std::strtol(pair, &end, 16);
    if (*end) return false;
    *out += static_cast<char>(v);
  }
  return true;
}

std::string Format(const ProcessRecord& r) {
  std::ostringstream out;
  out << "kovra-desktop 1\n";
  out << "process " << r.pid << ' ' << r.start << ' ' << r.block << ' ' << Hex(r.module) << '\n';
  for (const WindowRecord& w : r.windows) {
    out << "window " << w.handle << ' ' << w.z << ' ' << w.state << ' ' << w.rect.left << ' ' << w.rect.top << ' '
        << w.rect.right << ' ' << w.rect.bottom << ' ' << Hex(w.cls) << ' ' << Hex(w.title) << '\n';
  }
  out << "end\n";
  return out.str();
}

bool Parse(const std::string& text, ProcessRecord* r) {
  std::istringstream in(text);
  std::string line, word;
  if (!std::getline(in, line) || line != "kovra-desktop 1") return false;
  bool ended = false, head = false;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    f >> word;
    if (word == "process") {
      std::string module;
      long long pid = 0;
      if (!(f >> pid >> r->start >> r->block >> module) || !Unhex(module, &r->module)) return false;
      r->pid = static_cast<pid_t>(pid);
      head = true;
    } else if (word == "window") {
      WindowRecord w;
      std::string cls, title;
      if (!(f >> w.handle >> w.z >> w.state >> w.rect.left >> w.rect.top >> w.rect.right >> w.rect.bottom >> cls >>
            title) ||
          !Unhex(cls, &w.cls) || !Unhex(title, &w.title))
        return false;
      r->windows.push_back(std::move(w));
    } else if (word == "end") {
      ended = true;
      break;
    } else {
      return false;
    }
  }
  return head && ended;
}

bool ReadWhole(const std::string& path, std::string* out) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  out->clear();
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    out->append(buffer, static_cast<size_t>(n));
    if (out->size() > (1u << 20)) break;  // no record is this large
  }
  close(fd);
  return n == 0;
}

// Writes `text` to `path` through a temporary file renamed into place.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = close(fd) == 0 && done == text.size();
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

// Takes the registry lock; -1 when it stays held by someone else too long.
int TakeLock(const State& s) {
  std::string path = s.folder + "/desktop.lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  for (int i = 0; i < kLockTries; ++i) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    std::this_thread::sleep_for(kLockPause);
  }
  close(fd);
  return -1;
}

void DropLock(int fd) {
  if (fd < 0) return;
  flock(fd, LOCK_UN);
  close(fd);
}

// Removes the files of `pid` when its record (read again now) still names a
// process that is gone; the caller holds the lock.
void RemoveIfDead(const State& s, pid_t pid) {
  std::string text;
  ProcessRecord r;
  uint64_t start = 0;
  bool alive = ProcessStart(pid, &start);
  if (ReadWhole(RecordPath(s, pid), &text) && Parse(text, &r) && alive && r.start == start) return;
  if (alive && !Parse(text, &r)) return;  // a live process's record being replaced
  unlink(RecordPath(s, pid).c_str());
  unlink((RecordPath(s, pid) + ".tmp").c_str());
  unlink(SocketPath(pid).c_str());
}

// Every live record in the folder but ours; dead ones are removed (under the
// lock, which `locked` says the caller holds already).
std::vector<ProcessRecord> Scan(State& s, bool locked) {
  std::vector<ProcessRecord> live;
  std::vector<pid_t> dead;
  DIR* dir = opendir(s.folder.c_str());
  if (!dir) return live;
  std::map<std::string, Cached> seen;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".reg") != 0) continue;
    std::string digits = name.substr(0, name.size() - 4);
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
    if (pid == s.pid || pid <= 0) continue;
    std::string path = s.folder + "/" + name;
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    Cached c;
    auto it = s.cache.find(name);
    int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (it != s.cache.end() && it->second.inode == st.st_ino && it->second.mtime == mtime &&
        it->second.size == st.st_size) {
      c = it->second;
    } else {
      c.inode = st.st_ino;
      c.mtime = mtime;
      c.size = st.st_size;
      std::string text;
      c.valid = ReadWhole(path, &text) && Parse(text, &c.record) && c.record.pid == pid;
    }
    uint64_t start = 0;
    bool alive = ProcessStart(pid, &start);
    if (!alive || (c.valid && c.record.start != start)) {
      dead.push_back(pid);
      continue;
    }
    seen[name] = c;
    if (c.valid) live.push_back(c.record);
  }
  closedir(dir);
  s.cache.swap(seen);
  if (!dead.empty()) {
    int fd = locked ? -1 : TakeLock(s);
    if (locked || fd >= 0) {
      for (pid_t pid : dead) RemoveIfDead(s, pid);
    }
    DropLock(fd);
  }
  return live;
}

void Leave(State& s) {
  if (s.joined && s.pid == getpid()) {
    StopListening();
    unlink(RecordPath(s, s.pid).c_str());
    ForgetOwnFile(RecordPath(s, s.pid));
  }
  s.joined = false;
  s.tried = false;
  s.published.clear();
  s.earlier.clear();
  s.cache.clear();
}

void LeaveAtExit() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Leave(TheState());
}

// Brings the state up to date with the process (a forked child starts
// afresh) and with the folder the environment names.
State& Current() {
  State& s = TheState();
  std::string wanted = WantedFolder();
  if (s.pid != getpid()) {
    // What a forked child inherited belongs to its parent: nothing is removed.
    s = State{};
    s.pid = getpid();
    s.wanted = wanted;
    s.folder = ChosenFolder(wanted);
  } else if (wanted != s.wanted) {
    Leave(s);
    s.wanted = wanted;
    s.folder = ChosenFolder(wanted);
  }
  return s;
}

}  // namespace

const std::string& Folder() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return Current().folder;
}

bool Joined() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return Current().joined;
}

bool Join() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  State& s = Current();
  if (s.joined || s.tried || s.folder.empty()) return s.joined;
  s.tried = true;
  if (!ProcessStart(s.pid, &s.start)) return false;
  int fd = TakeLock(s);
  if (fd < 0) {
    std::fprintf(stderr, "kovra: the desktop registry in %s stays locked; running alone\n", s.folder.c_str());
    return false;
  }
  std::vector<bool> taken(kBlocks, false);
  s.earlier.clear();
  for (const ProcessRecord& r : Scan(s, true)) {
    s.earlier.emplace_back(r.pid, r.start);
    if (r.block >= kFirstBlock && (r.block - kFirstBlock) / kBlockSize < kBlocks) {
      taken[(r.block - kFirstBlock) / kBlockSize] = true;
    }
  }
  auto free = std::find(taken.begin(), taken.end(), false);
  if (free == taken.end()) {
    DropLock(fd);
    std::fprintf(stderr, "kovra: every handle block of the desktop is taken; running alone\n");
    return false;
  }
  s.block = kFirstBlock + static_cast<unsigned>(free - taken.begin()) * kBlockSize;
  // A socket file of an earlier process with our id is stale by definition.
  if (!Listen(SocketPath(s.pid))) {
    DropLock(fd);
    return false;
  }
  ProcessRecord me;
  me.pid = s.pid;
  me.start = s.start;
  me.block = s.block;
  me.module = ModulePath();
  s.published = Format(me);
  if (!WriteWhole(RecordPath(s, s.pid), s.published)) {
    StopListening();
    DropLock(fd);
    return false;
  }
  s.joined = true;
  NoteOwnFile(RecordPath(s, s.pid));
  DropLock(fd);
  static bool atExit = false;
  if (!atExit) {
    atExit = true;
    std::atexit(LeaveAtExit);
  }
  Publish();
  return true;
}

std::vector<ProcessRecord> Others() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  State& s = Current();
  if (s.folder.empty()) return {};
  return Scan(s, false);
}

bool JoinedEarlier(const ProcessRecord& other) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  const State& s = Current();
  return s.joined && std::find(s.earlier.begin(), s.earlier.end(), std::make_pair(other.pid, other.start)) != s.earlier.end();
}

bool OwnerOf(unsigned handle, ProcessRecord* out) {
  if (handle < kFirstBlock || handle > 0xFFFF) return false;
  unsigned block = kFirstBlock + (handle - kFirstBlock) / kBlockSize * kBlockSize;
  {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    State& s = Current();
    if (s.folder.empty() || (s.joined && s.block == block)) return false;
  }
  for (ProcessRecord& r : Others()) {
    if (r.block == block) {
      *out = std::move(r);
      return true;
    }
  }
  return false;
}

bool FindRecord(unsigned handle, WindowRecord* out, pid_t* pid) {
  ProcessRecord r;
  if (!OwnerOf(handle, &r)) return false;
  for (WindowRecord& w : r.windows) {
    if (w.handle == handle) {
      *out = std::move(w);
      if (pid) *pid = r.pid;
      return true;
    }
  }
  return false;
}

std::vector<WindowRecord> LocalWindows() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  State& s = TheState();
  std::vector<WindowRecord> out;
  std::map<unsigned, int64_t> kept;
  int64_t above = 0;
  for (user::Window* w : user::Desktop()->children) {
    if (w->destroying) continue;
    WindowRecord r;
    r.handle = static_cast<unsigned>(HANDLE_VALUE(w->handle));
    auto it = s.stamps.find(r.handle);
    int64_t raised = it != s.stamps.end() ? it->second : Now();
    kept[r.handle] = raised;
    // A window below another never counts as raised later than it.
    r.z = out.empty() ? raised : std::min(raised, above - 1);
    above = r.z;
    if (user::Visible(w)) r.state |= kVisible;
    if (w->style & WS_MINIMIZE) r.state |= kIconic;
    if (w->style & WS_MAXIMIZE) r.state |= kZoomed;
    r.rect = w->window;
    r.cls = w->cls ? w->cls->name : "";
    r.title = w->text;
    out.push_back(std::move(r));
  }
  s.stamps.swap(kept);
  return out;
}

void NoteRaised(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  user::Window* w = user::Find(hwnd);
  if (!w || !user::IsTopLevel(w)) return;
  int64_t now = Now();
  State& s = TheState();
  s.stamps[static_cast<unsigned>(HANDLE_VALUE(hwnd))] = now;
  // Its owned windows came up with it, above it.
  for (user::Window* t : user::Desktop()->children) {
    if (t->owner == w) s.stamps[static_cast<unsigned>(HANDLE_VALUE(t->handle))] = now + 1;
  }
}

void NoteLowered(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  user::Window* w = user::Find(hwnd);
  if (!w || !user::IsTopLevel(w)) return;
  // Below every window of every process, however long ago they came up.
  TheState().stamps[static_cast<unsigned>(HANDLE_VALUE(hwnd))] = std::numeric_limits<int64_t>::min() / 2;
}

void Publish() {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  State& s = Current();
  if (!s.joined) return;
  ProcessRecord me;
  me.pid = s.pid;
  me.start = s.start;
  me.block = s.block;
  me.module = ModulePath();
  me.windows = LocalWindows();
  std::string text = Format(me);
  if (text == s.published) return;
  if (WriteWhole(RecordPath(s, s.pid), text)) s.published = text;
}

unsigned HandleBlock() {
  {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    State& s = Current();
    if (s.joined) return s.block;
  }
  if (Join()) return TheState().block;
  return kFirstBlock + (static_cast<unsigned>(getpid()) % kBlocks) * kBlockSize;
}

std::string SocketPath(pid_t pid) { return TheState().folder + "/" + std::to_string(pid) + ".sock"; }

const std::string& ModulePath() {
  static const std::string path = [] {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }();
  return path;
}

int SendTimeoutMs() {
  const char* value = std::getenv("KOVRA_SEND_TIMEOUT_MS");
  if (value && *value) {
    long ms = std::strtol(value, nullptr, 10);
    if (ms > 0 && ms < 600000) return static_cast<int>(ms);
  }
  return 5000;
}

}  // namespace ipc
