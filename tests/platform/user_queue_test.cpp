// The message queue: retrieval order, coalescing of WM_PAINT and WM_TIMER,
// filters, WM_QUIT, sending, and waiting without spinning.
#include "user_recorder.h"

#include <time.h>

#include <chrono>
#include <thread>

using rec::kAny;
using rec::Row;
using QueueTest = rec::Fixture;

namespace {

// Takes and dispatches every waiting message, recording what was retrieved.
std::vector<rec::Logged> Drain() {
  // Lists what PeekMessage hands out, in order, while the recorder's own log lists what reaches
  // the window procedure. Sent messages therefore appear in that log but not here.
  std::vector<rec::Logged> got;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The name is looked up before the dispatch, because a handler may change the recorder's
    // state. A message without a window, or for an unnamed one, is listed as "-".
    auto it = rec::S().names.find(msg.hwnd);
    got.push_back(rec::Logged{it == rec::S().names.end() ? "-" : it->second, msg.message, msg.wParam, msg.lParam});
    DispatchMessage(&msg);
    // The check follows the push, so a runaway loop ends with 51 entries and fails the caller's
    // comparison instead of hanging.
    if (got.size() > 50) break;  // a message that never goes away
  }
  return got;
}

double ThreadCpuMs() {
  // Counts the calling thread's processor time alone, so time spent asleep or used by a helper
  // thread does not add to it.
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

TEST_F(QueueTest, PostedMessagesComeFirstInOrderThenPaintThenTimers) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 300, 0);
  // Clears what creating and showing the windows left waiting, so that the table below holds just
  // the messages this test causes.
  Drain();
  // The timer stops itself, so a slow run cannot see it twice.
  On(a, [](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_TIMER) KillTimer(h, static_cast<UINT>(wp));
    return false;
  });
  // The work is set up in the reverse of the expected order: the timer is due first, then the
  // paint, then the posts. Retrieval by age would therefore fail the table.
  SetTimer(a, 1, 1, nullptr);
  SleepMs(5);
  InvalidateRect(b, nullptr, FALSE);
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_USER + 1, 2, 0);
  PostMessage(a, WM_USER + 2, 3, 0);
  rec::ExpectSequence(Drain(), {
      {"a", WM_USER, 1},
      {"b", WM_USER + 1, 2},
      {"a", WM_USER + 2, 3},
      {"b", WM_PAINT},
      {"a", WM_TIMER, 1},
  });
}

TEST_F(QueueTest, PaintWaitsUntilNoPostedMessageIsLeft) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Drain();
  InvalidateRect(a, nullptr, FALSE);
  PostMessage(a, WM_USER, 0, 0);
  // A message posted while handling another still comes before the paint.
  On(a, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // This runs inside Drain's DispatchMessage, so at the next peek both the paint and the new
    // post are waiting, and the post must win.
    if (m == WM_USER) PostMessage(h, WM_USER + 1, 0, 0);
    return false;
  });
  rec::ExpectSequence(Drain(), {{"a", WM_USER}, {"a", WM_USER + 1}, {"a", WM_PAINT}});
}

TEST_F(QueueTest, TwoInvalidationsMakeOnePaintOfTheirUnion) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 300);
  Drain();
  // The smallest rectangle around both runs from the lesser left and top (10, 10) to the greater
  // right and bottom (60, 70), which is what rcPaint must report.
  RECT first{10, 10, 20, 20}, second{50, 40, 60, 70};
  InvalidateRect(a, &first, FALSE);
  InvalidateRect(a, &second, FALSE);
  std::vector<RECT> painted;
  On(a, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    // BeginPaint validates the window. Without it the handler, which returns true and so bypasses
    // DefWindowProc, would be sent WM_PAINT again and again.
    BeginPaint(h, &ps);
    painted.push_back(ps.rcPaint);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  });
  rec::ExpectSequence(Drain(), {{"a", WM_PAINT}});
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].left, 10);
  EXPECT_EQ(painted[0].top, 10);
  EXPECT_EQ(painted[0].right, 60);
  EXPECT_EQ(painted[0].bottom, 70);
}

