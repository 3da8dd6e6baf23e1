// Several real KOVRA16.EXE processes on one headless desktop. Each test gets
// its own folder: a drive C: with the home folder C:\KOVRA (a link or copy of
// the built program, its drive map and key map), a drive D:, its own
// automation and desktop registry folders. The test process joins the same
// desktop to enumerate the instances and ask their numbers, drives them with
// kovra-ctl, and reaps every instance they start (it is their subreaper).
#pragma once

#include "e2e_support.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;

// The build tree this test runs from: the nearest folder above the test
// program that holds home/KOVRA16.EXE.
inline std::string BuildTree() {
  std::error_code ignored;
  std::filesystem::path at = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
  for (; !at.empty() && at != at.root_path(); at = at.parent_path()) {
    if (std::filesystem::exists(at / "home" / "KOVRA16.EXE")) return at.string();
  }
  return "";
}

// A valid key map file that binds nothing, so no instance asks to create one.
inline std::string EmptyKeyMap() {
  std::string map(1476, '\0');
  std::memcpy(&map[0], "Kovra Key Map Ver.1.00", 22);
  map[32] = 100;
  return map;
}

// One instance's main window as kovra-ctl lists it.
struct MainWindow {
  pid_t pid = -1;
  std::string handle;  // "0x1C00"
  std::string title;   // UTF-8
  int left = 0, top = 0, right = 0, bottom = 0;
  bool visible = false;
  HWND hwnd() const { return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(handle.c_str(), nullptr, 0))); }
};

// What a kovra-ctl run printed and how it ended.
struct Reply {
  int status = -1;
  std::string text;
};

// The lines of a kovra-ctl answer, each split at its tabs.
inline std::vector<std::vector<std::string>> TabbedLines(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    out.push_back(fields);
  }
  return out;
}

class Instances : public ::testing::Test {
 protected:
  void SetUp() override {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    tree_ = BuildTree();
    ASSERT_FALSE(tree_.empty()) << "no build tree with home/KOVRA16.EXE above the test program";
    ctl_ = tree_ + "/tools/kovra-ctl/kovra-ctl";
    ASSERT_EQ(access(ctl_.c_str(), X_OK), 0) << ctl_;
    std::string pattern = TempPattern("kovra-inst");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    home_ = root_ + "/c/KOVRA";
    for (const std::string& dir : {root_ + "/c", home_, root_ + "/d", root_ + "/auto"}) mkdir(dir.c_str(), 0700);
    std::filesystem::create_directories(XdgData() + "/applications");
    std::filesystem::create_directories(XdgConfig());
    // The system's MIME database (kinds by name and content), without its applications.
    if (std::filesystem::exists("/usr/share/mime/mime.cache"))
      std::filesystem::create_directory_symlink("/usr/share/mime", XdgData() + "/mime");
    Spit(home_ + "/drives.map", "C " + root_ + "/c fixed\nD " + root_ + "/d fixed\n");
    Spit(home_ + "/KOVRA16.KEY", EmptyKeyMap());
    InstallProgram("KOVRA16.EXE");
    // The program finds the layer beside its home folder, as in the build tree.
    ASSERT_EQ(symlink((tree_ + "/windows").c_str(), (root_ + "/c/windows").c_str()), 0);
    setenv("KOVRA_DESKTOP", (root_ + "/desktop").c_str(), 1);
    // This process measures and asks on the same display as the instances.
    setenv("KOVRA_DISPLAY", "headless", 0);
  }

