// A whole program's life on the headless display: a main window created
// hidden and shown, a message loop fed by another thread as the automation
// endpoint would feed it (a key, a click, WM_CLOSE), and the exit code.
#include "win16/gdi.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// MainProc appends here as it runs; the driver thread only feeds input and posts, and does not
// touch the list itself.
std::vector<UINT> seen;

LRESULT MainProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_CLOSE:
      // Recorded, then passed on to DefWindowProc: its default answer to WM_CLOSE destroys the
      // window, which brings WM_DESTROY and so the end of the loop.
      seen.push_back(m);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(dc, &ps.rcPaint, blue);
      DeleteObject(blue);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProc(h, m, wp, lp);
}

}  // namespace

TEST(MessageLoop, AMainWindowRunsUntilItIsClosedAndTheLoopEndsWithZero) {
  HostResetWindowSystem();
  seen.clear();
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = MainProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "LoopMainWin";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND main = CreateWindowEx(0, "LoopMainWin", "Loop", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                             CW_USEDEFAULT, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowVisible(main));
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(main, &fb));
  // The framebuffer holds 0xRRGGBB, while a COLORREF keeps red in the low byte, so RGB(0, 0, 255)
  // is read back as 0x0000FF.
  EXPECT_EQ(fb.At(fb.width / 2, fb.height / 2), 0x0000FFu);

  RECT r;
  GetWindowRect(main, &r);
  POINT inside{r.left + 50, r.top + 50};
  // The handle and the point are captured by value, so the thread shares no locals with the loop.
  std::thread driver([main, inside] {
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    pause();
    HostHeadlessKey('S', true);
    HostHeadlessKey('S', false);
    pause();
    HostHeadlessMouse(inside.x, inside.y, HostMouseButton::Left, true);
    HostHeadlessMouse(inside.x, inside.y, HostMouseButton::Left, false);
    pause();
    PostMessage(main, WM_CLOSE, 0, 0);
  });
  MSG msg;
  int loops = 0;
  BOOL got;
  // The comparison with 0 also ends the loop on an error result of -1, which the check of got
  // below then reports.
  while ((got = GetMessage(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++loops;
  }
  // Joined before anything else, because destroying a std::thread that is still joinable
  // terminates the process.
  driver.join();
  EXPECT_EQ(got, 0);
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_FALSE(IsWindow(main));
  // WM_CHAR has no key event of its own in the driver: TranslateMessage makes it from the key
  // press.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_CLOSE}));
  EXPECT_LT(loops, 100);  // waiting, not spinning through empty turns
  HostResetWindowSystem();
}
