// The bars' pictures as painted on the screen, read back from the main
// window's framebuffer: each drive row shows its kind's picture on the
// button face, the tool bar its buttons' pictures, and a system colour
// change reaches the bars through their frame window, which lay their
// pictures on the new face.
#include "app/drive_bar.h"
#include "app/startup/instance_data.h"
#include "app/tool_bar.h"
#include "base/face_bitmap.h"

#include "framework/w_app.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Frame : public W_MainWin {
 public:
  Frame() : W_MainWin("BarPicturesTestFrame") {
    create_.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    create_.x = 0;
    create_.y = 0;
    create_.right = 900;
    create_.bottom = 400;
  }
};

// A framebuffer pixel (0x00RRGGBB) as a COLORREF.
COLORREF AsColour(uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

class BarPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = std::make_unique<W_App>();
    frame_ = std::make_unique<Frame>();
    ASSERT_TRUE(frame_->Create());
    kinds_[0] = DRIVE_KIND_REMOVABLE;
    kinds_[2] = DRIVE_KIND_FIXED;
    kinds_[3] = DRIVE_KIND_REMOTE;
    kinds_[4] = DRIVE_KIND_CDROM;
    kinds_[5] = DRIVE_KIND_RAMDISK;
    last_ = 6;
    drives_ = std::make_unique<DriveBarWin>(frame_.get(), 514, DriveBarSource{kinds_, &last_, 8, 12});
    ASSERT_TRUE(drives_->Create());
    MoveWindow(drives_->Handle(), 0, 40, drives_->Width(), 300, TRUE);
    tools_ = std::make_unique<ToolBarWin>(frame_.get(), 513, "ToolBarBmp", "ToolBarMask");
    ASSERT_TRUE(tools_->Create());
    MoveWindow(tools_->Handle(), 0, 0, 900, 31, TRUE);
    tools_->FillStandard(false);
    Repaint();
  }
  void TearDown() override {
    tools_->Destroy();
    tools_.reset();
    drives_->Destroy();
    drives_.reset();
    frame_->Destroy();
    frame_.reset();
    app_.reset();
    HostResetWindowSystem();
  }
  void Repaint() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    UpdateWindow(drives_->Handle());
    UpdateWindow(tools_->Handle());
    ASSERT_TRUE(HostHeadlessSurface(frame_->Handle(), &screen_));
  }
  // How many of the 20x20 screen pixels at (x, y) differ from the picture
  // at `stripX` of the strip laid on today's button face.
  int Differences(int x, int y, const char* picture, const char* mask, int stripX) const {
    HBITMAP strip = ComposeOnFace(picture, mask, nullptr, nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ prior = SelectObject(source, strip);
    int differ = 0;
    for (int dy = 0; dy < 20; ++dy) {
      for (int dx = 0; dx < 20; ++dx) differ += AsColour(screen_.At(x + dx, y + dy)) != GetPixel(source, stripX + dx, dy);
    }
    SelectObject(source, prior);
    DeleteDC(source);
    DeleteObject(strip);
    return differ;
  }
  // How many pixels of the picture at `stripX` show the button face.
  static int FacePixels(const char* picture, const char* mask, int stripX) {
    HBITMAP strip = ComposeOnFace(picture, mask, nullptr, nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ prior = SelectObject(source, strip);
    int face = 0;
    for (int dy = 0; dy < 20; ++dy) {
      for (int dx = 0; dx < 20; ++dx) face += GetPixel(source, stripX + dx, dy) == GetSysColor(COLOR_BTNFACE);
    }
    SelectObject(source, prior);
    DeleteDC(source);
    DeleteObject(strip);
    return face;
  }
  // The drive rows as painted: row r (0-based), its picture at 6 + 2 x 8.
  static int RowTop(int row) { return 40 + 10 + 30 * row; }

  std::unique_ptr<W_App> app_;
  std::unique_ptr<Frame> frame_;
  int16_t kinds_[26] = {};
  int16_t last_ = 0;
  std::unique_ptr<DriveBarWin> drives_;
  std::unique_ptr<ToolBarWin> tools_;
  HostFramebuffer screen_;
};

// The drive kinds in row order (A, C, D, E, F) with their pictures.
const struct {
  int row;
  int stripX;
} kDriveRows[] = {{0, 20}, {1, 0}, {2, 40}, {3, 60}, {4, 80}};

TEST_F(BarPictures, EachDriveRowShowsItsKindsPictureOnTheFace) {
  for (const auto& r : kDriveRows) {
    EXPECT_EQ(Differences(6 + 16, RowTop(r.row), "DriveBarBmp", "DriveBarMask", r.stripX), 0) << r.row;
    EXPECT_GT(FacePixels("DriveBarBmp", "DriveBarMask", r.stripX), 0) << "a picture with no face around it";
  }
  // Pictures of different kinds are different pictures.
  EXPECT_GT(Differences(6 + 16, RowTop(0), "DriveBarBmp", "DriveBarMask", 0), 0);
  // The bar's background and the current drive's black frame.
  EXPECT_EQ(AsColour(screen_.At(2, RowTop(1) + 25)), GetSysColor(COLOR_BTNFACE));
  drives_->SetCurrentDrive(3);
  Repaint();
  EXPECT_EQ(AsColour(screen_.At(3, RowTop(1) + 10)), RGB(0, 0, 0));
  EXPECT_EQ(AsColour(screen_.At(3, RowTop(0) + 10)), GetSysColor(COLOR_BTNFACE));
}

TEST_F(BarPictures, AColourChangeLaysEveryPictureOnTheNewFace) {
  const COLORREF newFace = RGB(0xD4, 0xD0, 0xC8);
  auto newFaceIn = [&](int x, int y) {
    int count = 0;
    for (int dy = 0; dy < 20; ++dy) {
      for (int dx = 0; dx < 20; ++dx) count += AsColour(screen_.At(x + dx, y + dy)) == newFace;
    }
    return count;
  };
  const int newFaceBefore = newFaceIn(6 + 16, RowTop(1));
  const int index = COLOR_BTNFACE;
  ASSERT_TRUE(SetSysColors(1, &index, &newFace));  // sent to the frame, which passes it on
  Repaint();
  for (const auto& r : kDriveRows) {
    EXPECT_EQ(Differences(6 + 16, RowTop(r.row), "DriveBarBmp", "DriveBarMask", r.stripX), 0) << r.row;
  }
  // The copy button (the fourth picture) and the help button (the twentieth).
  for (int entry : {5, 27}) {
    const ToolBarButton& b = tools_->Button(entry);
    EXPECT_EQ(Differences(b.left + 3, b.top + 3, "ToolBarBmp", "ToolBarMask", tools_->PictureX(entry)), 0) << entry;
  }
  // The face around the fixed disk's picture is the new one: pixels that
  // showed none of it before do now.
  EXPECT_GT(newFaceIn(6 + 16, RowTop(1)), 0);
  EXPECT_EQ(newFaceBefore, 0);
}

}  // namespace
