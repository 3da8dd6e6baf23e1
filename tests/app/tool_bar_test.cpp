// The tool bar on the headless display: pictures advancing with real
// buttons only, a press released over its button posting the command, a
// press dragged off and back posting nothing, the pressed look.
#include "app/tool_bar.h"

#include "base/face_bitmap.h"

#include "framework/w_app.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Posted {
  UINT id;
  LPARAM lParam;
};

class ParentWin : public W_Win {
 public:
  ParentWin() : W_Win("ToolBarTestParent") {
    create_.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    create_.right = 800;
    create_.bottom = 100;
  }
  LRESULT Dispatch(MessageRecord& r) override {
    if (r.message == WM_COMMAND) posted.push_back(Posted{static_cast<UINT>(r.wParam), r.lParam});
    return W_Win::Dispatch(r);
  }
  std::vector<Posted> posted;
};

class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = std::make_unique<W_App>();
    parent_ = std::make_unique<ParentWin>();
    ASSERT_TRUE(parent_->Create());
    bar_ = std::make_unique<ToolBarWin>(parent_.get(), 513, "ToolBarBmp", "ToolBarMask");
    ASSERT_TRUE(bar_->Create());
    MoveWindow(bar_->Handle(), 0, 0, 800, 31, TRUE);
    bar_->FillStandard(true);
    UpdateWindow(bar_->Handle());
  }
  void TearDown() override {
    bar_->Destroy();
    bar_.reset();
    parent_->Destroy();
    parent_.reset();
    app_.reset();
    HostResetWindowSystem();
  }
  void Mouse(UINT message, int x, int y = 15) {
    SendMessage(bar_->Handle(), message, 0, MAKELONG(x, y));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  std::vector<UINT> Commands() const {
    std::vector<UINT> out;
    for (const Posted& p : parent_->posted) out.push_back(p.id);
    return out;
  }
  // The middle of entry `index` (0-based).
  int Middle(int index) const { return (bar_->Button(index).left + bar_->Button(index).right) / 2; }

  std::unique_ptr<W_App> app_;
  std::unique_ptr<ParentWin> parent_;
  std::unique_ptr<ToolBarWin> bar_;
};

TEST_F(ToolBarTest, PicturesAndPlacesAdvanceOnlyWithRealButtons) {
  ASSERT_EQ(bar_->Count(), 28);
  const struct {
    int index;       // the entry, 0-based
    uint16_t command;
    int pictureX;    // -1 for a separator
    int left, right;
  } cases[] = {
      {0, 47872, 0, 26, 52},       // the launcher, first
      {2, 47365, 40, 80, 106},     // quit, third real button
      {3, 0, -1, 107, 115},        // two separators
      {4, 0, -1, 116, 124},
      {5, 46080, 60, 125, 151},    // copy: the fourth real button's picture at 60
      {6, 46085, 80, 152, 178},
      {27, 48384, 380, 0, 0},      // help, the twentieth picture
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bar_->Button(c.index).command, c.command) << c.index;
    EXPECT_EQ(bar_->PictureX(c.index), c.pictureX) << c.index;
    if (c.right) {
      EXPECT_EQ(bar_->Button(c.index).left, c.left) << c.index;
      EXPECT_EQ(bar_->Button(c.index).right, c.right) << c.index;
    }
  }
  // 26 high, centred in the 31-pixel bar.
  EXPECT_EQ(bar_->Button(5).top, 2);
  EXPECT_EQ(bar_->Button(5).bottom, 28);
  // "ﾌｧｲﾙ ｺﾋﾟｰ"
  EXPECT_STREQ(bar_->Button(5).tip, "\xCC\xA7\xB2\xD9 \xBA\xCB\xDF\xB0");
}

