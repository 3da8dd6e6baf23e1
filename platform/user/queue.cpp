// The message queue and message retrieval in the order of Windows 3.1: posted
// and input messages first in arrival order, then WM_QUIT, then WM_PAINT
// made from update regions, then WM_TIMER. Waiting sleeps in poll().
#include "automation/automation.h"
#include "display/display.h"
#include "ipc/ipc.h"
#include "user/queue.h"
#include "user/user_internal.h"
#include "win16/kernel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <deque>
#include <mutex>

namespace user {
namespace {

struct Queue {
  std::mutex lock;
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
};

Queue& TheQueue() {
  static Queue* queue = new Queue;
  return *queue;
}

LONG lastTime = 0;
DWORD lastPos = 0;

bool InRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool MatchesWindow(HWND hwnd, Window* filter) {
  if (!filter) return true;
  if (!hwnd) return false;
  Window* w = Find(hwnd);
  return w && IsWithin(w, filter);
}

void Stamp(MSG* msg) {
  msg->time = GetTickCount();
  POINT p;
  GetCursorPos(&p);
  msg->pt = p;
}

// Takes the next message matching the filters, or returns false.
bool Retrieve(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  Window* filter = nullptr;
  if (hwnd) {
    filter = Find(hwnd);
    if (!filter) return false;
  }
  // A signal that ends the session is carried out first: its closes are
  // posted here. Messages sent by other processes are served here, ahead of
  // posted ones; automation requests too, so the input they make is taken at
  // once. Then the registry learns what changed among the top-level windows.
  WatchEndOfSession();
  EndSessionIfSignalled();
  ipc::Serve();
  automation::Serve();
  ipc::Publish();
  PumpInput();
  Queue& q = TheQueue();
  {
    std::unique_lock<std::mutex> guard(q.lock);
    for (auto it = q.posted.begin(); it != q.posted.end();) {
      MSG m = *it;
      if (!SettleKeyTarget(&m)) {
        it = q.posted.erase(it);
        continue;
      }
      if (!InRange(m.message, first, last) || !MatchesWindow(m.hwnd, filter)) {
        ++it;
        continue;
      }
      *out = m;
      if (remove) q.posted.erase(it);
      guard.unlock();
      if (remove) NoteRetrieved(*out);
      lastTime = static_cast<LONG>(out->time);
      lastPos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(out->pt.x), static_cast<WORD>(out->pt.y)));
      return true;
    }
    if (q.quit && InRange(WM_QUIT, first, last)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, POINT{0, 0}};
      if (remove) q.quit = false;
      guard.unlock();
      Stamp(out);
      return true;
    }
  }
  if (InRange(WM_PAINT, first, last)) {
    if (Window* w = NextToPaint(filter)) {
      *out = MSG{w->handle, WM_PAINT, 0, 0, 0, POINT{0, 0}};
      Stamp(out);
      return true;
    }
  }
  if (InRange(WM_TIMER, first, last) && NextTimer(filter, remove, out)) {
    Stamp(out);
    lastTime = static_cast<LONG>(out->time);
    return true;
  }
  return false;
}

// Sleeps until input, a post or the next timer may have made a message.
void Wait() {
  Queue& q = TheQueue();
  std::vector<int> fds = display::Current().Descriptors();
  std::vector<pollfd> polls;
  for (int fd : fds) polls.push_back(pollfd{fd, POLLIN, 0});
  if (q.wake >= 0) polls.push_back(pollfd{q.wake, POLLIN, 0});
  if (EndOfSessionDescriptor() >= 0) polls.push_back(pollfd{EndOfSessionDescriptor(), POLLIN, 0});
  // The mount table signals a change with POLLPRI (and POLLERR); it is
  // always readable, so POLLIN is not asked for.
  const size_t mounts = polls.size();
  if (MountTableDescriptor() >= 0) polls.push_back(pollfd{MountTableDescriptor(), POLLPRI, 0});
  {
    std::lock_guard<std::mutex> guard(q.lock);
    if (!q.posted.empty() || q.quit) return;
  }
  int timeout = MsUntilNextTimer();
  // An idle request answered: the loop comes round before it sleeps, so the
  // requests behind it on the connection are answered too.
  if (automation::NoteIdle(NextToPaint(nullptr) == nullptr, timeout)) return;
  for (const pollfd& p : automation::Polls()) polls.push_back(p);
  for (const pollfd& p : ipc::Polls()) polls.push_back(p);
  // A client due to be dropped wakes the wait, so its slot is freed in time.
  for (int due : {automation::MsToNextDrop(), ipc::MsToNextDrop()}) {
    if (due >= 0 && (timeout < 0 || due < timeout)) timeout = due;
  }
  if (poll(polls.data(), polls.size(), timeout) > 0) {
    if (q.wake >= 0) {
      uint64_t count;
      if (read(q.wake, &count, sizeof count) < 0) {
        // Nothing to read: the wake-up came from the display.
      }
    }
    if (mounts < polls.size() && polls[mounts].fd == MountTableDescriptor() &&
        (polls[mounts].revents & (POLLPRI | POLLERR))) {
      FollowMountTable();
    }
  }
}

}  // namespace

void Enqueue(const MSG& msg) {
  Queue& q = TheQueue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.posted.push_back(msg);
  }
  uint64_t one = 1;
  if (q.wake >= 0 && write(q.wake, &one, sizeof one) < 0) {
    // A full counter still wakes the waiter.
  }
}

void PostFront(const MSG& msg) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.posted.push_front(msg);
}

void DropMessages(HWND hwnd) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  std::deque<MSG> kept;
  for (const MSG& m : q.posted) {
    if (m.hwnd != hwnd) {
      kept.push_back(m);
    } else if (m.message == WM_DROPFILES) {
      // The drop block belonged to the window; it goes with it.
      GlobalFree(reinterpret_cast<HGLOBAL>(m.wParam));
    }
  }
  q.posted.swap(kept);
}

void ResetQueue() {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.posted.clear();
  q.quit = false;
  q.quitCode = 0;
  lastTime = 0;
  lastPos = 0;
}

}  // namespace user

void PostQuitMessage(int exitCode) {
  user::Queue& q = user::TheQueue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.quit = true;
    q.quitCode = exitCode;
  }
  uint64_t one = 1;
  if (q.wake >= 0 && write(q.wake, &one, sizeof one) < 0) {
  }
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return -1;
  if (hwnd && !user::Find(hwnd)) return -1;
  for (;;) {
    if (user::Retrieve(msg, hwnd, first, last, true)) return msg->message != WM_QUIT;
    if (hwnd && !user::Find(hwnd)) return -1;
    user::Wait();
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  if (!msg) return FALSE;
  return user::Retrieve(msg, hwnd, first, last, (flags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  MSG msg;
  if (!user::Retrieve(&msg, nullptr, 0, 0, false)) user::Wait();
  return TRUE;
}

LONG GetMessageTime() { return user::lastTime; }

DWORD GetMessagePos() { return user::lastPos; }
