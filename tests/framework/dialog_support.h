// Test support for the framework's dialogs: a fresh window system with an
// application and an owner window, keys typed on the headless keyboard, and
// a way to act from inside a dialog's modal loop.
#pragma once

#include "framework/w_app.h"
#include "framework/w_ctrl.h"
#include "framework/w_dlg.h"
#include "framework/w_lib.h"
#include "framework/w_win.h"
#include "probe.h"
#include "support/headless_keys.h"
#include "support/modal_steps.h"
#include "win16/host.h"
#include "win16/keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dlg {

using keys::Key;
using keys::WithKey;

// Keys of a navigation table: a virtual key, or Shift/Alt with one.
struct Press {
  int vk;
  int held = 0;  // VK_SHIFT, VK_MENU or 0
};

inline void Type(const Press& p) {
  if (p.held) {
    WithKey(p.held, p.vk);
  } else {
    Key(p.vk);
  }
}

// The steps run one after another from inside the next modal loop (or the
// application's loop), each once the input the one before queued is handled.
using modal::kStuck;
using modal::Step;
using modal::WhileShown;

// One step per key: the window system hands queued keys to the window that
// has the focus when they are read in, so each key waits for the one before.
inline std::vector<Step> KeySteps(const std::vector<Press>& keys) {
  std::vector<Step> out;
  for (const Press& p : keys) out.push_back([p](HWND) { Type(p); });
  return out;
}

// `a` followed by `b`.
inline std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The identifier of the control with the focus, or -1.
inline int FocusId() {
  HWND f = GetFocus();
  return f && (GetWindowLong(f, GWL_STYLE) & WS_CHILD) ? GetDlgCtrlID(f) : -1;
}

// The owner of the dialogs: a frame window that posts no quit message.
class Owner : public W_MainWin {
 public:
  Owner() : W_MainWin("DialogTestOwner") {
    SetSuppressQuit(TRUE);
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.x = 20;
    create_.y = 20;
    create_.right = 620;
    create_.bottom = 470;
  }
};

// A fresh window system, an application and a shown owner window; boxes
// are answered OK and recorded.
class Fixture : public probe::Fixture {
 protected:
  void SetUp() override {
    probe::Fixture::SetUp();
    modal::Reset();  // the fresh window system has no timers
    owner = new Owner;
    ASSERT_TRUE(owner->Create());
  }
  void TearDown() override {
    modal::Reset();
    delete owner;
    probe::Fixture::TearDown();
  }
  // The boxes shown so far, as "caption: text".
  static std::vector<std::string> BoxLines() {
    std::vector<std::string> out;
    for (const probe::Box& b : probe::Boxes()) out.push_back(b.caption + ": " + b.text);
    return out;
  }
  Owner* owner = nullptr;
};

}  // namespace dlg
