// The order in which framework windows' handlers see the window system's
// messages: creation, showing, activation, focus, painting, timers, the
// pump's filters and the end-session question. Each case is one row: what
// happens, and the handler calls that follow, in order.
#include "probe.h"

#include <functional>

namespace {

using probe::ExpectLines;
using probe::Probe;
using probe::Pump;

// Two top-level windows A and B, and a child C of A; all created hidden
// except as a case asks.
struct Windows {
  // The order of these members matters: c is given a's address as its parent, so a comes first
  // and, as members are destroyed in reverse, outlives c.
  Probe a{"A"};
  Probe b{"B"};
  Probe c{"C", &a, 7};
};

// `before` may be null when a row needs no set-up. `what` also becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct OrderCase {
  const char* what;
  std::function<void(Windows&)> before;  // untraced set-up
  std::function<void(Windows&)> action;
  std::vector<std::string> expected;
};

// Cases print as their names.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

// Fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MessageOrder : public probe::Fixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MessageOrder, HandlersRunInTheSystemsOrder) {
  const OrderCase& c = GetParam();
  Windows w;
  ASSERT_TRUE(w.a.Create());
  ASSERT_TRUE(w.b.Create());
  ASSERT_TRUE(w.c.Create());
  if (c.before) c.before(w);
  // Draining the queue before Take() throws away lines from creation and set-up, including paints
  // still waiting. Without this they would turn up in the row's result.
  Pump();
  probe::Take();
  c.action(w);
  // Nothing is pumped after the action, so a row about posted messages, paints or timers has to
  // pump inside its own action.
  ExpectLines(probe::Take(), c.expected);
}

// B is shown last and so ends up active with the focus, which is why rows that then turn to A or C
// begin with B losing activation.
void ShowBoth(Windows& w) {
  ShowWindow(w.a.Handle(), SW_SHOW);
  ShowWindow(w.b.Handle(), SW_SHOW);
}

