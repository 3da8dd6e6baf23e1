// Menu items with their own check-mark pictures: which picture each state
// draws in a tracked popup, monochrome pictures in the item's colours, and
// the usual mark coming back when the pictures are taken away.
#include "user_recorder.h"

#include "win16/host.h"
#include "win16/gdi.h"

#include <string>
#include <vector>

namespace {

void Tap(int vk) {
  HostHeadlessKey(vk, true);
  HostHeadlessKey(vk, false);
}

// Where each text run was painted while a test watches.
struct Painted {
  int y;
  std::string bytes;
};
std::vector<Painted>& Runs() {
  static std::vector<Painted> runs;
  return runs;
}
void Observe(const HostTextRecord& r) { Runs().push_back(Painted{r.y, std::string(r.bytes)}); }

int RunY(const std::string& bytes) {
  for (const Painted& r : Runs()) {
    if (r.bytes.find(bytes) != std::string::npos) return r.y;
  }
  return -1;
}

uint32_t Rgb(COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }

HBITMAP Solid(int width, int height, COLORREF color) {
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, picture);
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(mem, &all, brush);
  DeleteObject(brush);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return picture;
}

class MenuCheckBitmaps : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    HostSetScreenSize(640, 480);
    Runs().clear();
    previous_ = HostSetTextObserver(Observe);
    owner_ = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Pump();
  }
  void TearDown() override {
    HostSetTextObserver(previous_);
    rec::Fixture::TearDown();
  }
  // Tracks `menu` and keeps a picture of it taken while item `hot` is
  // highlighted (after `downs` presses of the down arrow); the menu is then
  // cancelled.
  HostFramebuffer Shoot(HMENU menu, UINT hot, int downs) {
    HostFramebuffer shot;
    On(owner_, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
      if (msg == WM_MENUSELECT && wp == hot) HostHeadlessSurface(FindWindow("#32768", nullptr), &shot);
      return false;
    });
    for (int i = 0; i < downs; ++i) Tap(VK_DOWN);
    Tap(VK_ESCAPE);
    Runs().clear();
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 50, 50, 0, owner_, nullptr));
    return shot;
  }
  // The distance between two items' texts: the height of one item.
  static int Pitch() { return RunY("Second") - RunY("First"); }
  // Pixels of `rgb` in the check-mark column (inside the popup's frame) of
  // the item whose text, centred in it, starts at `y`.
  static int Count(const HostFramebuffer& shot, int y, uint32_t rgb) {
    int n = 0;
    int top = y - 2;  // an item is its text line and 2 pixels above and below
    for (int row = top; row < top + Pitch() && row < shot.height; ++row) {
      for (int x = 3; x < 3 + 16 && x < shot.width; ++x) n += (shot.At(x, row) & 0xFFFFFF) == rgb;
    }
    return n;
  }

  HWND owner_ = nullptr;
  HostTextObserver previous_ = nullptr;
};

