#include "app/startup/instances.h"

#include "app/startup/home_dir.h"
#include "app/startup/instance_data.h"
#include "base/command_codes.h"
#include "base/drives.h"
#include "base/main_window_class.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <algorithm>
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
  return TRUE;
}

}  // namespace

std::vector<HWND> FindInstanceWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectInstanceWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

int CountInstances() { return static_cast<int>(FindInstanceWindows().size()); }

std::vector<int32_t> AskInstanceNumbers() {
  std::vector<int32_t> answers;
  for (HWND window : FindInstanceWindows()) {
    // A window that ended between the enumeration and the question is skipped.
    if (!IsWindow(window)) continue;
    answers.push_back(static_cast<int32_t>(SendMessage(window, WM_COMMAND, CMD_INSTANCE_NUMBER, 0)));
  }
  return answers;
}

int32_t NextInstanceNumber(const std::vector<int32_t>& answers) {
  int32_t largest = -1;
  for (int32_t answer : answers) largest = std::max(largest, answer);
  return largest + 1;
}

int32_t FindInstanceNumber(HINSTANCE previousInstance) {
  if (!previousInstance) return 0;
  // A previous instance still starting has no window to answer yet; it may
  // be the one that takes 0, so this one never does.
  return std::max<int32_t>(1, NextInstanceNumber(AskInstanceNumbers()));
}

int CascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2; }

POINT CascadePosition(int left, int top, int32_t instanceNumber, int step) {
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
  if (!ChangeDirectory(Instance().homeDir, true)) {
    MessageBox(nullptr, kHomeNotEnterable, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::string line = kProgramFileName;
  if (arguments && arguments[0] != '\0') {
    line += ' ';
    line += arguments;
  }
  return WinExec(line.c_str(), SW_SHOWNORMAL) > 32;
}
