// System colours: the classic display scheme, changeable by SetSysColors.
#include "user/user_internal.h"

#include <atomic>
#include <mutex>

namespace {

// The default scheme, in COLOR_* order.
const COLORREF kDefaults[COLOR_ENDCOLORS + 1] = {
    RGB(0xC0, 0xC0, 0xC0),  // scroll bar
    RGB(0xC0, 0xC0, 0xC0),  // desktop
    RGB(0x00, 0x00, 0x80),  // active caption
    RGB(0xFF, 0xFF, 0xFF),  // inactive caption
    RGB(0xFF, 0xFF, 0xFF),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x00, 0x00, 0x00),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0xFF, 0xFF, 0xFF),  // caption text
    RGB(0xC0, 0xC0, 0xC0),  // active border
    RGB(0xC0, 0xC0, 0xC0),  // inactive border
    RGB(0xFF, 0xFF, 0xFF),  // application workspace
    RGB(0x00, 0x00, 0x80),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xC0, 0xC0, 0xC0),  // button face
    RGB(0x80, 0x80, 0x80),  // button shadow
    RGB(0x80, 0x80, 0x80),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0x00, 0x00, 0x00),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
};

// Read from any thread (GDI's brush lookups), written by SetSysColors.
std::atomic<COLORREF> colors[COLOR_ENDCOLORS + 1];
std::atomic<bool> initialised{false};

void EnsureDefaults() {
  if (initialised.load(std::memory_order_acquire)) return;
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i <= COLOR_ENDCOLORS; ++i) colors[i].store(kDefaults[i]);
    initialised.store(true, std::memory_order_release);
  });
}

}  // namespace

void user::ResetSysColors() {
  EnsureDefaults();
  for (int i = 0; i <= COLOR_ENDCOLORS; ++i) colors[i].store(kDefaults[i]);
}

DWORD GetSysColor(int index) {
  if (index < 0 || index > COLOR_ENDCOLORS) return 0;
  EnsureDefaults();
  return colors[index].load(std::memory_order_relaxed);
}

BOOL SetSysColors(int count, const int* indices, const COLORREF* newColors) {
  if (count < 0 || (count > 0 && (!indices || !newColors))) return FALSE;
  for (int i = 0; i < count; ++i) {
    if (indices[i] < 0 || indices[i] > COLOR_ENDCOLORS) return FALSE;
  }
  EnsureDefaults();
  for (int i = 0; i < count; ++i) colors[indices[i]].store(newColors[i] & 0xFFFFFF);
  user::BroadcastTopLevel(WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}