const OrderCase kOrderCases[] = {
    {"ShowingActivatesAndFocuses", nullptr,
     [](Windows& w) { ShowWindow(w.a.Handle(), SW_SHOWNORMAL); },
     {"A OnActivate 1 0", "A OnSetFocus -"}},
    // Creation messages go to the class procedure: the object is attached
    // once the window exists, so it sees none of them.
    {"CreatingAChildShowsOnlyTheParentsNotification", nullptr,
     [](Windows& w) {
       w.a.others = {WM_PARENTNOTIFY};
       Probe d("D", &w.a, 8);
       // Set before Create() so that any of these messages reaching d would add a line; the
       // expected list has only A's 528 (WM_PARENTNOTIFY).
       d.others = {WM_CREATE, WM_NCCREATE, WM_SHOWWINDOW, WM_PARENTNOTIFY};
       // A failed ASSERT in a row's lambda leaves only the lambda; the log is still compared
       // afterwards.
       ASSERT_TRUE(d.Create());
       EXPECT_TRUE(GetWindowLong(d.Handle(), GWL_STYLE) & WS_VISIBLE);
       EXPECT_EQ(GetDlgCtrlID(d.Handle()), 8);
     },
     {"A OnOtherMessage 528"}},
    {"ActivatingTheOtherWindowTellsBothSides", ShowBoth,
     [](Windows& w) { SetActiveWindow(w.a.Handle()); },
     {"B OnActivate 0 0", "A OnActivate 1 0", "B OnKillFocus A", "A OnSetFocus B"}},
    {"FocusMovesToAChildNamingTheOtherSide", ShowBoth,
     [](Windows& w) { SetFocus(w.c.Handle()); },
     {"B OnActivate 0 0", "A OnActivate 1 0", "B OnKillFocus A", "A OnSetFocus B", "A OnKillFocus C",
      "C OnSetFocus A"}},
    {"TwoInvalidationsPaintOnce", ShowBoth,
     [](Windows& w) {
       InvalidateRect(w.a.Handle(), nullptr, FALSE);
       InvalidateRect(w.a.Handle(), nullptr, FALSE);
       probe::Pump();
     },
     {"A OnPaint", "C OnPaint"}},
    {"PostedMessagesComeBeforePaintAndPaintBeforeTimers", ShowBoth,
     [](Windows& w) {
       // The timer, the paint and the posted command are requested in the reverse of the order
       // expected, so the order of these calls cannot produce the result by itself.
       SetTimer(w.a.Handle(), 5, 0, nullptr);
       InvalidateRect(w.b.Handle(), nullptr, FALSE);
       PostMessage(w.a.Handle(), WM_COMMAND, 9, 0);
       MSG msg;
       // GetMessage waits for the timer, where PeekMessage could find nothing yet. The limit of
       // three stops the loop, since the timer would go on firing.
       for (int i = 0; i < 3 && GetMessage(&msg, nullptr, 0, 0); ++i) DispatchMessage(&msg);
       KillTimer(w.a.Handle(), 5);
     },
     {"A OnCommand 9 0 1", "B OnPaint", "A OnTimer 5"}},
    {"PumpingAWindowTakesItsAndItsChildrensMessagesOnly", ShowBoth,
     [](Windows& w) {
       // B's message is posted first, yet must come out last: the pump for A passes over it and
       // the general pump below delivers it.
       PostMessage(w.b.Handle(), WM_COMMAND, 1, 0);
       PostMessage(w.a.Handle(), WM_COMMAND, 2, 0);
       PostMessage(w.c.Handle(), WM_COMMAND, 3, 0);
       PumpMessages(&w.a);
       probe::Pump();
     },
     // B's message stops the paint step and stays for the loop.
     {"A OnCommand 2 0 1", "C OnCommand 3 0 1", "B OnCommand 1 0 1"}},
    {"PeekMessageFiltersByWindowAndRange", ShowBoth,
     [](Windows& w) {
       w.a.others = {WM_USER};
       PostMessage(w.a.Handle(), WM_USER, 0, 0);
       PostMessage(w.b.Handle(), WM_COMMAND, 2, 0);
       PostMessage(w.a.Handle(), WM_COMMAND, 1, 0);
       MSG msg;
       // The range skips WM_USER although it was posted to A earlier, so command 1 comes out
       // first; the later pump delivers 1024 and then B's command 2.
       ASSERT_TRUE(PeekMessage(&msg, w.a.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
       DispatchMessage(&msg);
       // The two messages still waiting belong to A and B, so a filter on C finds nothing; 0, 0
       // sets no range limit.
       EXPECT_FALSE(PeekMessage(&msg, w.c.Handle(), 0, 0, PM_NOREMOVE));
       probe::Pump();
     },
     {"A OnCommand 1 0 1", "A OnOtherMessage 1024", "B OnCommand 2 0 1"}},
    {"PumpingWithoutAWindowDispatchesOnlyPaint", ShowBoth,
     [](Windows& w) {
       SetTimer(w.a.Handle(), 6, 0, nullptr);
       InvalidateRect(w.b.Handle(), nullptr, FALSE);
       PumpMessages(nullptr);
       // The marker shows that the timer line came from the GetMessage below and not from
       // PumpMessages.
       probe::Add("pumped");
       MSG msg;
       ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
       DispatchMessage(&msg);
       KillTimer(w.a.Handle(), 6);
     },
     {"B OnPaint", "pumped", "A OnTimer 6"}},
    {"QueryEndSessionAsksCanCloseFirst", nullptr,
     [](Windows& w) {
       w.a.canClose = 1;
       w.a.endSession = 1;
       EXPECT_EQ(SendMessage(w.a.Handle(), WM_QUERYENDSESSION, 0, 0), 1);
     },
     {"A CanClose", "A OnQueryEndSession"}},
    {"QueryEndSessionWithCanCloseFalseDoesNotAskFurther", nullptr,
     [](Windows& w) {
       // endSession keeps its default of 1, so the answer 0 can only come from CanClose.
       w.a.canClose = 0;
       EXPECT_EQ(SendMessage(w.a.Handle(), WM_QUERYENDSESSION, 0, 0), 0);
     },
     {"A CanClose"}},
    {"QueryEndSessionRefusedByTheSecondQuestion", nullptr,
     [](Windows& w) {
       w.a.endSession = 0;
       EXPECT_EQ(SendMessage(w.a.Handle(), WM_QUERYENDSESSION, 0, 0), 0);
     },
     {"A CanClose", "A OnQueryEndSession"}},
    {"ShowingSendsShowWindowAndTheWindowPosMessagesBeforeActivating", nullptr,
     [](Windows& w) {
       w.a.others = {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
       ShowWindow(w.a.Handle(), SW_SHOWNORMAL);
     },
     {"A OnOtherMessage 24", "A OnOtherMessage 70", "A OnOtherMessage 71", "A OnActivate 1 0", "A OnSetFocus -"}},
    {"MovingAChildGoesThroughTheWindowPosMessagesToMoveAndSize", nullptr,
     [](Windows& w) {
       w.c.others = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
       // C starts at 0,0 with size 50 by 40, so both position and size change and both OnMove and
       // OnSize follow.
       MoveWindow(w.c.Handle(), 5, 6, 70, 30, TRUE);
     },
     {"C OnOtherMessage 70", "C OnOtherMessage 71", "C OnMove 5,6", "C OnSize 0,0,70,30 0"}},
    {"WindowPosChangingChoosesTheSizeTheWindowGets", nullptr,
     [](Windows& w) {
       w.c.others = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
       // The hook sees every message that reaches OnOtherMessage, and lParam points to a WINDOWPOS
       // only for some of them, hence the test before the cast. Writing through the pointer
       // changes the request itself: 70 by 30 becomes 44 by 22. The position stays 0,0, so no
       // OnMove is expected.
       w.c.onOther = [](MessageRecord& r) {
         if (r.message != WM_WINDOWPOSCHANGING) return;
         auto* pos = reinterpret_cast<WINDOWPOS*>(r.lParam);
         pos->cx = 44;
         pos->cy = 22;
       };
       MoveWindow(w.c.Handle(), 0, 0, 70, 30, TRUE);
     },
     {"C OnOtherMessage 70", "C OnOtherMessage 71", "C OnSize 0,0,44,22 0"}},
    {"DestroyingTellsTheParentBeforeTheChild", nullptr,
     [](Windows& w) { DestroyWindow(w.a.Handle()); },
     {"A OnDestroy", "C OnDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Framework, MessageOrder, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.what; });

}  // namespace
