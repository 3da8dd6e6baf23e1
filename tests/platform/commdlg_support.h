// Test support for the common dialogs: a fresh window system with a main
// window, a step run from inside the next modal loop, and keys and clicks on
// the headless display.
#pragma once

#include "support/headless_keys.h"
#include "support/modal_steps.h"
#include "win16/commdlg.h"
#include "win16/dialog.h"
#include "win16/host.h"
#include "win16/keys.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cdtest {

// Arranges `steps` to run one after the other while the next dialog is up
// (each gets the active window: the dialog or a box over it).
inline void WhileShown(std::vector<modal::Step> steps) { modal::WhileShown(std::move(steps), modal::WhenDone::Stop); }

using keys::Key;
using keys::WithKey;

// Clicks (twice for `twice`) client point (x, y) of `hwnd`.
inline void Click(HWND hwnd, int x, int y, bool twice = false) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, true);
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, false);
  }
}

// Clicks the middle of control `id` of `dialog`.
inline void ClickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  RECT r;
  GetClientRect(item, &r);
  Click(item, r.right / 2, r.bottom / 2);
}

// Gives control `id` of `dialog` the focus as Tab would (edits get their text selected).
inline void FocusItem(HWND dialog, int id) {
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// The text of control `id`.
inline std::string ItemText(HWND dialog, int id) {
  char buffer[512] = "";
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// The texts of a list box's items.
inline std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  int count = static_cast<int>(SendMessage(list, 0x040C /* LB_GETCOUNT */, 0, 0));
  for (int i = 0; i < count; ++i) {
    char buffer[512] = "";
    SendMessage(list, 0x040A /* LB_GETTEXT */, i, reinterpret_cast<LPARAM>(buffer));
    items.push_back(buffer);
  }
  return items;
}

// A fresh window system with a plain main window to own the dialogs.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    HostSetMessageBoxHook({});
    HostSetCommonDialogHook({});
    modal::Reset();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CommDlgTestMain";
    ASSERT_NE(RegisterClass(&wc), 0);
    main_ = CreateWindow("CommDlgTestMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 600, 500, nullptr,
                         nullptr, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    // A step left over means the dialog closed before the test meant it to.
    EXPECT_FALSE(modal::StepsLeft());
    modal::Reset();
    HostSetMessageBoxHook({});
    HostSetCommonDialogHook({});
    HostResetWindowSystem();
  }

  HWND main_ = nullptr;
};

}  // namespace cdtest
