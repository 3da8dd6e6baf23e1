// Lines as an automation client sends them: each one parsed and carried out
// on a window of this process, with the input it makes handled afterwards.
// Snapshots are left out: their file is any absolute path the line names.
#include "win16/host.h"

#include "win16/styles.h"
#include "win16/user.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

HWND Window() {
  static HWND window = nullptr;
  if (window && IsWindow(window)) return window;
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FuzzAuto";
    RegisterClass(&wc);
  }
  window = CreateWindow("FuzzAuto", "auto", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr, nullptr,
                        nullptr);
  CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, window, reinterpret_cast<HMENU>(uintptr_t{1}),
               nullptr, nullptr);
  return window;
}

bool IsSnapshot(const std::string& line) {
  size_t at = line.find_first_not_of(' ');
  if (at == std::string::npos || line.size() - at < 3) return false;
  std::string verb = line.substr(at, 3);
  for (char& c : verb) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return verb == "png";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    setenv("KOVRA_DISPLAY", "headless", 1);
    started = true;
  }
  Window();
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (IsSnapshot(line)) continue;
    HostAutomationRequest(line);
    MSG msg;
    for (int i = 0; i < 64 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    Window();
  }
  return 0;
}
