// Calls on other processes' windows. What a record holds (class, title,
// rectangle, state, z-order) is read from the registry without disturbing
// the owner; everything that acts on a window is a request to its process.
#include "ipc/channel.h"
#include "ipc/ipc.h"
#include "ipc/messages.h"
#include "ipc/registry.h"
#include "shell/drop_block.h"
#include "user/handles.h"
#include "user/user_internal.h"
#include "win16/ipc.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <algorithm>
#include <initializer_list>
#include <cstring>

#include <unistd.h>

namespace ipc {
namespace {

unsigned Value(HWND hwnd) { return static_cast<unsigned>(HANDLE_VALUE(hwnd)); }

// Makes `op` on `hwnd` in its process; the answer, or 0 when none came.
int64_t Ask(HWND hwnd, Request request, const std::string& payload = std::string(), bool wantAnswer = true,
            bool* delivered = nullptr) {
  ProcessRecord owner;
  if (delivered) *delivered = false;
  if (!OwnerOf(Value(hwnd), &owner)) return 0;
  request.hwnd = Value(hwnd);
  int64_t result = 0;
  bool ok = Call(owner.pid, request, payload, wantAnswer, &result);
  if (delivered) *delivered = ok;
  return result;
}

Request Make(Op op, std::initializer_list<int32_t> args = {}) {
  Request r;
  r.op = op;
  int i = 0;
  for (int32_t a : args) r.arg[i++] = a;
  return r;
}

// The bytes of a local drop block, or false when it is none or malformed
// (it then stays with the sender).
bool DropBytes(WPARAM wParam, std::string* bytes) {
  HGLOBAL block = reinterpret_cast<HGLOBAL>(wParam);
  DWORD size = GlobalSize(block);
  const void* data = size ? GlobalLock(block) : nullptr;
  if (!data) return false;
  bytes->assign(static_cast<const char*>(data), size);
  GlobalUnlock(block);
  DROPFILESHEADER header;
  std::vector<std::string> names;
  return shell::ReadDropBlock(bytes->data(), bytes->size(), &header, &names);
}

int64_t Deliver(HWND hwnd, Op op, UINT message, WPARAM wParam, LPARAM lParam, bool* delivered) {
  *delivered = false;
  if (!CrossesProcesses(message)) return 0;
  std::string payload;
  if (message == WM_DROPFILES && !DropBytes(wParam, &payload)) return 0;
  Request r = Make(op);
  r.message = message;
  r.wParam = message == WM_DROPFILES ? 0 : static_cast<uint64_t>(wParam);
  r.lParam = static_cast<int64_t>(lParam);
  int64_t result = Ask(hwnd, r, payload, op == Op::Send, delivered);
  // The receiver has its own copy of the drop block and frees that one; the
  // sender's block is handed over, so it goes here.
  if (*delivered && message == WM_DROPFILES) GlobalFree(reinterpret_cast<HGLOBAL>(wParam));
  return result;
}

}  // namespace

bool CrossesProcesses(UINT message) {
  // The program's own messages (WM_USER and above) are its own business; the
  // receiver keeps them from the layer's own classes.
  if (message >= WM_USER) return true;
  switch (message) {
    // Plain values: numbers, points, flags, key and button codes, and window
    // handles (which every process looks up in the one handle table).
    case WM_NULL:
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETREDRAW:
    case WM_GETTEXTLENGTH:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
    case WM_SYSCOLORCHANGE:
    case WM_ENDSESSION:
    case WM_SHOWWINDOW:
    case WM_ACTIVATEAPP:
    case WM_FONTCHANGE:
    case WM_TIMECHANGE:
    case WM_CANCELMODE:
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
    case WM_CHILDACTIVATE:
    case WM_NEXTDLGCTL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_NCHITTEST:
    case WM_NCACTIVATE:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    // The layer copies the drop block; the handle never crosses.
    case WM_DROPFILES:
      return true;
    default:
      break;
  }
  if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) return true;
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return true;
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return true;
  // Everything else carries a pointer (WM_CREATE, WM_SETTEXT, WM_INITDIALOG,
  // WM_DRAWITEM, WM_GETDLGCODE's message, WM_TIMER's procedure, ...), or an
  // object of the sender's own (a device context, a font, a menu), or is
  // unknown: none of them means anything in another process.
  return false;
}

bool IsRemote(HWND hwnd) {
  unsigned v = Value(hwnd);
  if (v < kFirstBlock || v > 0xFFFF || user::LookupHandle(hwnd)) return false;
  ProcessRecord owner;
  return OwnerOf(v, &owner);
}

