// A small program for the end-to-end tests: another application of the
// window system, with one main window that takes dropped files and writes
// the path of each file of a drop on a line of the file named by its first
// argument (through a temporary beside it, renamed into place once the drop
// is read); "ready" in the file once the window has painted.
#include "win16/gdi.h"
#include "win16/shell.h"
#include "win16/user.h"

#include <cstdio>
#include <string>

namespace {

std::string logPath;
bool painted = false;

void Write(const std::string& text) {
  std::string part = logPath + ".part";
  FILE* f = std::fopen(part.c_str(), "w");
  if (!f) return;
  std::fputs(text.c_str(), f);
  std::fclose(f);
  std::rename(part.c_str(), logPath.c_str());
}

LRESULT MainProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wp);
      std::string text;
      UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        char name[304] = {};
        DragQueryFile(drop, i, name, sizeof name);
        text += std::string(name) + "\n";
      }
      DragFinish(drop);
      Write(text);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      if (!painted) {
        painted = true;
        Write("ready\n");
      }
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProc(h, m, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: e2e_drop_window LOGFILE\n");
    return 2;
  }
  logPath = argv[1];
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "DropWindow";
  if (!RegisterClass(&wc)) return 3;
  HWND main = CreateWindowEx(WS_EX_ACCEPTFILES, "DropWindow", "Drop here", WS_OVERLAPPEDWINDOW, 500, 300, 320, 200,
                             nullptr, nullptr, nullptr, nullptr);
  if (!main) return 4;
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
