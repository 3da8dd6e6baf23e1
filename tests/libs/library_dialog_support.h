// Test support for the archiver libraries' own dialogs: a fresh headless
// window system with an owner window, and steps run one after another from
// inside the dialog's modal loop (each once the input of the one before is
// handled), so that a test types into the dialog it opened.
#pragma once

#include "support/headless_keys.h"
#include "support/modal_steps.h"
#include "win16/button.h"
#include "win16/dialog.h"
#include "win16/host.h"
#include "win16/keys.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace libdlg {

using modal::kStuck;
using modal::Step;
using modal::WhileShown;

using keys::Key;

// Alt with a key: a mnemonic of the dialog.
inline void AltKey(int vk) { keys::WithKey(VK_MENU, vk); }

// Clicks the middle of control `id` of `dialog` with the left button.
inline void Click(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT r{};
  GetWindowRect(control, &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  HostHeadlessMouse(x, y);
  HostHeadlessMouse(x, y, HostMouseButton::Left, true);
  HostHeadlessMouse(x, y, HostMouseButton::Left, false);
}

// The text of control `id`.
inline std::string ItemText(HWND dialog, int id) {
  char text[400] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The ids of the radio buttons and check boxes of `dialog` that are checked.
inline std::vector<int> CheckedIds(HWND dialog) {
  std::vector<int> ids;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) ids.push_back(GetDlgCtrlID(c));
  }
  return ids;
}

// A fresh window system and a visible, active owner window.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    modal::Reset();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LibraryDialogOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
    owner = CreateWindow("LibraryDialogOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 600, 400,
                         nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetActiveWindow(owner);
  }
  void TearDown() override {
    modal::Reset();
    HostResetWindowSystem();
  }
  HWND owner = nullptr;
};

}  // namespace libdlg
