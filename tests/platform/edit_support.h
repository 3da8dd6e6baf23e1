// The edit tests' base fixture: the recorder's fresh window system, keys
// typed with Shift and Ctrl, and the clipboard emptied after each test.
#pragma once

#include "user_recorder.h"

#include "win16/clipboard.h"
#include "win16/host.h"
#include "win16/keys.h"

namespace rec {

class EditFixture : public Fixture {
 protected:
  void TearDown() override {
    // What was copied belongs to the clipboard until it is emptied.
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    Fixture::TearDown();
  }
  // Presses and releases `vk`, with Shift and Ctrl held when asked, and
  // handles what it caused.
  static void Key(int vk, bool shift = false, bool ctrl = false) {
    if (shift) HostHeadlessKey(VK_SHIFT, true);
    if (ctrl) HostHeadlessKey(VK_CONTROL, true);
    HostHeadlessKey(vk, true);
    HostHeadlessKey(vk, false);
    if (ctrl) HostHeadlessKey(VK_CONTROL, false);
    if (shift) HostHeadlessKey(VK_SHIFT, false);
    Pump();
  }
};

}  // namespace rec
