// The common dialogs' shared services: the extended error, the test hook,
// template items, running and centring, message boxes, and the printer
// dialog, which has no printer to offer.
#include "commdlg/commdlg_internal.h"

#include "win16/text.h"

#include <algorithm>
#include <mutex>

namespace {

// Holds the services the common dialogs build on and the two values they share, the last error and
// a hook that can answer in a dialog's place. The hook is read and replaced under a mutex, while
// the error is a plain global. A dialog gathers controls from Item into a template and hands it to
// RunDialog; its procedure then keeps its state with AttachState and finds it through StateOf.
std::mutex hookLock;
CommonDialogHook hook;
DWORD lastError = 0;

const char kStateProp[] = "Win16CommonDialog";

}  // namespace

DWORD CommDlgExtendedError() { return lastError; }

void HostSetCommonDialogHook(CommonDialogHook newHook) {
  std::lock_guard<std::mutex> guard(hookLock);
  hook = std::move(newHook);
}

BOOL PrintDlg(PRINTDLG* pd) {
  // No printer driver exists on this system, so there is never a default
  // printer to set up; callers take this as "no printer installed".
  (void)pd;
  commdlg::SetError(PDERR_NODEFAULTPRN);
  return FALSE;
}

namespace commdlg {

void SetError(DWORD code) { lastError = code; }

bool AskHook(const CommonDialogRequest& request, CommonDialogAnswer* answer) {
  // The hook is copied under the lock and called after its release, so a hook that itself sets a
  // new hook does not deadlock.
  CommonDialogHook copy;
  {
    std::lock_guard<std::mutex> guard(hookLock);
    copy = hook;
  }
  if (!copy) return false;
  *answer = copy(request);
  return true;
}

std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

int RunDialog(const DialogTemplate& dialog, HWND owner, DLGPROC proc, void* state) {
  HGLOBAL block = BuildDialogTemplate(&dialog);
  if (!block) return -1;
  int result = DialogBoxIndirectParam(nullptr, block, owner, proc, reinterpret_cast<LPARAM>(state));
  // The dialog is modal and has ended by now, so nothing needs the template block any more.
  GlobalFree(block);
  return result;
}

void AttachState(HWND dialog, void* state) { SetProp(dialog, kStateProp, state); }

void* StateOf(HWND dialog) { return GetProp(dialog, kStateProp); }

void Centre(HWND dialog, HWND owner) {
  RECT box, area;
  GetWindowRect(dialog, &box);
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  if (owner && IsWindow(owner)) {
    GetWindowRect(owner, &area);
  } else {
    area = RECT{0, 0, screenW, screenH};
  }
  int w = box.right - box.left, h = box.bottom - box.top;
  // An owner spanning 100 to 500 and a dialog 200 wide give 100 + (400 - 200) / 2 = 200.
  int x = area.left + (area.right - area.left - w) / 2;
  int y = area.top + (area.bottom - area.top - h) / 2;
  // The bound of 0 is applied last, so a dialog larger than the screen keeps its top left corner
  // visible.
  x = std::max(0, std::min(x, screenW - w));
  y = std::max(0, std::min(y, screenH - h));
  MoveWindow(dialog, x, y, w, h, FALSE);
}

int Ask(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBox(owner, text.c_str(), caption.c_str(), type);
}

bool EnsureClass(const char* name, WNDPROC proc, UINT style) {
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, name, &wc)) return true;
  // Starts again from zeroes, whatever the failed lookup left in the structure.
  wc = WNDCLASS{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return RegisterClass(&wc) != 0;
}

}  // namespace commdlg