TEST_F(MenuCheckBitmaps, EachStateDrawsItsOwnPicture) {
  HBITMAP red = Solid(8, 8, RGB(0xFF, 0, 0));
  HBITMAP blue = Solid(8, 8, RGB(0, 0, 0xFF));
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 10, "First");
  AppendMenu(m, MF_STRING, 11, "Second");
  AppendMenu(m, MF_STRING | MF_CHECKED, 1, "Checked");
  AppendMenu(m, MF_STRING, 2, "Unchecked");
  AppendMenu(m, MF_STRING | MF_CHECKED, 3, "Nothing");
  AppendMenu(m, MF_STRING | MF_CHECKED, 4, "Restored");
  AppendMenu(m, MF_STRING, 5, "Plain");
  ASSERT_TRUE(SetMenuItemBitmaps(m, 1, MF_BYCOMMAND, blue, red));
  ASSERT_TRUE(SetMenuItemBitmaps(m, 3, MF_BYPOSITION, blue, red));
  ASSERT_TRUE(SetMenuItemBitmaps(m, 3, MF_BYCOMMAND, blue, nullptr));  // checked, and no checked picture
  ASSERT_TRUE(SetMenuItemBitmaps(m, 4, MF_BYCOMMAND, blue, red));
  ASSERT_TRUE(SetMenuItemBitmaps(m, 4, MF_BYCOMMAND, nullptr, nullptr));
  EXPECT_FALSE(SetMenuItemBitmaps(m, 99, MF_BYCOMMAND, blue, red));
  EXPECT_FALSE(SetMenuItemBitmaps(m, 7, MF_BYPOSITION, blue, red));
  EXPECT_FALSE(SetMenuItemBitmaps(nullptr, 1, MF_BYCOMMAND, blue, red));

  HostFramebuffer shot = Shoot(m, 5, 7);  // "Plain" highlighted, the rest on the grey ground
  ASSERT_GT(shot.width, 10);
  const uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kText = Rgb(GetSysColor(COLOR_MENUTEXT));
  struct Row {
    const char* text;
    int red, blue, markAtLeast;
  };
  const Row rows[] = {
      {"Checked", 64, 0, 0},
      {"Unchecked", 0, 64, 0},
      {"Nothing", 0, 0, 0},
      {"Restored", 0, 0, 6},  // the usual check mark
  };
  for (const Row& r : rows) {
    int y = RunY(r.text);
    ASSERT_GE(y, 0) << r.text;
    EXPECT_EQ(Count(shot, y, kRed), r.red) << r.text;
    EXPECT_EQ(Count(shot, y, kBlue), r.blue) << r.text;
    int marks = Count(shot, y, kText);
    if (r.markAtLeast) {
      EXPECT_GE(marks, r.markAtLeast) << r.text;
    } else {
      EXPECT_EQ(marks, 0) << r.text;
    }
  }
  DestroyMenu(m);
  DeleteObject(red);
  DeleteObject(blue);
}

TEST_F(MenuCheckBitmaps, AMonochromePictureTakesTheItemsColours) {
  HBITMAP mark = CreateBitmap(8, 8, 1, 1, nullptr);  // all black: all "text"
  HBITMAP big = CreateBitmap(40, 40, 1, 1, nullptr);
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 10, "First");
  AppendMenu(m, MF_STRING, 11, "Second");
  AppendMenu(m, MF_STRING | MF_CHECKED, 1, "Ground");
  AppendMenu(m, MF_STRING | MF_CHECKED, 2, "Hot");
  AppendMenu(m, MF_STRING | MF_CHECKED, 3, "Large");
  SetMenuItemBitmaps(m, 1, MF_BYCOMMAND, nullptr, mark);
  SetMenuItemBitmaps(m, 2, MF_BYCOMMAND, nullptr, mark);
  SetMenuItemBitmaps(m, 3, MF_BYCOMMAND, nullptr, big);
  HostFramebuffer shot = Shoot(m, 2, 4);
  ASSERT_GT(shot.width, 10);
  EXPECT_EQ(Count(shot, RunY("Ground"), Rgb(GetSysColor(COLOR_MENUTEXT))), 64);
  EXPECT_EQ(Count(shot, RunY("Hot"), Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT))), 64);
  // A picture larger than the column is cut to it: the whole column of the
  // item is text colour, the highlighted item above keeps its own 64 pixels.
  const uint32_t kText = Rgb(GetSysColor(COLOR_MENUTEXT));
  int y = RunY("Large"), filled = 0;
  for (int row = y; row < y + 12; ++row) {
    for (int x = 0; x < 3 + 16 + 2; ++x) filled += (shot.At(x, row) & 0xFFFFFF) == kText;
  }
  EXPECT_EQ(filled, 16 * 12);
  EXPECT_EQ(Count(shot, RunY("Hot"), kText), 0);
  DestroyMenu(m);
  DeleteObject(mark);
  DeleteObject(big);
}

}  // namespace
