// Window enumeration and lookup within the process. Each walk takes a list
// of handles first, so a callback may create or destroy windows; a window
// destroyed meanwhile is skipped.
#include "user/user_internal.h"
#include "win16/text.h"

using user::Window;

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> tops;
  for (Window* w : user::Desktop()->children) tops.push_back(w->handle);
  for (HWND h : tops) {
    if (user::Find(h) && !proc(h, lParam)) break;
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* p = user::Find(parent);
  if (!p || !proc) return FALSE;
  for (HWND h : user::Descendants(p)) {
    if (user::Find(h) && !proc(h, lParam)) break;
  }
  return TRUE;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  user::Class* cls = nullptr;
  if (className) {
    cls = user::FindClass(className);
    if (!cls) return nullptr;
  }
  for (Window* w : user::Desktop()->children) {
    if (cls && w->cls != cls) continue;
    if (windowName && lstrcmpi(w->text.c_str(), windowName) != 0) continue;
    return w->handle;
  }
  return nullptr;
}