  void TearDown() override {
    // Every instance still there, also those the program started itself.
    for (int round = 0; round < 2; ++round) {
      std::set<pid_t> pids(spawned_.begin(), spawned_.end());
      for (pid_t pid : Pids()) pids.insert(pid);
      for (pid_t pid : RegisteredPids()) pids.insert(pid);
      for (pid_t pid : pids) {
        if (pid > 1 && pid != getpid()) kill(pid, SIGKILL);
      }
      while (waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    unsetenv("KOVRA_DESKTOP");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The instances' desktop data folder (applications/ holds the .desktop
  // files a test registers) and configuration folder (mimeapps.list).
  std::string XdgData() const { return root_ + "/xdg/data"; }
  std::string XdgConfig() const { return root_ + "/xdg/config"; }

  // Registers the program `program` as the desktop's default application
  // for `mimeType`, under the desktop file name `id`.
  void RegisterDesktopApp(const std::string& id, const std::string& program, const std::string& mimeType) {
    Spit(XdgData() + "/applications/" + id + ".desktop",
         "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + program + " %F\nMimeType=" + mimeType + ";\n");
    std::string list = Slurp(XdgConfig() + "/mimeapps.list");
    if (list.empty()) list = "[Default Applications]\n";
    Spit(XdgConfig() + "/mimeapps.list", list + mimeType + "=" + id + ".desktop\n");
  }

  // Puts the built program into the home folder as `name`: a hard link when
  // the file systems allow, else a copy.
  void InstallProgram(const std::string& name) {
    std::string from = tree_ + "/home/KOVRA16.EXE";
    std::string to = home_ + "/" + name;
    if (link(from.c_str(), to.c_str()) != 0) {
      std::error_code error;
      std::filesystem::copy_file(from, to, error);
      ASSERT_FALSE(error) << error.message();
    }
  }

  // Writes `lines` (CR LF after each) as the settings file in the home folder.
  void WriteSettings(const std::vector<std::string>& lines) {
    std::string text = "[Kovra.ini]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    Spit(home_ + "/KOVRA16.INI", text);
  }

  // The temporary folder of the home folder, made when missing.
  std::string TempDir() {
    std::string dir = home_ + "/kov_temp";
    mkdir(dir.c_str(), 0700);
    return dir;
  }

  // The status files left in the temporary folder, sorted.
  std::vector<std::string> StatusFiles() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(home_ + "/kov_temp", ignored)) {
      std::string name = entry.path().filename().string();
      if (name.size() > 8 && name.compare(0, 4, "kov_") == 0 && name.compare(name.size() - 4, 4, ".pos") == 0)
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Starts the program `program` of the home folder with `args`, and
  // `extra` ("NAME=value") in its environment; through `launcher` (a
  // program and its words that ends by running the rest) when one is given.
  pid_t Start(const std::vector<std::string>& args, const std::string& program = "KOVRA16.EXE",
              const std::vector<std::string>& extra = {}, const std::vector<std::string>& launcher = {}) {
    // The desktop's applications and defaults are the test's own: nothing
    // an instance opens ever reaches a real program of this machine.
    std::vector<std::string> settings{"KOVRA_DISPLAY=headless", "KOVRA_SCREEN=1024x768",
                                      "KOVRA_AUTOMATION=" + root_ + "/auto",
                                      "KOVRA_DESKTOP=" + root_ + "/desktop", "KOVRA_DRIVEMAP=",
                                      "DISPLAY=", "WAYLAND_DISPLAY=",
                                      "XDG_DATA_HOME=" + XdgData(), "XDG_DATA_DIRS=" + XdgData(),
                                      "XDG_CONFIG_HOME=" + XdgConfig(), "XDG_CONFIG_DIRS=" + XdgConfig()};
    for (const std::string& x : extra) {
      std::string name = x.substr(0, x.find('=') + 1);
      settings.erase(std::remove_if(settings.begin(), settings.end(),
                                    [&](const std::string& s) { return s.compare(0, name.size(), name) == 0; }),
                     settings.end());
    }
    settings.insert(settings.end(), extra.begin(), extra.end());
    std::vector<std::string> env = EnvironmentWith(settings);
    std::vector<std::string> argv = launcher;
    argv.push_back(home_ + "/" + program);
    argv.insert(argv.end(), args.begin(), args.end());
    std::string log = root_ + "/log-" + std::to_string(spawned_.size());
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = Spawn(argv, env, {-1, fd, fd});
    if (fd >= 0) close(fd);
    if (pid > 0) spawned_.push_back(pid);
    return pid;
  }

  // What the started programs wrote on standard output and error.
  std::string Logs() const {
    std::string all;
    for (size_t i = 0; i < spawned_.size(); ++i) all += Slurp(root_ + "/log-" + std::to_string(i));
    return all;
  }

  // The live processes with an automation socket (a killed one leaves its
  // socket behind).
  std::vector<pid_t> Pids() const {
    std::vector<pid_t> live;
    for (pid_t pid : NumberedEntries(root_ + "/auto", "")) {
      std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
      size_t close = stat.rfind(')');
      if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') live.push_back(pid);
    }
    return live;
  }
  // The other processes with a record in the desktop registry.
  std::vector<pid_t> RegisteredPids() const {
    std::vector<pid_t> pids = NumberedEntries(root_ + "/desktop", ".reg");
    pids.erase(std::remove(pids.begin(), pids.end(), getpid()), pids.end());
    return pids;
  }

  static std::vector<pid_t> NumberedEntries(const std::string& folder, const std::string& suffix) {
    std::vector<pid_t> pids;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      std::string name = entry.path().filename().string();
      if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      name.resize(name.size() - suffix.size());
      if (name.find_first_not_of("0123456789") == std::string::npos) pids.push_back(std::atoi(name.c_str()));
    }
    std::sort(pids.begin(), pids.end());
    return pids;
  }

  // Runs kovra-ctl for process `pid` with `request`.
  Reply Ctl(pid_t pid, const std::vector<std::string>& request, bool wait = false) const {
    std::vector<std::string> argv{ctl_, "--dir", root_ + "/auto", "--timeout", kReplySeconds};
    if (wait) argv.push_back("--wait");
    argv.push_back("--pid");
    argv.push_back(std::to_string(pid));
    argv.insert(argv.end(), request.begin(), request.end());
    std::string out = root_ + "/ctl-out";
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = Spawn(argv, EnvironmentWith({}), {-1, fd, fd});
    if (fd >= 0) close(fd);
    Reply reply;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) reply.status = WEXITSTATUS(status);
    reply.text = Slurp(out);
    return reply;
  }

  // The window of process `pid` with class `cls` (and title `title` when
  // given), as kovra-ctl names it; empty when there is none.
  std::string Window(pid_t pid, const std::string& cls, const std::string& title = "") const {
    for (const auto& f : TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 1 && f[1] == cls && (title.empty() || (f.size() > 2 && f[2] == title))) return f[0];
    }
    return "";
  }

  // Whether `done` came to hold within ten seconds, `pid` asked to be idle
  // before each look: for a program driven from outside (a real X server's
  // keys and pointer), whose answers come in their own time.
  bool WaitUntil(pid_t pid, const std::function<bool()>& done) const {
    for (int i = 0; i < 200; ++i) {
      Ctl(pid, {"idle"});
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // The window of `pid` with class `cls` and title `title` once it is there
  // (within `seconds`), or "".
  std::string AwaitWindow(pid_t pid, const std::string& cls, const std::string& title, int seconds = 30) const {
    auto until = Clock::now() + std::chrono::seconds(seconds);
    do {
      std::string w = Window(pid, cls, title);
      if (!w.empty()) return w;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    } while (Clock::now() < until);
    return "";
  }

  // The controls line of control `id` of `dialog`: handle, id, class, text, state ...
  std::vector<std::string> Control(pid_t pid, const std::string& dialog, int id) const {
    for (const auto& f : TabbedLines(Ctl(pid, {"controls", dialog}).text)) {
      if (f.size() > 4 && f[1] == std::to_string(id)) return f;
    }
    return {};
  }

  // The main windows of process `pid` (none when it does not answer).
  std::vector<MainWindow> WindowsOf(pid_t pid) const {
    std::vector<MainWindow> found;
    Reply reply = Ctl(pid, {"windows"});
    if (reply.status != 0) return found;
    for (const std::vector<std::string>& fields : TabbedLines(reply.text)) {
      if (fields.size() < 6 || fields[1] != "KovraMainWin" || fields[5] != "0x0000") continue;
      MainWindow w;
      w.pid = pid;
      w.handle = fields[0];
      w.title = fields[2];
      std::sscanf(fields[3].c_str(), "%d,%d,%d,%d", &w.left, &w.top, &w.right, &w.bottom);
      w.visible = fields[4] == "1";
      found.push_back(w);
    }
    return found;
  }

  // Waits until exactly `count` instances run, each idle with its main
  // window shown and titled; returns them ordered by instance number (empty
  // when that never came about).
  std::vector<MainWindow> AwaitInstances(size_t count, int seconds = 60) {
    auto until = Clock::now() + std::chrono::seconds(seconds);
    do {
      std::vector<pid_t> pids = Pids();
      if (pids.size() == count) {
        std::vector<MainWindow> windows;
        for (pid_t pid : pids) {
          if (Ctl(pid, {"idle"}).status != 0) break;
          for (const MainWindow& w : WindowsOf(pid)) {
            if (w.visible && w.title.compare(0, 8, "Kovra - ") == 0) windows.push_back(w);
          }
        }
        if (windows.size() == count) {
          std::sort(windows.begin(), windows.end(),
                    [](const MainWindow& a, const MainWindow& b) { return Number(a) < Number(b); });
          return windows;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < until);
    ADD_FAILURE() << "expected " << count << " instances, have " << Pids().size() << "\n" << Logs();
    return {};
  }

  // The message box process `pid` shows, as kovra-ctl's "box" lists it:
  // its handle, caption and texts; "" when none came up within `seconds`.
  std::string AwaitBox(pid_t pid, int seconds = 30) const {
    auto until = Clock::now() + std::chrono::seconds(seconds);
    do {
      Reply reply = Ctl(pid, {"box"}, true);
      if (reply.status == 0 && !reply.text.empty()) return reply.text;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < until);
    return "";
  }

  // Answers OK to each message box `pid` shows until none follows within
  // `seconds`; their lines, in order.
  std::vector<std::string> AnswerEveryBox(pid_t pid, int seconds = 3) const {
    std::vector<std::string> boxes;
    for (std::string box = AwaitBox(pid, seconds); !box.empty(); box = AwaitBox(pid, seconds)) {
      boxes.push_back(box);
      if (Ctl(pid, {"answer", "ok"}).status != 0) break;
    }
    return boxes;
  }

  // The instance number the main window answers to 45360.
  static long Number(const MainWindow& w) {
    return static_cast<long>(SendMessage(w.hwnd(), WM_COMMAND, 45360, 0));
  }

  // Closes the instance of `w` through automation and waits for its end;
  // returns its exit status (-1 when it did not end).
  int Close(const MainWindow& w, int seconds = 30) {
    if (Ctl(w.pid, {"close", w.handle}).status != 0) return -1;
    return Reap(w.pid, seconds);
  }

  // Runs `argv` on X server `x` with its standard output into `out` (may be
  // empty); its exit status.
  static int RunOnX(XServer& x, const std::vector<std::string>& argv, const std::string& out = "") {
    int fd = out.empty() ? kDevNull : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = Spawn(argv, EnvironmentWith({x.Env()}), {-1, fd, kDevNull});
    if (fd >= 0) close(fd);
    return child > 0 ? WaitExit(child, 30) : -1;
  }

  // The exit status of `pid` once it has ended, or -1 after `seconds`.
  int Reap(pid_t pid, int seconds) {
    auto until = Clock::now() + std::chrono::seconds(seconds);
    do {
      int status = 0;
      pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) {
        spawned_.erase(std::remove(spawned_.begin(), spawned_.end(), pid), spawned_.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (r < 0) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < until);
    return -1;
  }

  std::string tree_;
  std::string ctl_;
  std::string root_;
  std::string home_;
  std::vector<pid_t> spawned_;
};

}  // namespace e2e
