// Requests from other processes, carried out on this process's windows as
// the same calls made here would be. Only value messages cross; a drop
// block travels as bytes and becomes a new global block on this side.
#include "ipc/channel.h"
#include "ipc/ipc.h"
#include "ipc/messages.h"
#include "shell/drop_block.h"
#include "user/user_internal.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <cstring>

namespace ipc {

namespace {

// The layer's own classes (the system's controls, menus, the drop-down
// lists, the common dialogs' parts, message boxes) read pointers from many of
// their class messages, so another process never sends them any.
bool IsLayerClass(const user::Window* w) {
  static const char* const kClasses[] = {"BUTTON", "EDIT",   "STATIC",         "LISTBOX",
                                         "COMBOBOX", "SCROLLBAR", "#32768", "#ComboDropList"};
  if (!w->cls) return false;
  for (const char* name : kClasses) {
    if (lstrcmpi(w->cls->name.c_str(), name) == 0) return true;
  }
  return w->cls->name.compare(0, 5, "Win16") == 0;
}

// A global block holding the drop block `bytes`, or null when it is malformed.
HGLOBAL CopyDrop(const std::string& bytes) {
  DROPFILESHEADER header;
  std::vector<std::string> names;
  if (!shell::ReadDropBlock(bytes.data(), bytes.size(), &header, &names)) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(bytes.size()));
  void* data = block ? GlobalLock(block) : nullptr;
  if (!data) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

int64_t Deliver(const Request& r, const std::string& payload, HWND hwnd, user::Window* w) {
  if (!CrossesProcesses(r.message) || (r.message >= WM_USER && IsLayerClass(w))) return 0;
  WPARAM wParam = static_cast<WPARAM>(r.wParam);
  LPARAM lParam = static_cast<LPARAM>(r.lParam);
  if (r.message == WM_DROPFILES) {
    // Only a window that asked for drops gets one: it owns the block and
    // frees it with DragFinish; nobody else would.
    if (!(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return 0;
    HGLOBAL copy = CopyDrop(payload);
    if (!copy) return 0;
    wParam = reinterpret_cast<WPARAM>(copy);
    if (r.op == Op::Post) {
      if (PostMessage(hwnd, r.message, wParam, lParam)) return TRUE;
      GlobalFree(copy);
      return FALSE;
    }
  }
  if (r.op == Op::Post) return PostMessage(hwnd, r.message, wParam, lParam);
  return user::Send(hwnd, r.message, wParam, lParam);
}

}  // namespace

int64_t Handle(const Request& r, const std::string& payload) {
  HWND hwnd = MAKE_HANDLE(HWND, r.hwnd);
  user::Window* w = user::Find(hwnd);
  // Only this process's own windows are served; nothing is passed on.
  if (!w || w == user::Desktop()) return 0;
  int64_t result = 0;
  const int32_t* a = r.arg;
  switch (r.op) {
    case Op::Send:
    case Op::Post: result = Deliver(r, payload, hwnd, w); break;
    case Op::Show: result = ShowWindow(hwnd, a[0]); break;
    case Op::Move: result = MoveWindow(hwnd, a[0], a[1], a[2], a[3], a[4]); break;
    case Op::SetPos:
      result = SetWindowPos(hwnd, MAKE_HANDLE(HWND, static_cast<intptr_t>(a[5])), a[0], a[1], a[2], a[3],
                            static_cast<UINT>(a[4]));
      break;
    case Op::Raise: result = BringWindowToTop(hwnd); break;
    case Op::Activate:
      result = static_cast<int64_t>(HANDLE_VALUE(SetActiveWindow(hwnd)));
      // Already active here, it still comes up over the other processes' windows.
      if (user::Window* top = user::TopLevelOf(user::Find(hwnd))) NoteRaised(top->handle);
      break;
    case Op::OpenIcon: result = OpenIcon(hwnd); break;
    case Op::IsWindow: result = TRUE; break;
    case Op::GetLong:
      // Only numbers and handles: never a procedure's address.
      if (a[0] == GWL_STYLE || a[0] == GWL_EXSTYLE || a[0] == GWL_ID || a[0] == GWW_HWNDPARENT)
        result = GetWindowLong(hwnd, a[0]);
      break;
    case Op::ClientOrigin: {
      POINT o{0, 0};
      ClientToScreen(hwnd, &o);
      result = PackPoint(o.x, o.y);
      break;
    }
    case Op::ClientSize: {
      RECT r{0, 0, 0, 0};
      GetClientRect(hwnd, &r);
      result = PackPoint(r.right, r.bottom);
      break;
    }
    case Op::ChildAt: result = static_cast<int64_t>(HANDLE_VALUE(user::DeepestChildAt(w, POINT{a[0], a[1]})->handle)); break;
    case Op::Relative:
      if (a[0] == GW_CHILD || a[0] == GW_HWNDNEXT || a[0] == GW_HWNDPREV || a[0] == GW_HWNDFIRST ||
          a[0] == GW_HWNDLAST)
        result = static_cast<int64_t>(HANDLE_VALUE(GetWindow(hwnd, static_cast<UINT>(a[0]))));
      break;
  }
  // The sender reads the outcome from the registry as soon as it is answered.
  if (r.op != Op::GetLong && r.op != Op::ClientOrigin && r.op != Op::ClientSize && r.op != Op::ChildAt &&
      r.op != Op::Relative)
    Publish();
  return result;
}

}  // namespace ipc