TEST_F(QueueTest, PaintKeepsComingUntilTheWindowValidates) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Drain();
  int paints = 0;
  On(a, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    // The first two paints are answered without validating, so the window stays dirty and Drain
    // retrieves another. The third validates, which ends the loop far below Drain's limit.
    if (++paints == 3) ValidateRect(h, nullptr);
    *r = 0;
    return true;
  });
  InvalidateRect(a, nullptr, FALSE);
  Drain();
  EXPECT_EQ(paints, 3);
}

TEST_F(QueueTest, HiddenWindowsAreNotPainted) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  InvalidateRect(a, nullptr, TRUE);
  EXPECT_TRUE(Drain().empty());
  ShowWindow(a, SW_SHOWNA);
  // Take reads the log of delivered messages, so an empty result shows that ShowWindow did not
  // paint directly. The paint waits in the queue for the Drain below.
  rec::ExpectSequence(rec::Take({WM_PAINT}), {});
  EXPECT_EQ(Drain().size(), 1u);  // shown: painted once, then validated by default
}

TEST_F(QueueTest, ATimerLateManyTimesGivesOneMessage) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(SetTimer(a, 7, 30, nullptr), 7u);
  SleepMs(200);  // six periods missed
  rec::ExpectSequence(Drain(), {{"a", WM_TIMER, 7}});
  // Restarting replaces the timer; killing it ends the messages.
  EXPECT_EQ(SetTimer(a, 7, 100000, nullptr), 7u);
  SleepMs(5);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(KillTimer(a, 7));
  // The first call already removed the timer, so there is nothing left to kill and the result is
  // FALSE.
  EXPECT_FALSE(KillTimer(a, 7));
}

TEST_F(QueueTest, OnATestClockTimersComeDueOnlyAsTheClockMoves) {
  HostUseTestClock(true, 0xFFFFFF00u);  // the tick count wraps on the way
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  SetTimer(a, 1, 500, nullptr);
  SetTimer(a, 2, 5000, nullptr);
  const struct {
    DWORD advance;
    std::vector<Row> expected;
  } steps[] = {
      {0, {}},
      {499, {}},
      {1, {{"a", WM_TIMER, 1}}},
      {4000, {{"a", WM_TIMER, 1}}},  // late many times: one message
      {500, {{"a", WM_TIMER, 1}, {"a", WM_TIMER, 2}}},
  };
  // The advances add up to 0, 499, 500, 4500 and 5000 ms. Timer 1 is due at 500, is eight periods
  // further on at 4500 yet gives one message, and is due again at 5000 together with timer 2. The
  // tick count wraps after 256 ms, within the second step.
  for (const auto& s : steps) {
    HostAdvanceTestClock(s.advance);
    rec::ExpectSequence(Drain(), s.expected);
  }
  // The sum is taken modulo 2^32: 5000 - 256 leaves 4744.
  EXPECT_EQ(GetTickCount(), 0xFFFFFF00u + 5000u);
  // A message's time is the test clock's too.
  PostMessage(a, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, a, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.time, 0xFFFFFF00u + 5000u);
  HostResetWindowSystem();
  const DWORD before = GetTickCount();
  SleepMs(20);
  // Unsigned subtraction gives the right difference even across a wrap, and 15 instead of 20
  // leaves room for a coarse clock.
  EXPECT_GE(GetTickCount() - before, 15u);  // the host's clock again
}

TEST_F(QueueTest, TimerProceduresAreCalledByDispatch) {
  // A lambda converts to a plain timer procedure only if it captures nothing, so the results go
  // through statics. The count is reset below because statics outlive a repeated run of the test.
  static int calls;
  static UINT seenId;
  calls = 0;
  // With no window the requested id is not used; the system picks one and returns it, and
  // KillTimer needs that value.
  UINT id = SetTimer(nullptr, 0, 1, [](HWND, UINT m, UINT timer, DWORD) {
    if (m == WM_TIMER) ++calls;
    seenId = timer;
    KillTimer(nullptr, timer);
  });
  ASSERT_NE(id, 0u);
  SleepMs(5);
  Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenId, id);
}

