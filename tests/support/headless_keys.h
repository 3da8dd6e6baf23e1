// Test support: keys typed on the headless keyboard.
#pragma once

#include "win16/host.h"

namespace keys {

// Presses and releases virtual key `vk`.
inline void Key(int vk) {
  HostHeadlessKey(vk, true);
  HostHeadlessKey(vk, false);
}

// Presses `vk` with `held` (VK_SHIFT, VK_CONTROL or VK_MENU) held around it.
inline void WithKey(int held, int vk) {
  HostHeadlessKey(held, true);
  Key(vk);
  HostHeadlessKey(held, false);
}

}  // namespace keys