std::vector<HWND> TopLevelWindows() {
  struct Entry {
    int64_t z;
    pid_t pid;
    size_t index;
    unsigned handle;
  };
  std::vector<Entry> all;
  pid_t me = getpid();
  std::vector<WindowRecord> local = LocalWindows();
  for (size_t i = 0; i < local.size(); ++i) all.push_back(Entry{local[i].z, me, i, local[i].handle});
  for (const ProcessRecord& p : Others()) {
    for (size_t i = 0; i < p.windows.size(); ++i) all.push_back(Entry{p.windows[i].z, p.pid, i, p.windows[i].handle});
  }
  // Without a registry the local order stands as it is.
  if (!Folder().empty()) {
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
      if (a.z != b.z) return a.z > b.z;
      if (a.pid != b.pid) return a.pid < b.pid;
      return a.index < b.index;
    });
  }
  std::vector<HWND> out;
  for (const Entry& e : all) out.push_back(MAKE_HANDLE(HWND, e.handle));
  return out;
}

HWND FindTopLevel(LPCSTR className, LPCSTR title) {
  std::vector<WindowRecord> local = LocalWindows();
  std::vector<ProcessRecord> others = Others();
  for (HWND h : TopLevelWindows()) {
    const WindowRecord* found = nullptr;
    for (const WindowRecord& w : local) {
      if (w.handle == Value(h)) found = &w;
    }
    for (const ProcessRecord& p : others) {
      for (const WindowRecord& w : p.windows) {
        if (w.handle == Value(h)) found = &w;
      }
    }
    if (!found) continue;
    if (className && lstrcmpi(found->cls.c_str(), className) != 0) continue;
    if (title && lstrcmpi(found->title.c_str(), title) != 0) continue;
    return h;
  }
  return nullptr;
}

}  // namespace ipc

int SendMessageToEach(const HWND* windows, int count, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* results,
                      BOOL* answered) {
  if (!windows || !results || count <= 0) return 0;
  std::vector<ipc::Outgoing> calls;
  std::vector<int> callOf(static_cast<size_t>(count), -1);
  for (int i = 0; i < count; ++i) {
    results[i] = 0;
    if (answered) answered[i] = FALSE;
    HWND hwnd = windows[i];
    if (user::Find(hwnd)) continue;  // answered below, after the others were asked
    ipc::ProcessRecord owner;
    // Drop blocks travel with SendMessage only; other pointers never do.
    if (message == WM_DROPFILES || !ipc::CrossesProcesses(message) || !ipc::IsRemote(hwnd) ||
        !ipc::OwnerOf(ipc::Value(hwnd), &owner))
      continue;
    ipc::Outgoing c;
    c.pid = owner.pid;
    c.request = ipc::Make(ipc::Op::Send);
    c.request.hwnd = ipc::Value(hwnd);
    c.request.message = message;
    c.request.wParam = static_cast<uint64_t>(wParam);
    c.request.lParam = static_cast<int64_t>(lParam);
    callOf[static_cast<size_t>(i)] = static_cast<int>(calls.size());
    calls.push_back(std::move(c));
  }
  ipc::CallEach(calls, true);
  int got = 0;
  for (int i = 0; i < count; ++i) {
    bool came = false;
    if (int at = callOf[static_cast<size_t>(i)]; at >= 0) {
      came = calls[static_cast<size_t>(at)].delivered;
      if (came) results[i] = static_cast<LRESULT>(calls[static_cast<size_t>(at)].result);
    } else if (user::Find(windows[i])) {
      results[i] = SendMessage(windows[i], message, wParam, lParam);
      came = true;
    }
    if (answered) answered[i] = came ? TRUE : FALSE;
    if (came) ++got;
  }
  return got;
}

namespace ipc {

LRESULT RemoteSend(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  bool delivered;
  return static_cast<LRESULT>(Deliver(hwnd, Op::Send, message, wParam, lParam, &delivered));
}

BOOL RemotePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  bool delivered;
  Deliver(hwnd, Op::Post, message, wParam, lParam, &delivered);
  return delivered ? TRUE : FALSE;
}

BOOL RemoteShowWindow(HWND hwnd, int command) { return Ask(hwnd, Make(Op::Show, {command})) ? TRUE : FALSE; }

BOOL RemoteMoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return Ask(hwnd, Make(Op::Move, {x, y, width, height, repaint})) ? TRUE : FALSE;
}

BOOL RemoteSetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  // Only the relative places mean the same on the other side; a window of
  // that process is named by its handle, which is the same there.
  int32_t place = static_cast<int32_t>(static_cast<intptr_t>(HANDLE_VALUE(after)));
  return Ask(hwnd, Make(Op::SetPos, {x, y, cx, cy, static_cast<int32_t>(flags), place})) ? TRUE : FALSE;
}

