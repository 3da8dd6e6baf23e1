// Test support: steps run one after another from inside the modal loop that
// opens next (a dialog's, a message box's, a menu's), each once the input the
// one before queued is handled, so that a test types into the dialog it
// opened. Each step gets the active window: the dialog, or a box over it.
#pragma once

#include "win16/dialog.h"
#include "win16/user.h"

#include <functional>
#include <utility>
#include <vector>

namespace modal {

using Step = std::function<void(HWND active)>;

// The code a dialog is ended with when every step ran and it is still open:
// a dialog that ignores its keys fails the test instead of hanging it.
constexpr int kStuck = 99;

// What happens after the last step.
enum class WhenDone {
  EndStuckDialog,  // one more tick: an owned dialog still open ends with kStuck
  Stop,            // nothing
};

// The chain of steps armed, and the timer that runs the next one.
struct Chain {
  std::vector<Step> steps;
  WhenDone whenDone = WhenDone::EndStuckDialog;
  UINT timer = 0;
};

inline Chain& Current() {
  static Chain chain;
  return chain;
}

inline void RunStep(HWND, UINT, UINT id, DWORD) {
  KillTimer(nullptr, id);
  Chain& chain = Current();
  chain.timer = 0;
  HWND active = GetActiveWindow();
  if (chain.steps.empty()) {
    if (chain.whenDone == WhenDone::EndStuckDialog && active && GetWindow(active, GW_OWNER))
      EndDialog(active, kStuck);
    return;
  }
  Step step = std::move(chain.steps.front());
  chain.steps.erase(chain.steps.begin());
  if (step) step(active);
  if (!chain.steps.empty() || chain.whenDone == WhenDone::EndStuckDialog)
    chain.timer = SetTimer(nullptr, 0, 1, RunStep);
}

// Arms `steps` for the next modal loop, replacing any chain still armed.
inline void WhileShown(std::vector<Step> steps, WhenDone whenDone = WhenDone::EndStuckDialog) {
  Chain& chain = Current();
  if (chain.timer) KillTimer(nullptr, chain.timer);
  chain.steps = std::move(steps);
  chain.whenDone = whenDone;
  chain.timer = SetTimer(nullptr, 0, 1, RunStep);
}

// Steps armed and not run yet.
inline bool StepsLeft() { return !Current().steps.empty(); }

// Forgets the chain, for a fresh window system (which has no timers).
inline void Reset() { Current() = Chain{}; }

}  // namespace modal
