// The drive bar on the headless display: rows for the present drives only,
// a click posting the drive change with the drive's number, a press dragged
// to another row or a button-up with nobody pressing posting nothing, the
// bounds of the current drive, the rows a change of it repaints, and the
// letters it paints.
#include "app/drive_bar.h"

#include "app/startup/instance_data.h"
#include "base/command_codes.h"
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
  ParentWin() : W_Win("DriveBarTestParent") {
    create_.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    create_.right = 400;
    create_.bottom = 400;
  }
  LRESULT Dispatch(MessageRecord& r) override {
    if (r.message == WM_COMMAND) posted.push_back(Posted{static_cast<UINT>(r.wParam), r.lParam});
    return W_Win::Dispatch(r);
  }
  std::vector<Posted> posted;
};

std::vector<std::string> drawn;
void Remember(const HostTextRecord& r) { drawn.emplace_back(r.bytes); }

class DriveBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = std::make_unique<W_App>();
    // A (removable), C (fixed), D (network); B absent.
    kinds_[0] = DRIVE_KIND_REMOVABLE;
    kinds_[2] = DRIVE_KIND_FIXED;
    kinds_[3] = DRIVE_KIND_REMOTE;
    last_ = 4;
    parent_ = std::make_unique<ParentWin>();
    ASSERT_TRUE(parent_->Create());
    bar_ = std::make_unique<DriveBarWin>(parent_.get(), 514, DriveBarSource{kinds_, &last_, 8, 12});
    ASSERT_TRUE(bar_->Create());
    MoveWindow(bar_->Handle(), 0, 0, bar_->Width(), 300, TRUE);
    UpdateWindow(bar_->Handle());
  }
  void TearDown() override {
    HostSetTextObserver(nullptr);
    bar_->Destroy();
    bar_.reset();
    parent_->Destroy();
    parent_.reset();
    app_.reset();
    HostResetWindowSystem();
  }
  void Mouse(UINT message, int y) {
    SendMessage(bar_->Handle(), message, 0, MAKELONG(10, y));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  std::vector<Posted> Drives() const {
    std::vector<Posted> out;
    for (const Posted& p : parent_->posted) {
      if (p.id == CMD_DRIVE_BAR) out.push_back(p);
    }
    return out;
  }
  // The middle of row `row` (1-based): step 30 for a 12-pixel font.
  static int RowY(int row) { return 10 + 30 * (row - 1) + 10; }

  std::unique_ptr<W_App> app_;
  int16_t kinds_[26] = {};
  int16_t last_ = 0;
  std::unique_ptr<ParentWin> parent_;
  std::unique_ptr<DriveBarWin> bar_;
};

TEST_F(DriveBarTest, RowsFollowThePresentDrivesAndAClickPostsTheDriveNumber) {
  const struct {
    int row, drive;
  } cases[] = {{1, 1}, {2, 3}, {3, 4}, {4, 0}};
  for (const auto& c : cases) EXPECT_EQ(bar_->DriveOfRow(c.row), c.drive) << c.row;
  EXPECT_EQ(bar_->RowAt(0), 1);  // the top margin belongs to the first row
  EXPECT_EQ(bar_->RowAt(RowY(3)), 3);

  Mouse(WM_LBUTTONDOWN, RowY(3));
  Mouse(WM_LBUTTONUP, RowY(3));
  std::vector<Posted> posted = Drives();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(HIWORD(posted[0].lParam), 4);
  EXPECT_EQ(LOWORD(posted[0].lParam), static_cast<WORD>(HANDLE_VALUE(parent_->Handle())));
  // A row below the last drive posts nothing.
  Mouse(WM_LBUTTONDOWN, RowY(5));
  Mouse(WM_LBUTTONUP, RowY(5));
  EXPECT_EQ(Drives().size(), 1u);
}

TEST_F(DriveBarTest, AButtonUpWithNobodyPressingOrAPressDraggedAwayPostsNothing) {
  Mouse(WM_LBUTTONDOWN, RowY(2));
  Mouse(WM_LBUTTONUP, RowY(2));
  EXPECT_EQ(bar_->PressedRow(), 0);
  // The same row again, but the button never went down on it.
  Mouse(WM_LBUTTONUP, RowY(2));
  EXPECT_EQ(Drives().size(), 1u);
  // Pressed on one row, moved to another and back, released.
  Mouse(WM_LBUTTONDOWN, RowY(1));
  Mouse(WM_MOUSEMOVE, RowY(2));
  Mouse(WM_MOUSEMOVE, RowY(1));
  Mouse(WM_LBUTTONUP, RowY(1));
  EXPECT_EQ(Drives().size(), 1u);
}

TEST_F(DriveBarTest, TheCurrentDriveStaysWithinTheTableAndOnlyPresentDrivesArePainted) {
  bar_->SetCurrentDrive(3);
  EXPECT_EQ(bar_->CurrentDrive(), 3);
  for (int bad : {0, -1, 5, 27}) {
    bar_->SetCurrentDrive(bad);
    EXPECT_EQ(bar_->CurrentDrive(), 3) << bad;
  }
  drawn.clear();
  HostSetTextObserver(Remember);
  InvalidateRect(bar_->Handle(), nullptr, FALSE);
  UpdateWindow(bar_->Handle());
  EXPECT_EQ(drawn, (std::vector<std::string>{"A:", "C:", "D:"}));
}

// A change of the current drive repaints the row losing the frame and the
// one gaining it, nothing else of the bar.
TEST_F(DriveBarTest, AChangeOfTheCurrentDriveRepaintsOnlyItsTwoRows) {
  bar_->SetCurrentDrive(3);
  UpdateWindow(bar_->Handle());
  bar_->SetCurrentDrive(4);  // from C (row 2) to D (row 3)
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(bar_->Handle(), &update, FALSE));
  for (int row : {2, 3}) EXPECT_TRUE(RowY(row) >= update.top && RowY(row) < update.bottom) << row;
  for (int row : {1, 4}) EXPECT_FALSE(RowY(row) >= update.top && RowY(row) < update.bottom) << row;
  // The same drive again asks for nothing.
  UpdateWindow(bar_->Handle());
  bar_->SetCurrentDrive(4);
  EXPECT_FALSE(GetUpdateRect(bar_->Handle(), &update, FALSE));
}

}  // namespace
