// Window enumeration and lookup. Top-level windows are those of every
// process on the desktop, topmost first; children are this process's own.
// Each walk takes a list of handles first, so a callback may create or
// destroy windows; a window of this process destroyed meanwhile is skipped.
#include "ipc/ipc.h"
#include "user/user_internal.h"
#include "win16/text.h"

using user::Window;

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (HWND h : ipc::TopLevelWindows()) {
    if ((user::Find(h) || ipc::IsRemote(h)) && !proc(h, lParam)) break;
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
  if (className && IS_INTRESOURCE(className)) {
    // An atom is this process's; other processes' classes match by name.
    user::Class* cls = user::FindClass(className);
    if (!cls) return nullptr;
    className = cls->name.c_str();
  }
  return ipc::FindTopLevel(className, windowName);
}
