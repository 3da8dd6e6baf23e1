// Several real processes on one desktop. The test binary runs itself again
// as a small instance program when KOVRA_IPC_CHILD is set (before any test
// starts); the fixture gives each test its own registry folder and starts,
// stops and kills those instances, reading what each one logs.
#pragma once

#include "support/temp_folder.h"
#include "win16/commdlg.h"
#include "win16/ipc.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/shell.h"
#include "win16/styles.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace ipc_test {

// The command an instance answers with its number, and the one that makes
// it send that command to the window in lParam and log the answer.
constexpr UINT kNumberCommand = 45360;
constexpr UINT kAskPeer = WM_USER + 1;
// The command that makes an instance open a message box and wait in it.
constexpr UINT kOpenBox = WM_USER + 2;
// The command that makes an instance open the open-file dialog and wait in it.
constexpr UINT kOpenFileDialog = WM_USER + 3;
// The command that makes an instance ask for its previous instance now and
// log "previous 0" or "previous 1".
constexpr UINT kAskPrevious = WM_USER + 4;

// ---- The instance program ----------------------------------------------

struct ChildState {
  FILE* log = nullptr;
  long number = 0;
  bool slow = false;
};

inline ChildState& Child() {
  static ChildState state;
  return state;
}

inline void ChildLog(const std::string& line) {
  std::fprintf(Child().log, "%s\n", line.c_str());
  std::fflush(Child().log);
}

inline std::string HexBytes(const std::string& bytes) {
  std::string out;
  char pair[3];
  for (unsigned char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

inline LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (wParam == kNumberCommand) {
        // A slow answer keeps two crossing sends inside each other's wait.
        if (Child().slow) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Child().number;
      }
      ChildLog("command " + std::to_string(wParam));
      return 0;
    case kAskPeer: {
      LRESULT answer = SendMessage(reinterpret_cast<HWND>(lParam), WM_COMMAND, kNumberCommand, 0);
      ChildLog("answer " + std::to_string(answer));
      return 0;
    }
    case kOpenBox: {
      ChildLog("box opened");
      int chosen = MessageBox(hwnd, "busy", "Kovra", MB_OK);
      ChildLog("box closed " + std::to_string(chosen));
      return 0;
    }
    case kOpenFileDialog: {
      char file[260] = {0};
      OPENFILENAME ofn{};
      ofn.lStructSize = sizeof ofn;
      ofn.hwndOwner = hwnd;
      ofn.lpstrFile = file;
      ofn.nMaxFile = sizeof file;
      ChildLog("dialog opened");
      BOOL chosen = GetOpenFileName(&ofn);
      ChildLog("dialog closed " + std::to_string(chosen));
      return 0;
    }
    case kAskPrevious:
      ChildLog("previous " + std::to_string(GetPreviousInstance() != nullptr));
      return 0;
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        char path[304];
        DragQueryFile(drop, i, path, sizeof path);
        ChildLog("drop " + HexBytes(path));
      }
      POINT p{};
      BOOL client = DragQueryPoint(drop, &p);
      ChildLog("point " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(client));
      DragFinish(drop);
      return 0;
    }
    case WM_QUERYENDSESSION: ChildLog("query end session"); return TRUE;
    case WM_ENDSESSION: ChildLog("end session " + std::to_string(wParam)); return 0;
    case WM_CLOSE:
      ChildLog("close");
      // A stubborn instance never closes.
      if (std::getenv("KOVRA_IPC_STUBBORN")) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The instance: "<number> <log> [windows]". It asks for the previous