TEST_F(QueueTest, TimersOfADestroyedWindowStop) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  SetTimer(a, 1, 1, nullptr);
  DestroyWindow(a);
  // Long enough for the 1 ms timer to have come due had it outlived its window.
  SleepMs(5);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(QueueTest, AWindowFilterAlsoMatchesThatWindowsChildren) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  HWND child = Make("child", WS_CHILD, main);
  HWND inner = Make("inner", WS_CHILD, child);
  HWND other = Make("other", WS_OVERLAPPEDWINDOW);
  PostMessage(other, WM_USER, 1, 0);
  PostMessage(inner, WM_USER, 2, 0);
  PostMessage(nullptr, WM_USER, 3, 0);
  PostMessage(main, WM_USER, 4, 0);
  MSG msg;
  std::vector<WPARAM> got;
  while (PeekMessage(&msg, main, 0, 0, PM_REMOVE)) got.push_back(msg.wParam);
  EXPECT_EQ(got, (std::vector<WPARAM>{2, 4}));
  // What the filter left waits in its order, the thread message included.
  got.clear();
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    got.push_back(msg.wParam);
    if (msg.wParam == 3) {
      EXPECT_EQ(msg.hwnd, nullptr);
    }
  }
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 3}));
}

TEST_F(QueueTest, ARangeFilterSkipsOtherMessagesAndNoRemoveLeavesThem) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  PostMessage(a, WM_USER, 0, 0);
  PostMessage(a, WM_KEYDOWN, 'A', 1);
  MSG msg;
  // The key message was posted second but is found first, since the range excludes WM_USER.
  // PM_NOREMOVE leaves it in place for the next call to find again.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
}

TEST_F(QueueTest, PostQuitMessageEndsGetMessageAfterThePostedMessages) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Drain();
  PostMessage(a, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  // WM_QUIT makes GetMessage return 0 but still fills in the message, with the exit code in
  // wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));  // taken once only
}

TEST_F(QueueTest, SendMessageIsADirectReentrantCall) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  On(a, [](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m == WM_USER) {
      *r = SendMessage(h, WM_USER + 1, wp + 1, 0) * 10;
      return true;
    }
    if (m == WM_USER + 1) {
      *r = static_cast<LRESULT>(wp);
      return true;
    }
    return false;
  });
  // Empties the log of the messages sent during creation.
  rec::Take();
  EXPECT_EQ(SendMessage(a, WM_USER, 4, 0), 50);
  rec::ExpectSequence(rec::Take({WM_USER, WM_USER + 1}), {{"a", WM_USER, 4}, {"a", WM_USER + 1, 5}});
  EXPECT_FALSE(InSendMessage());
  EXPECT_EQ(SendMessage(nullptr, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(MAKE_HANDLE(HWND, 0x7777), WM_USER, 0, 0));
}

TEST_F(QueueTest, AnIdleGetMessageSleepsUntilAnotherThreadPosts) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  std::thread poster([a] {
    SleepMs(200);
    PostMessage(a, WM_USER, 9, 0);
  });
  auto start = std::chrono::steady_clock::now();
  double cpu = ThreadCpuMs();
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  // Read before the join, so the figure covers the wait in GetMessage and little else.
  double cpuUsed = ThreadCpuMs() - cpu;
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  poster.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(msg.wParam, 9u);
  // The poster starts its 200 ms before the start time is taken, so the measured wait can be
  // shorter than that.
  EXPECT_GE(waited, 150);
  // Sleeping, not polling: a spinning loop would burn the whole 200 ms.
  EXPECT_LT(cpuUsed, 40.0);
}

TEST_F(QueueTest, GetMessageWakesForTheNextTimerAndForInjectedInput) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Drain();
  SetTimer(a, 2, 60, nullptr);
  double cpu = ThreadCpuMs();
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  // Without this the second GetMessage could return for the timer again before the key arrives.
  KillTimer(a, 2);
  std::thread typist([] {
    SleepMs(100);
    HostHeadlessKey('K', true);
  });
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  typist.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(msg.hwnd, a);
  // One budget covers both waits, about 160 ms together, so polling in either would exceed it.
  EXPECT_LT(ThreadCpuMs() - cpu, 40.0);
}

TEST_F(QueueTest, GetMessageForAWindowThatIsNotThereFails) {
  MSG msg;
  // The error value -1 differs from the 0 of WM_QUIT, and a loop that tests just for nonzero would
  // keep running on it.
  EXPECT_EQ(GetMessage(&msg, MAKE_HANDLE(HWND, 0x7777), 0, 0), -1);
}
