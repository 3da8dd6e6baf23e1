#include "app/startup/instances.h"

#include "app/startup/home_dir.h"
#include "app/startup/instance_data.h"
#include "base/command_codes.h"
#include "base/drives.h"
#include "base/main_window_class.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "win16/dos.h"
#include "win16/ipc.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// "Kovra のディレクトリが不適切です"
const char kHomeNotEnterable[] =
    "Kovra \x82\xCC\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7";

BOOL CollectInstanceWindow(HWND window, LPARAM list) {
  char name[64];
  if (GetClassName(window, name, sizeof name) > 0 && lstrcmpi(name, kMainWindowClass) == 0) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  }
  // TRUE keeps the enumeration going, so every instance is collected and not just the first.
  return TRUE;
}

}  // namespace

std::vector<HWND> FindInstanceWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectInstanceWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

int CountInstances() { return static_cast<int>(FindInstanceWindows().size()); }

std::vector<int32_t> AskInstanceNumbers(std::vector<HWND>* silent) {
  std::vector<HWND> windows = FindInstanceWindows();
  std::vector<int32_t> answers;
  if (windows.empty()) return answers;
  // Asked all at once, so stopped instances cost one bounded wait together.
  std::vector<LRESULT> results(windows.size());
  std::unique_ptr<BOOL[]> answered(new BOOL[windows.size()]);
  SendMessageToEach(windows.data(), static_cast<int>(windows.size()), WM_COMMAND, CMD_INSTANCE_NUMBER, 0,
                    results.data(), answered.get());
  for (size_t i = 0; i < windows.size(); ++i) {
    if (answered[i]) {
      answers.push_back(static_cast<int32_t>(results[i]));
    } else if (silent && IsWindow(windows[i])) {
      // A window that ended between the enumeration and the question is left out.
      silent->push_back(windows[i]);
    }
  }
  return answers;
}

namespace {

// The number file of instance `number` in `tempDir` into `out`.
bool NumberFilePath(char* out, const char* tempDir, int32_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "kov_%03x.num", static_cast<unsigned>(number) & 0xFFF);
  return tempDir && tempDir[0] && JoinPath(out, tempDir, name);
}

// The handle a number file names, or 0.
unsigned long HandleInNumberFile(const char* path) {
  TextFile file;
  if (!file.Open(path, TextFile::MODE_READ, false)) return 0;
  char line[32] = {};
  unsigned long handle = 0;
  if (file.ReadLine(line, sizeof line - 1) > 0) handle = std::strtoul(line, nullptr, 10);
  file.Close();
  return handle;
}

}  // namespace

bool HoldInstanceNumber(const char* tempDir, int32_t number, HWND mainWindow) {
  char path[DOS_PATH_SIZE];
  if (!NumberFilePath(path, tempDir, number)) return false;
  TextFile file;
  if (!file.Open(path, TextFile::MODE_CREATE, false)) return false;
  file.Printf("%lu\r\n", static_cast<unsigned long>(HANDLE_VALUE(mainWindow)));
  return file.Close();
}

void ReleaseInstanceNumber(const char* tempDir, int32_t number, HWND mainWindow) {
  char path[DOS_PATH_SIZE];
  // Only this instance's own file: a later one may hold the number by now.
  if (NumberFilePath(path, tempDir, number) && HandleInNumberFile(path) == HANDLE_VALUE(mainWindow))
    _dos_delete(path);
}

std::vector<int32_t> HeldInstanceNumbers(const char* tempDir, const std::vector<HWND>& silent) {
  std::vector<int32_t> held;
  char pattern[DOS_PATH_SIZE];
  if (!tempDir || !tempDir[0] || !JoinPath(pattern, tempDir, "kov_???.num")) return held;
  std::vector<std::string> names;
  find_t found;
  for (unsigned rc = _dos_findfirst(pattern, 0, &found); rc == 0; rc = _dos_findnext(&found)) names.push_back(found.name);
  _dos_findclose(&found);
  char path[DOS_PATH_SIZE];
  for (const std::string& name : names) {
    char* end = nullptr;
    long number = std::strtol(name.c_str() + 4, &end, 16);
    if (end != name.c_str() + 7 || !JoinPath(path, tempDir, name.c_str())) continue;
    HWND window = MAKE_HANDLE(HWND, HandleInNumberFile(path));
    if (std::find(silent.begin(), silent.end(), window) != silent.end()) {
      held.push_back(static_cast<int32_t>(number));
      continue;
    }
    // The instance is gone (killed, so it never removed its file): the file
    // goes. Instances that answered are left alone.
    char cls[64];
    if (!IsWindow(window) || GetClassName(window, cls, sizeof cls) == 0 || lstrcmpi(cls, kMainWindowClass) != 0)
      _dos_delete(path);
  }
  return held;
}

int32_t NextInstanceNumber(const std::vector<int32_t>& answers) {
  // Starting at -1 makes an empty list give 0. Gaps are not refilled: answers 0 and 2 give 3.
  int32_t largest = -1;
  for (int32_t answer : answers) largest = std::max(largest, answer);
  return largest + 1;
}

int32_t FindInstanceNumber(HINSTANCE previousInstance) {
  if (!previousInstance) {
    // Alone: every number file there is a killed instance's.
    HeldInstanceNumbers(Instance().tempDir, {});
    return 0;
  }
  // A previous instance still starting has no window to answer yet; it may
  // be the one that takes 0, so this one never does. An instance that does
  // not answer keeps the number its file holds.
  std::vector<HWND> silent;
  std::vector<int32_t> answers = AskInstanceNumbers(&silent);
  for (int32_t held : HeldInstanceNumbers(Instance().tempDir, silent)) answers.push_back(held);
  return std::max<int32_t>(1, NextInstanceNumber(answers));
}

int CascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2; }

POINT CascadePosition(int left, int top, int32_t instanceNumber, int step) {
  // The offset repeats after five windows: number 7 gives k = 2, so with a step of 20 a left edge
  // of 10 becomes 50. A negative number leaves a negative remainder, which the next line lifts
  // into 0 to 4.
  int k = static_cast<int>(instanceNumber % 5);
  if (k < 0) k += 5;
  POINT point;
  point.x = left + k * step;
  point.y = top + k * step;
  return point;
}

bool StartInstance(const char* arguments) {
  return RunInDirectory(kProgramFileName, arguments, Instance().homeDir);
}

bool StartInstanceForDirectory(const char* arguments) {
  // WinExec gets a bare program name and the new process inherits the current directory, so home
  // must be entered first.
  if (!ChangeDirectory(Instance().homeDir, true)) {
    MessageBox(nullptr, kHomeNotEnterable, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::string line = kProgramFileName;
  if (arguments && arguments[0] != '\0') {
    line += ' ';
    line += arguments;
  }
  // WinExec reports success with a value above 32; lower values are error codes.
  return WinExec(line.c_str(), SW_SHOWNORMAL) > 32;
}