TEST_F(ToolBarTest, AReleaseOverThePressedButtonPostsItsCommandAndNothingElseDoes) {
  const int copy = Middle(5), move = Middle(6), gap = Middle(3);
  const struct {
    const char* what;
    std::vector<std::pair<UINT, int>> steps;  // message, x
    std::vector<UINT> posted;
  } cases[] = {
      {"click", {{WM_LBUTTONDOWN, copy}, {WM_LBUTTONUP, copy}}, {46080}},
      {"move inside the button", {{WM_LBUTTONDOWN, copy}, {WM_MOUSEMOVE, copy + 3}, {WM_LBUTTONUP, copy + 3}}, {46080}},
      {"dragged off", {{WM_LBUTTONDOWN, copy}, {WM_MOUSEMOVE, move}, {WM_LBUTTONUP, move}}, {}},
      {"dragged off and back", {{WM_LBUTTONDOWN, copy}, {WM_MOUSEMOVE, move}, {WM_MOUSEMOVE, copy}, {WM_LBUTTONUP, copy}}, {}},
      {"released over another", {{WM_LBUTTONDOWN, copy}, {WM_LBUTTONUP, move}}, {}},
      {"separator", {{WM_LBUTTONDOWN, gap}, {WM_LBUTTONUP, gap}}, {}},
      {"left of the first", {{WM_LBUTTONDOWN, 5}, {WM_LBUTTONUP, 5}}, {}},
      {"up with nobody pressing", {{WM_LBUTTONUP, copy}}, {}},
  };
  for (const auto& c : cases) {
    parent_->posted.clear();
    for (const auto& [message, x] : c.steps) Mouse(message, x);
    EXPECT_EQ(Commands(), c.posted) << c.what;
    EXPECT_EQ(bar_->Pressed(), 0) << c.what;
  }
  Mouse(WM_LBUTTONDOWN, copy);
  Mouse(WM_LBUTTONUP, copy);
  ASSERT_FALSE(parent_->posted.empty());
  EXPECT_EQ(LOWORD(parent_->posted.back().lParam), static_cast<WORD>(HANDLE_VALUE(parent_->Handle())));
}

// The bar painted into a memory bitmap of the bar's size.
class Painted {
 public:
  explicit Painted(ToolBarWin& bar) {
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, 800, 31);
    ReleaseDC(nullptr, screen);
    dc = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc, bitmap_);
    bar.Draw(dc, 800, 31);
  }
  ~Painted() {
    SelectObject(dc, old_);
    DeleteDC(dc);
    DeleteObject(bitmap_);
  }
  HDC dc = nullptr;

 private:
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// How many of the 20x20 pixels at (x, y) of `dc` differ from the strip's
// picture at `stripX`.
int Differences(HDC dc, int x, int y, int stripX) {
  HBITMAP strip = ComposeOnFace("ToolBarBmp", "ToolBarMask", nullptr, nullptr);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ prior = SelectObject(source, strip);
  int differ = 0;
  for (int dy = 0; dy < 20; ++dy) {
    for (int dx = 0; dx < 20; ++dx) differ += GetPixel(dc, x + dx, y + dy) != GetPixel(source, stripX + dx, dy);
  }
  SelectObject(source, prior);
  DeleteDC(source);
  DeleteObject(strip);
  return differ;
}

TEST_F(ToolBarTest, TheFourthRealButtonShowsTheFourthPictureRaisedAndPressed) {
  const ToolBarButton& b = bar_->Button(5);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const struct {
    bool pressed;
    int inset;             // where the picture sits in the button
    COLORREF topLeft;      // the bevel's top and left lines
    COLORREF outerRight;   // the outer right line
  } cases[] = {
      {false, 3, light, RGB(0, 0, 0)},
      {true, 4, shadow, light},
  };
  for (const auto& c : cases) {
    if (c.pressed) Mouse(WM_LBUTTONDOWN, Middle(5));
    EXPECT_EQ(bar_->Pressed(), c.pressed ? 6 : 0);
    Painted p(*bar_);
    EXPECT_EQ(Differences(p.dc, b.left + c.inset, b.top + c.inset, 60), 0) << c.pressed;
    // Not the picture two separators would have moved it to.
    EXPECT_GT(Differences(p.dc, b.left + c.inset, b.top + c.inset, 100), 0) << c.pressed;
    EXPECT_EQ(GetPixel(p.dc, b.left, b.top + 5), c.topLeft) << c.pressed;
    EXPECT_EQ(GetPixel(p.dc, b.left + 5, b.top), c.topLeft) << c.pressed;
    EXPECT_EQ(GetPixel(p.dc, b.right - 1, b.top + 5), c.outerRight) << c.pressed;
  }
  Mouse(WM_LBUTTONUP, Middle(5));
}

}  // namespace
