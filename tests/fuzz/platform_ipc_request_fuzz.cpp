// Bytes as a connection delivers them to the instance socket: fed to the
// request reader in pieces of every size, and each whole request carried out
// on windows of this process, as another process's request would be. The
// windows are a program window whose procedure takes the lParam of its
// WM_INITDIALOG for its own structure (as dialogs do) and takes dropped
// files, and the system's controls inside it. Message numbers are folded
// into 0-0x4FF, and the first run also sends every one of them, sent and
// posted, with parameters that point nowhere: a message that let them
// through would crash here.
#include "win16/host.h"
#include "win16/messages.h"
#include "win16/shell.h"
#include "win16/styles.h"
#include "win16/user.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What the window's own code expects behind its WM_INITDIALOG lParam.
struct OwnState {
  uint64_t check = 0;
  int count = 0;
};

LRESULT OwnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Trusted here, as every dialog trusts it: only this process sends it.
      auto* state = reinterpret_cast<OwnState*>(lParam);
      if (state->check != 0x4b4f5652) std::abort();
      ++state->count;
      return TRUE;
    }
    case WM_DROPFILES: {
      // As a window taking files does: reads the names, then lets the block go.
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      char name[304];
      UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) DragQueryFile(drop, i, name, sizeof name);
      POINT at;
      DragQueryPoint(drop, &at);
      DragFinish(drop);
      return 0;
    }
    case WM_CLOSE: return 0;  // the windows stay for the next input
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

std::vector<HWND>& Windows() {
  static std::vector<HWND> windows;
  return windows;
}

// The windows requests go to, made again when a request destroyed one.
const std::vector<HWND>& Ready() {
  std::vector<HWND>& windows = Windows();
  bool whole = !windows.empty();
  for (HWND h : windows) whole = whole && IsWindow(h);
  if (whole) return windows;
  for (HWND h : windows) {
    if (IsWindow(h)) DestroyWindow(h);
  }
  windows.clear();
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnProc;
    wc.lpszClassName = "FuzzOwn";
    RegisterClass(&wc);
  }
  // No system menu: nothing here opens a menu loop that waits for input.
  HWND main = CreateWindow("FuzzOwn", "own", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  DragAcceptFiles(main, TRUE);
  windows.push_back(main);
  const char* const classes[] = {"BUTTON", "EDIT", "LISTBOX", "COMBOBOX", "STATIC", "SCROLLBAR"};
  const DWORD styles[] = {BS_PUSHBUTTON, ES_AUTOHSCROLL, LBS_NOTIFY, CBS_DROPDOWN, SS_LEFT, SBS_HORZ};
  for (size_t i = 0; i < sizeof classes / sizeof *classes; ++i) {
    windows.push_back(CreateWindow(classes[i], "x", WS_CHILD | WS_VISIBLE | styles[i], 0, 30 * static_cast<int>(i),
                                   100, 24, main, reinterpret_cast<HMENU>(uintptr_t{100 + i}), nullptr, nullptr));
  }
  return windows;
}

// Handles what was posted, boundedly.
void Pump() {
  MSG msg;
  for (int i = 0; i < 64 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

constexpr uint32_t kSend = 1, kPost = 2, kIsWindow = 9;

void Carry(HostInstanceRequest request, const std::string& payload, size_t windowIndex) {
  const std::vector<HWND>& windows = Ready();
  request.hwnd = static_cast<uint32_t>(HANDLE_VALUE(windows[windowIndex % windows.size()]));
  request.message %= 0x500;
  HostHandleInstanceRequest(request, payload);
  Pump();
}

void Sweep() {
  for (uint32_t message = 0; message < 0x500; ++message) {
    for (size_t w = 0; w < Ready().size(); ++w) {
      for (uint32_t op : {kSend, kPost}) {
        HostInstanceRequest r;
        r.op = op;
        r.message = message;
        r.wParam = 0x7654321;
        r.lParam = 0x1234567;
        Carry(r, std::string(), w);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool swept = false;
  if (!swept) {
    setenv("KOVRA_DISPLAY", "headless", 1);
    swept = true;
    Sweep();
  }
  if (size < 2) return 0;
  size_t windowIndex = data[0];
  size_t piece = 1 + data[1] % 64;
  const char* bytes = reinterpret_cast<const char*>(data + 2);
  size_t left = size - 2;
  // A malformed header ends the connection.
  HostReadInstanceRequests(std::string(bytes, left), piece, [&](HostInstanceRequest& request, std::string& payload) {
    if (request.op < kSend || request.op > kIsWindow) request.op = kSend;
    Carry(request, payload, windowIndex++);
  });
  return 0;
}
