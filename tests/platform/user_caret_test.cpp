// The caret and the cursor: standard cursors, the show count, and a caret
// drawn inverted into the framebuffer and kept out of painting.
#include "user_recorder.h"

#include "win16/gdi.h"

using CaretTest = rec::Fixture;

namespace {

void Drain() {
  MSG msg;
  for (int i = 0; i < 100 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

uint32_t Pixel(HWND top, int x, int y) {
  HostFramebuffer fb;
  EXPECT_TRUE(HostHeadlessSurface(top, &fb));
  return fb.At(x, y);
}

}  // namespace

TEST_F(CaretTest, StandardCursorsAreDistinctAndSetCursorAnswersThePreviousOne) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(CaretTest, AShownCaretIsInvertedAndHiddenAgainWithoutTrace) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 50);
  Drain();
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
  EXPECT_EQ(Pixel(w, 11, 21), 0xFFFFFFu);  // hidden until shown
  SetCaretPos(10, 20);
  ShowCaret(w);
  EXPECT_EQ(Pixel(w, 11, 21), 0x000000u);
  EXPECT_EQ(Pixel(w, 12, 21), 0xFFFFFFu);
  POINT p;
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 10);
  SetCaretPos(30, 20);
  EXPECT_EQ(Pixel(w, 11, 21), 0xFFFFFFu);
  EXPECT_EQ(Pixel(w, 31, 21), 0x000000u);
  HideCaret(w);
  HideCaret(w);
  ShowCaret(w);  // hides nest: still hidden
  EXPECT_EQ(Pixel(w, 31, 21), 0xFFFFFFu);
  ShowCaret(w);
  EXPECT_EQ(Pixel(w, 31, 21), 0x000000u);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_EQ(Pixel(w, 31, 21), 0xFFFFFFu);
  EXPECT_FALSE(ShowCaret(w));
}

TEST_F(CaretTest, PaintingDrawsUnderTheCaretAndTheCaretComesBack) {
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 50);
  On(w, [green](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT all{0, 0, 100, 50};
    FillRect(dc, &all, green);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  });
  Drain();
  CreateCaret(w, nullptr, 1, 5);
  SetCaretPos(5, 5);
  ShowCaret(w);
  EXPECT_EQ(Pixel(w, 5, 5), 0xFF00FFu);  // green inverted
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  EXPECT_EQ(Pixel(w, 5, 5), 0xFF00FFu);  // painted green beneath, inverted again on top
  EXPECT_EQ(Pixel(w, 6, 5), 0x00FF00u);
  DestroyCaret();
  EXPECT_EQ(Pixel(w, 5, 5), 0x00FF00u);
  DeleteObject(green);
}

TEST_F(CaretTest, TheCursorStaysInsideItsConfiningRectangle) {
  RECT box{100, 100, 200, 150};
  ClipCursor(&box);
  SetCursorPos(500, 10);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 199);
  EXPECT_EQ(p.y, 100);
  HostHeadlessMouse(0, 0);
  MSG msg;
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // takes the host's input in
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 100);
  RECT r;
  GetClipCursor(&r);
  EXPECT_EQ(r.right, 200);
  ClipCursor(nullptr);
  GetClipCursor(&r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  SetCursorPos(500, 10);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 500);
}

TEST_F(CaretTest, ScrollingLeavesTheCaretInPlaceAndDestroyingTheWindowEndsIt) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 50);
  Drain();
  CreateCaret(w, nullptr, 1, 5);
  SetCaretPos(20, 10);
  ShowCaret(w);
  ScrollWindow(w, 0, 10, nullptr, nullptr);
  EXPECT_EQ(Pixel(w, 20, 10), 0x000000u);
  EXPECT_EQ(Pixel(w, 20, 20), 0xFFFFFFu);  // no inverted copy moved along
  DestroyWindow(w);
  EXPECT_FALSE(DestroyCaret());  // went with its window
}

// The display shows the standard shape of the current cursor, and hides the
// pointer with no cursor or a negative show count.
TEST_F(CaretTest, TheDisplayShowsTheCurrentCursorsShape) {
  struct Step {
    const char* what;
    LPCSTR cursor;  // null: SetCursor(NULL)
    int show;       // ShowCursor call after it: +1, -1 or 0 for none
    unsigned shape;
  } steps[] = {
      {"the arrow", IDC_ARROW, 0, 32512},
      {"the hourglass", IDC_WAIT, 0, 32514},
      {"the text beam", IDC_IBEAM, 0, 32513},
      {"hidden by the show count", IDC_WAIT, -1, 0},
      {"shown again", IDC_WAIT, +1, 32514},
      {"no cursor", nullptr, 0, 0},
      {"a sizing shape", IDC_SIZEWE, 0, 32644},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    SetCursor(s.cursor ? LoadCursor(nullptr, s.cursor) : nullptr);
    if (s.show) ShowCursor(s.show > 0);
    EXPECT_EQ(HostCursorShape(), s.shape);
  }
}