BOOL RemoteBringWindowToTop(HWND hwnd) { return Ask(hwnd, Make(Op::Raise)) ? TRUE : FALSE; }

HWND RemoteSetActiveWindow(HWND hwnd) {
  return MAKE_HANDLE(HWND, static_cast<uintptr_t>(Ask(hwnd, Make(Op::Activate))) & 0xFFFF);
}

BOOL RemoteOpenIcon(HWND hwnd) { return Ask(hwnd, Make(Op::OpenIcon)) ? TRUE : FALSE; }

BOOL RemoteIsWindow(HWND hwnd) {
  WindowRecord r;
  if (FindRecord(Value(hwnd), &r)) return TRUE;
  // A child window is not in the registry: its process answers.
  return Ask(hwnd, Make(Op::IsWindow)) ? TRUE : FALSE;
}

BOOL RemoteIsWindowVisible(HWND hwnd) {
  WindowRecord r;
  return FindRecord(Value(hwnd), &r) && (r.state & kVisible) ? TRUE : FALSE;
}

BOOL RemoteIsIconic(HWND hwnd) {
  WindowRecord r;
  return FindRecord(Value(hwnd), &r) && (r.state & kIconic) ? TRUE : FALSE;
}

BOOL RemoteIsZoomed(HWND hwnd) {
  WindowRecord r;
  return FindRecord(Value(hwnd), &r) && (r.state & kZoomed) ? TRUE : FALSE;
}

BOOL RemoteGetWindowRect(HWND hwnd, RECT* rect) {
  WindowRecord r;
  if (!rect || !FindRecord(Value(hwnd), &r)) return FALSE;
  *rect = r.rect;
  return TRUE;
}

LONG_PTR RemoteGetWindowLong(HWND hwnd, int index) {
  if (index != GWL_STYLE && index != GWL_EXSTYLE && index != GWL_ID && index != GWW_HWNDPARENT) return 0;
  return static_cast<LONG_PTR>(static_cast<LONG>(Ask(hwnd, Make(Op::GetLong, {index}))));
}

HWND RemoteGetParent(HWND hwnd) {
  return MAKE_HANDLE(HWND, static_cast<uintptr_t>(RemoteGetWindowLong(hwnd, GWW_HWNDPARENT)) & 0xFFFF);
}

bool RemoteClientOrigin(HWND hwnd, POINT* origin) {
  bool delivered = false;
  int64_t v = Ask(hwnd, Make(Op::ClientOrigin), std::string(), true, &delivered);
  if (!delivered) return false;
  *origin = UnpackPoint(v);
  return true;
}

BOOL RemoteGetClientRect(HWND hwnd, RECT* rect) {
  bool delivered = false;
  int64_t v = Ask(hwnd, Make(Op::ClientSize), std::string(), true, &delivered);
  if (!delivered || !rect) return FALSE;
  POINT size = UnpackPoint(v);
  *rect = RECT{0, 0, size.x, size.y};
  return TRUE;
}

HWND RemoteChildAt(HWND hwnd, POINT screen) {
  return MAKE_HANDLE(HWND, static_cast<uintptr_t>(Ask(hwnd, Make(Op::ChildAt, {screen.x, screen.y}))) & 0xFFFF);
}

HWND RemoteGetWindow(HWND hwnd, UINT relation) {
  return MAKE_HANDLE(HWND,
                     static_cast<uintptr_t>(Ask(hwnd, Make(Op::Relative, {static_cast<int32_t>(relation)}))) & 0xFFFF);
}

int RemoteGetClassName(HWND hwnd, LPSTR buffer, int size) {
  WindowRecord r;
  if (!buffer || size <= 0 || !FindRecord(Value(hwnd), &r)) return 0;
  return static_cast<int>(Cp932CopyCut(buffer, r.cls.c_str(), static_cast<size_t>(size)));
}

int RemoteGetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  WindowRecord r;
  if (!FindRecord(Value(hwnd), &r)) return 0;
  return static_cast<int>(Cp932CopyCut(buffer, r.title.c_str(), static_cast<size_t>(size)));
}

int RemoteGetWindowTextLength(HWND hwnd) {
  WindowRecord r;
  return FindRecord(Value(hwnd), &r) ? static_cast<int>(r.title.size()) : 0;
}

}  // namespace ipc

HINSTANCE GetPreviousInstance() {
  if (!ipc::Join()) return nullptr;
  for (const ipc::ProcessRecord& p : ipc::Others()) {
    // Only one that was there before this one joined: of two starting
    // together, the later one sees the earlier and not the other way round.
    if (!p.module.empty() && p.module == ipc::ModulePath() && ipc::JoinedEarlier(p))
      return MAKE_HANDLE(HINSTANCE, p.block);
  }
  return nullptr;
}
