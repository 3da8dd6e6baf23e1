// Another desktop program's window that takes dropped files, as the calls
// of a drag see it: WindowFromPoint names it by one handle of its own while
// it is the last one found; it takes files, answers its hit test as client
// area, and a WM_DROPFILES posted to it goes to the program through the
// display (XDND on X), the drop block's DOS paths made host paths.
#include "display/display.h"
#include "user/user_internal.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/shell.h"

#include <string>
#include <vector>

namespace user {
namespace {

// Below every process's block of handles, beside the desktop's.
constexpr unsigned kForeignHandle = 0x0200;

struct Found {
  unsigned long id = 0;
  POINT at{0, 0};
};

Found& Last() {
  static Found last;
  return last;
}

}  // namespace

HWND ForeignWindowAt(POINT point) {
  unsigned long id = display::Current().ForeignDropTarget(point.x, point.y);
  if (!id) return nullptr;
  Last() = Found{id, point};
  return MAKE_HANDLE(HWND, kForeignHandle);
}

bool IsForeignWindow(HWND hwnd) { return HANDLE_VALUE(hwnd) == kForeignHandle && Last().id != 0; }

LONG_PTR ForeignWindowLong(int index) {
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(WS_POPUP | WS_VISIBLE);
    case GWL_EXSTYLE: return WS_EX_ACCEPTFILES;
    default: return 0;
  }
}

LRESULT SendToForeign(UINT message) { return message == WM_NCHITTEST ? HTCLIENT : 0; }

BOOL PostToForeign(UINT message, WPARAM wParam) {
  if (message != WM_DROPFILES) return FALSE;
  HDROP drop = reinterpret_cast<HDROP>(wParam);
  std::vector<std::string> hosts;
  const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    UINT length = DragQueryFile(drop, i, nullptr, 0);
    if (length == 0 || length >= DOS_PATH_SIZE) continue;
    char dos[DOS_PATH_SIZE];
    DragQueryFile(drop, i, dos, sizeof dos);
    std::string host;
    if (HostPathFromDos(dos, host) == 0) hosts.push_back(host);
  }
  const Found& target = Last();
  if (hosts.empty() || !display::Current().DropOnForeignWindow(target.id, target.at.x, target.at.y, hosts))
    return FALSE;
  // The program has the files now; the block was the sender's to give.
  DragFinish(drop);
  return TRUE;
}

}  // namespace user