// instance first, as a program's entry point does (with KOVRA_IPC_ASK_LATER
// set it joins the desktop through its window and asks only when told),
// then shows its main window "Kovra - <number>" and, with `windows`, that
// many more hidden windows, logging every handle; then it runs its message
// loop.
inline int RunChild(const char* args) {
  char logPath[4096] = {0};
  int extra = 0;
  if (std::sscanf(args, "%ld %4095s %d", &Child().number, logPath, &extra) < 2) return 2;
  Child().log = std::fopen(logPath, "a");
  if (!Child().log) return 2;
  Child().slow = std::getenv("KOVRA_IPC_SLOW") != nullptr;
  bool previous = !std::getenv("KOVRA_IPC_ASK_LATER") && GetPreviousInstance() != nullptr;
  WNDCLASS wc{};
  wc.lpfnWndProc = ChildProc;
  wc.lpszClassName = "KovraMainWin";
  RegisterClass(&wc);
  std::string title = "Kovra - " + std::to_string(Child().number);
  int at = static_cast<int>(Child().number % 10) * 20;
  HWND main = CreateWindow("KovraMainWin", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, at, at, 400, 300,
                           nullptr, nullptr, nullptr, nullptr);
  // A child window, as the file list is the main window's.
  HWND child = CreateWindow("KovraMainWin", "list", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main,
                            reinterpret_cast<HMENU>(uintptr_t{1}), nullptr, nullptr);
  DragAcceptFiles(main, TRUE);
  DragAcceptFiles(child, TRUE);
  ChildLog("child " + std::to_string(HANDLE_VALUE(child)));
  std::string handles;
  for (int i = 0; i < extra; ++i) {
    HWND h = CreateWindow("KovraMainWin", "extra", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    handles += " " + std::to_string(HANDLE_VALUE(h));
  }
  ChildLog("handles" + handles);
  ChildLog("ready " + std::to_string(HANDLE_VALUE(main)) + " " + std::to_string(previous));
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

inline bool MaybeRunChild() {
  const char* args = std::getenv("KOVRA_IPC_CHILD");
  if (!args) return false;
  std::exit(RunChild(args));
}

// Runs before any test when this process is an instance.
static const bool kRanAsChild = MaybeRunChild();

// ---- The test's side ---------------------------------------------------

using Clock = std::chrono::steady_clock;

// One started instance.
struct Instance {
  pid_t pid = -1;
  std::string log;
  HWND main = nullptr;
  HWND child = nullptr;           // a child window of its main window
  bool previous = false;
  std::vector<unsigned> handles;  // its extra windows
};

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = TempPattern("kovra-ipc");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ + "/desktop";
    setenv("KOVRA_DESKTOP", folder_.c_str(), 1);
  }

  void TearDown() override {
    for (Instance& i : instances_) {
      if (i.pid <= 0) continue;
      kill(i.pid, SIGCONT);
      kill(i.pid, SIGKILL);
      waitpid(i.pid, nullptr, 0);
    }
    unsetenv("KOVRA_DESKTOP");
    unsetenv("KOVRA_SEND_TIMEOUT_MS");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Starts instance `number` (with `extra` more windows and the environment
  // `env` on top of this process's) and waits until its window is up.
  Instance& Start(long number, int extra = 0, std::vector<std::pair<std::string, std::string>> env = {}) {
    return Await(Launch(number, extra, env));
  }

  // Starts instance `number` without waiting for it.
  Instance& Launch(long number, int extra = 0, std::vector<std::pair<std::string, std::string>> env = {}) {
    Instance i;
    i.log = root_ + "/instance-" + std::to_string(instances_.size()) + ".log";
    std::string args = std::to_string(number) + " " + i.log + " " + std::to_string(extra);
    i.pid = fork();
    if (i.pid == 0) {
      setenv("KOVRA_IPC_CHILD", args.c_str(), 1);
      for (auto& e : env) setenv(e.first.c_str(), e.second.c_str(), 1);
      execl("/proc/self/exe", "ipc-instance", static_cast<char*>(nullptr));
      _exit(127);
    }
    instances_.push_back(i);
    return instances_.back();
  }

  // Waits until a launched instance's window is up and reads its handles.
  Instance& Await(Instance& started) {
    std::string ready = WaitForLine(started, "ready ");
    unsigned long handle = 0;
    int previous = 0;
    if (std::sscanf(ready.c_str(), "ready %lu %d", &handle, &previous) == 2) {
      started.main = reinterpret_cast<HWND>(handle);
      started.previous = previous != 0;
    }
    started.child = reinterpret_cast<HWND>(std::strtoul(WaitForLine(started, "child ").c_str() + 6, nullptr, 10));
    std::string list = WaitForLine(started, "handles");
    for (size_t at = 7; at < list.size();) {
      char* end = nullptr;
      unsigned long v = std::strtoul(list.c_str() + at, &end, 10);
      if (end == list.c_str() + at) break;
      started.handles.push_back(static_cast<unsigned>(v));
      at = static_cast<size_t>(end - list.c_str());
    }
    EXPECT_NE(started.main, nullptr) << "instance " << started.log << " did not come up";
    return started;
  }

  // Every line the instance logged so far.
  static std::vector<std::string> Lines(const Instance& i) {
    std::vector<std::string> lines;
    std::ifstream in(i.log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The first logged line starting with `prefix`, waiting for it a while
  // (empty when it never came).
  static std::string WaitForLine(const Instance& i, const std::string& prefix, int ms = 20000) {
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    do {
      for (const std::string& line : Lines(i)) {
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return "";
  }

  // Stops and reaps instance `i` at once.
  void Kill(Instance& i, bool reap) {
    kill(i.pid, SIGKILL);
    if (reap) {
      waitpid(i.pid, nullptr, 0);
      i.pid = -1;
    }
  }

  // The "KovraMainWin" windows of the desktop, topmost first.
  static std::vector<HWND> MainWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND h, LPARAM list) -> BOOL {
          char cls[128];
          if (GetClassName(h, cls, sizeof cls) && std::strcmp(cls, "KovraMainWin") == 0) {
            char title[512];
            GetWindowText(h, title, sizeof title);
            if (std::strncmp(title, "Kovra - ", 8) == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ + "/" + name); }

  std::string root_;
  std::string folder_;
  std::deque<Instance> instances_;  // references to instances stay valid
};

}  // namespace ipc_test
