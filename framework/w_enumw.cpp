// Window enumeration into a list of records.
#include "framework/w_enumw.h"

#include "framework/w_lib.h"

#include <algorithm>
#include <cstring>

// The record starts zeroed, so a window without text leaves an empty string. Longer names and
// texts are cut to the buffers.
BOOL APPENDWINDOWLIST(HWND hwnd, LPARAM lParam) {
  auto* list = reinterpret_cast<WindowList*>(lParam);
  WindowRecord record{};
  record.hwnd = hwnd;
  GetClassName(hwnd, record.className, sizeof record.className);
  GetWindowText(hwnd, record.text, sizeof record.text);
  list->push_back(record);
  return TRUE;
}

BOOL EnumerateWindows(HWND parent, WindowList* list, const char* className) {
  if (!list) {
    AssertionFailure("WL", "W_ENUMW.CPP", __LINE__);
    return FALSE;
  }
  if (parent) {
    // This also reaches the children of child windows, not just the direct ones.
    EnumChildWindows(parent, APPENDWINDOWLIST, reinterpret_cast<LPARAM>(list));
  } else {
    EnumWindows(APPENDWINDOWLIST, reinterpret_cast<LPARAM>(list));
  }
  if (className) {
    // Filtering runs over the whole list, including records it held before the call.
    list->erase(std::remove_if(list->begin(), list->end(),
                               [className](const WindowRecord& r) { return std::strcmp(r.className, className) != 0; }),
                list->end());
  }
  return TRUE;
}
