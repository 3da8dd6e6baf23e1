// Timers: WM_TIMER is made when a timer is due and nothing else waits, one
// per timer however late it is.
#include "kernel/kernel_internal.h"
#include "user/user_internal.h"
#include "win16/kernel.h"

#include <vector>

namespace user {
namespace {

struct Timer {
  HWND hwnd;
  UINT id;
  UINT elapse;
  TIMERPROC proc;
  // This is a 32-bit tick count that may wrap past zero, so it must be compared through Due and
  // never with a plain less-than.
  DWORD due;  // GetTickCount when it is next due
};

// The vector is allocated once and never deleted, so it stays usable while other statics are torn
// down at exit.
std::vector<Timer>& Timers() {
  static auto* timers = new std::vector<Timer>;
  return *timers;
}

UINT nextFreeId = 1;

// The signed difference keeps the test right across the tick wrap: due 0xFFFFFFF0 and now 0x10
// differ by 32, so the timer is due. It holds while the two lie less than 2^31 ms apart.
bool Due(const Timer& t, DWORD now) { return static_cast<int32_t>(now - t.due) >= 0; }

}  // namespace

bool NextTimer(Window* filter, bool remove, MSG* msg) {
  DWORD now = GetTickCount();
  for (Timer& t : Timers()) {
    if (!Due(t, now)) continue;
    if (filter) {
      Window* w = Find(t.hwnd);
      // A timer without a window can't match a filter; it is delivered only when any window will
      // do.
      if (!t.hwnd || !w || !IsWithin(w, filter)) continue;
    }
    *msg = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, POINT{0, 0}};
    // Counting restarts from now, not from the old due time, so missed periods merge into one
    // message.
    if (remove) t.due = now + t.elapse;
    return true;
  }
  return false;
}

int MsUntilNextTimer() {
  DWORD now = GetTickCount();
  int best = -1;
  // On a test's clock no timer comes due by waiting.
  const bool waitingHelps = !kernel::TestClockRunning();
  for (const Timer& t : Timers()) {
    if (!Due(t, now) && !waitingHelps) continue;
    int left = Due(t, now) ? 0 : static_cast<int>(t.due - now);
    if (best < 0 || left < best) best = left;
  }
  return best;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = Timers();
  for (size_t i = 0; i < timers.size();) {
    if (timers[i].hwnd == hwnd) {
      timers.erase(timers.begin() + static_cast<ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ResetTimers() {
  Timers().clear();
  nextFreeId = 1;
}

}  // namespace user

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !user::Find(hwnd)) return 0;
  // A timer of 0 ms would be due at every retrieval; 1 ms is the least.
  if (elapse == 0) elapse = 1;
  auto& timers = user::Timers();
  if (!hwnd) {
    if (id) {
      for (user::Timer& t : timers) {
        if (!t.hwnd && t.id == id) {
          t.elapse = elapse;
          t.proc = proc;
          t.due = GetTickCount() + elapse;
          return id;
        }
      }
    }
    // An id that matches no windowless timer is replaced by a fresh one, and the caller must use
    // the returned value.
    id = user::nextFreeId++;
    if (user::nextFreeId == 0) user::nextFreeId = 1;
  } else {
    for (user::Timer& t : timers) {
      if (t.hwnd == hwnd && t.id == id) {
        t.elapse = elapse;
        t.proc = proc;
        t.due = GetTickCount() + elapse;
        return id ? id : 1;
      }
    }
  }
  timers.push_back(user::Timer{hwnd, id, elapse, proc, GetTickCount() + elapse});
  // Zero means failure, so a window timer with id 0 reports 1 although it is stored, and must be
  // killed, as 0.
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = user::Timers();
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    if (it->hwnd == hwnd && it->id == id) {
      timers.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}
