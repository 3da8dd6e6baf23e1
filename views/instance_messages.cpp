#include "views/instance_messages.h"

#include "base/main_window_class.h"
#include "framework/w_lib.h"
#include "win16/window.h"

#include <utility>

std::vector<HWND> InstanceMainWindows() {
  WindowList list;
  EnumerateWindows(nullptr, &list, kMainWindowClass);
  std::vector<HWND> windows;
  windows.reserve(list.size());
  for (const WindowRecord& record : list) windows.push_back(record.hwnd);
  return windows;
}

// The registry holds the objects of this process's windows only.
bool IsOwnInstanceWindow(HWND hwnd) { return FindWin(hwnd) != nullptr; }

namespace {

HWND OwnMainWindow(const std::vector<HWND>& windows) {
  for (HWND hwnd : windows) {
    if (IsOwnInstanceWindow(hwnd)) return hwnd;
  }
  return nullptr;
}

}  // namespace

void PostToOtherInstances(UINT message, WPARAM wParam, LPARAM lParam) {
  for (HWND hwnd : InstanceMainWindows()) {
    if (!IsOwnInstanceWindow(hwnd)) PostMessage(hwnd, message, wParam, lParam);
  }
}

void PostToAllInstances(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::vector<HWND> windows = InstanceMainWindows();
  for (HWND hwnd : windows) {
    if (!IsOwnInstanceWindow(hwnd)) PostMessage(hwnd, message, wParam, lParam);
  }
  if (HWND own = OwnMainWindow(windows)) PostMessage(own, message, wParam, lParam);
}

std::vector<std::pair<HWND, LRESULT>> SendToOtherInstances(UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<std::pair<HWND, LRESULT>> answers;
  for (HWND hwnd : InstanceMainWindows()) {
    if (!IsOwnInstanceWindow(hwnd)) answers.emplace_back(hwnd, SendMessage(hwnd, message, wParam, lParam));
  }
  return answers;
}

std::vector<std::pair<HWND, LRESULT>> SendToAllInstances(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::vector<HWND> windows = InstanceMainWindows();
  std::vector<std::pair<HWND, LRESULT>> answers;
  for (HWND hwnd : windows) {
    if (!IsOwnInstanceWindow(hwnd)) answers.emplace_back(hwnd, SendMessage(hwnd, message, wParam, lParam));
  }
  if (HWND own = OwnMainWindow(windows)) answers.emplace_back(own, SendMessage(own, message, wParam, lParam));
  return answers;
}
