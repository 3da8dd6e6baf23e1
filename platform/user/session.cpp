// Ending the session: the query and the outcome, sent to every top-level
// window of the process.
#include "user/user_internal.h"

BOOL ExitWindows(DWORD, UINT) {
  std::vector<HWND> tops;
  for (user::Window* w : user::Desktop()->children) tops.push_back(w->handle);
  std::vector<HWND> asked;
  bool agreed = true;
  for (HWND h : tops) {
    if (!user::Find(h)) continue;
    asked.push_back(h);
    if (!user::Send(h, WM_QUERYENDSESSION, 0, 0)) {
      // One refusal is enough; the rest are not asked.
      agreed = false;
      break;
    }
  }
  for (HWND h : asked) user::Send(h, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
  return agreed ? TRUE : FALSE;
}
