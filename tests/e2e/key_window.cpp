// A small program for the end-to-end tests: one main window that paints
// itself blue and logs every key and character message it receives to the
// file named by its first argument ("ready" once it has painted), with
// clicks, sizes and moves. Escape
// closes it; F2 queues an F3 press through the host hooks and F4 logs the
// framebuffer the host hooks see, as automation would; F6 moves and sizes
// the window twice and F7 logs where it is.
#include "win16/gdi.h"
#include "win16/host.h"
#include "win16/user.h"

#include <cstdio>

namespace {

FILE* logFile = nullptr;
bool painted = false;

void LogPair(const char* what, int a, int b) {
  std::fprintf(logFile, "%s %d %d\n", what, a, b);
  std::fflush(logFile);
}

void Log(const char* what, WPARAM value) {
  std::fprintf(logFile, "%s 0x%02X\n", what, static_cast<unsigned>(value & 0xFF));
  std::fflush(logFile);
}

LRESULT MainProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_KEYDOWN:
      Log("down", wp);
      if (wp == VK_ESCAPE) PostMessage(h, WM_CLOSE, 0, 0);
      if (wp == VK_F4) {
        HostFramebuffer fb;
        if (HostHeadlessSurface(h, &fb)) {
          std::fprintf(logFile, "surface %d %d %06X\n", fb.width, fb.height, fb.At(fb.width / 2, fb.height / 2));
        } else {
          std::fputs("surface none\n", logFile);
        }
        std::fflush(logFile);
      }
      if (wp == VK_F6) {
        MoveWindow(h, 50, 60, 300, 220, TRUE);
        MoveWindow(h, 70, 80, 360, 240, TRUE);
      }
      if (wp == VK_F7) {
        RECT r;
        GetWindowRect(h, &r);
        std::fprintf(logFile, "rect %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
        std::fflush(logFile);
      }
      if (wp == VK_F2) {
        HostHeadlessKey(VK_F3, true);
        HostHeadlessKey(VK_F3, false);
      }
      break;
    case WM_SYSKEYDOWN: Log("sysdown", wp); break;
    case WM_CHAR: Log("char", wp); break;
    case WM_SYSCHAR: Log("syschar", wp); return 0;
    case WM_LBUTTONDOWN: LogPair("click", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))); break;
    case WM_SIZE: LogPair("size", LOWORD(lp), HIWORD(lp)); break;
    case WM_MOVE: LogPair("move", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))); break;
    case WM_CLOSE: std::fputs("close\n", logFile); std::fflush(logFile); break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(dc, &ps.rcPaint, blue);
      DeleteObject(blue);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      TextOut(dc, 8, 8, "Kovra keys", 10);
      EndPaint(h, &ps);
      if (!painted) {
        painted = true;
        std::fputs("ready\n", logFile);
        std::fflush(logFile);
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
  if (argc < 2 || !(logFile = std::fopen(argv[1], "w"))) {
    std::fprintf(stderr, "usage: e2e_key_window LOGFILE\n");
    return 2;
  }
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "KeyWindow";
  if (!RegisterClass(&wc)) return 3;
  HWND main = CreateWindowEx(0, "KeyWindow", "Kovra keys", WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, nullptr, nullptr,
                             nullptr, nullptr);
  if (!main) return 4;
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  std::fputs("bye\n", logFile);
  std::fclose(logFile);
  return static_cast<int>(msg.wParam);
}
