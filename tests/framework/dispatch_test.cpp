// Routing through the framework: subclassing and restoring the class's own
// procedure, the handler arguments the dispatch derives from a message, and
// the answers the window procedure gives.
#include "probe.h"

#include <vector>

namespace {

using probe::ExpectLines;
using probe::Probe;

// The messages a class's own procedure received.
std::vector<UINT> classSeen;

LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) {
    classSeen.push_back(message);
    return 77;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window object that handles WM_USER + 1 itself and nothing else.
class Taker : public Probe {
 public:
  Taker() : Probe("T", nullptr, 0, "OwnProc") { Template().classProc = ClassProc; }
  BOOL OnOtherMessage(MessageRecord& r) override {
    if (r.message != WM_USER + 1) return 0;
    r.result = 5;
    return 1;
  }
};

class Dispatch : public probe::Fixture {
 protected:
  void SetUp() override {
    probe::Fixture::SetUp();
    classSeen.clear();
  }
};

TEST_F(Dispatch, AttachingSubclassesAndUnhandledMessagesReachTheClassProcedure) {
  Taker t;
  ASSERT_TRUE(t.Create());
  HWND h = t.Handle();
  EXPECT_EQ(GetWindowLong(h, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&W_WNDPROC));
  EXPECT_EQ(t.PreviousProc(), &ClassProc);
  EXPECT_EQ(FindWin(h), &t);

  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 5);  // handled: the class never sees it
  EXPECT_EQ(SendMessage(h, WM_USER + 2, 0, 0), 77);  // unhandled: the class answers
  EXPECT_EQ(classSeen, std::vector<UINT>{WM_USER + 2});
}

TEST_F(Dispatch, DeletingTheObjectPutsTheClassProcedureBack) {
  auto* t = new Taker;
  ASSERT_TRUE(t->Create());
  HWND h = t->Handle();
  delete t;
  ASSERT_TRUE(IsWindow(h));
  EXPECT_EQ(GetWindowLong(h, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&ClassProc));
  EXPECT_EQ(FindWin(h), nullptr);
  // No message reaches the deleted object; no assertion box either.
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 77);
  EXPECT_TRUE(probe::Boxes().empty());
  DestroyWindow(h);
}

TEST_F(Dispatch, DestroyingTheWindowDetachesTheObject) {
  Probe p("P");
  ASSERT_TRUE(p.Create());
  HWND h = p.Handle();
  DestroyWindow(h);
  EXPECT_EQ(p.Handle(), nullptr);
  EXPECT_EQ(FindWin(h), nullptr);
  EXPECT_TRUE(probe::Boxes().empty());
}

TEST_F(Dispatch, AMessageForAWindowWithoutAnObjectIsAnAssertion) {
  Probe p("P");
  ASSERT_TRUE(p.Create());
  HWND h = p.Handle();
  RegistryRemove(h);  // as if the registry lost the pair
  SendMessage(h, WM_USER, 0, 0);
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].caption, "ASSERTION FAILURE");
  EXPECT_NE(probe::Boxes()[0].text.find("in file W_LIB.CPP: \"win\""), std::string::npos);
  RegistryAdd(&p, h);
}

TEST_F(Dispatch, AttachingTwiceIsAnAssertion) {
  Probe p("P");
  ASSERT_TRUE(p.Create());
  Probe q("Q");
  ASSERT_TRUE(q.Create());
  EXPECT_FALSE(p.Attach(q.Handle()));
  EXPECT_FALSE(Probe("R").Attach(nullptr));
  ASSERT_EQ(probe::Boxes().size(), 2u);
  EXPECT_NE(probe::Boxes()[0].text.find("\"hwnd==NULL\""), std::string::npos);
  EXPECT_NE(probe::Boxes()[1].text.find("\"::IsWindow(newhwnd)\""), std::string::npos);
  EXPECT_EQ(FindWin(q.Handle()), &q);
}

TEST_F(Dispatch, ScrollMessagesNameTheBarOrTheControl) {
  Probe p("P");
  Probe bar("Bar", &p, 42);
  ASSERT_TRUE(p.Create());
  ASSERT_TRUE(bar.Create());
  HWND h = p.Handle();
  WORD barHandle = static_cast<WORD>(HANDLE_VALUE(bar.Handle()));
  // Scroll codes: line down, page up, thumb position, thumb track.
  constexpr WPARAM kLineDown = 1, kPageUp = 2, kThumbPosition = 4, kThumbTrack = 5;
  struct Row {
    UINT message;
    WPARAM code;
    LPARAM lParam;
    const char* expected;
  } rows[] = {
      {WM_HSCROLL, kLineDown, MAKELONG(12, 0), "P OnScroll 1 -2 12"},
      {WM_VSCROLL, kThumbTrack, MAKELONG(30, 0), "P OnScroll 5 -1 30"},
      {WM_HSCROLL, kPageUp, MAKELONG(3, barHandle), "P OnScroll 2 42 3"},
      {WM_VSCROLL, kThumbPosition, MAKELONG(0xFFFF, barHandle), "P OnScroll 4 42 -1"},
  };
  for (const Row& r : rows) {
    probe::Take();
    SendMessage(h, r.message, r.code, r.lParam);
    ExpectLines(probe::Take(), {r.expected});
  }
}

TEST_F(Dispatch, CommandHandlersAnswerOneUnlessTheySetTheResult) {
  Probe p("P");
  ASSERT_TRUE(p.Create());
  HWND h = p.Handle();
  p.handled = 1;
  EXPECT_EQ(SendMessage(h, WM_COMMAND, 100, MAKELONG(0, 3)), 1);
  p.commandResult = 45;
  EXPECT_EQ(SendMessage(h, WM_COMMAND, 45360, 0), 45);
  p.handled = 0;
  p.commandResult = 0;
  // Unhandled: the default procedure's answer, 0.
  EXPECT_EQ(SendMessage(h, WM_COMMAND, 101, 0), 0);
  ExpectLines(probe::Take(), {"P OnCommand 100 3 1", "P OnCommand 45360 0 1", "P OnCommand 101 0 1"});
}

TEST_F(Dispatch, HandlerArgumentsComeFromTheMessage) {
  Probe p("P");
  Probe child("C", &p, 3);
  ASSERT_TRUE(p.Create());
  ASSERT_TRUE(child.Create());
  HWND h = p.Handle();
  p.handled = 1;
  probe::Take();
  SendMessage(h, WM_MOVE, 0, MAKELONG(-5, 20));
  SendMessage(h, WM_SIZE, SIZE_MAXIMIZED, MAKELONG(300, 200));
  SendMessage(h, WM_ACTIVATE, WA_CLICKACTIVE, MAKELONG(0, 1));
  SendMessage(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(child.Handle()), 0);
  SendMessage(h, WM_KILLFOCUS, 0, 0);
  SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(7, 9));
  SendMessage(h, WM_KEYDOWN, VK_F5, 1);
  SendMessage(h, WM_SYSKEYDOWN, VK_F10, 1);
  SendMessage(h, WM_TIMER, 4, 0);
  SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  ExpectLines(probe::Take(), {"P OnMove -5,20", "P OnSize 0,0,300,200 2", "P OnActivate 2 1", "P OnSetFocus C",
                              "P OnKillFocus -", "P OnMouse 515 7,9 1", "P OnKey 256 116", "P OnSysKey 260 121",
                              "P OnTimer 4", "P OnCommand 61536 0 1"});
}

TEST_F(Dispatch, AnUnhandledSystemKeyGoesOnToTheOtherMessages) {
  Probe p("P");
  ASSERT_TRUE(p.Create());
  p.others = {WM_SYSKEYUP};
  probe::Take();
  SendMessage(p.Handle(), WM_SYSKEYUP, VK_MENU, 0);
  ExpectLines(probe::Take(), {"P OnSysKey 261 18", "P OnOtherMessage 261"});
}

TEST_F(Dispatch, WindowObjectsFromTheAllocatorAreDeletable) {
  Probe onStack("S");
  auto* onHeap = new Probe("H");
  struct Holder : public Probe {
    Holder() : Probe("Outer") {}
    Probe inner{"Inner"};
  };
  auto* holder = new Holder;
  EXPECT_EQ(onStack.Deletable(), 0);
  EXPECT_EQ(onHeap->Deletable(), 1);
  EXPECT_EQ(holder->Deletable(), 1);
  EXPECT_EQ(holder->inner.Deletable(), 0);
  delete onHeap;
  delete holder;
  EXPECT_TRUE(probe::Boxes().empty());
}

// A window object built around another one made for it.
class Wrapper : public Probe {
 public:
  explicit Wrapper(Probe* inner) : Probe("Wrapper"), inner(inner) {}
  ~Wrapper() override { delete inner; }
  Probe* inner;
};

TEST_F(Dispatch, AnObjectWhoseBlockWasNotTheLastHandedOutIsNotDeleted) {
  // The wrapper's block is handed out first, then the inner object's, so
  // only the inner one took the block it was made in.
  auto* wrapper = new Wrapper(new Probe("Inner"));
  EXPECT_EQ(wrapper->inner->Deletable(), 1);
  EXPECT_EQ(wrapper->Deletable(), 0);
  EXPECT_EQ(app->globalCount, 2);
  // Kept where the optimiser cannot follow it: the delete below leaves the
  // block alone, which the compiler cannot know.
  void* volatile block = wrapper;
  delete wrapper;
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_NE(probe::Boxes()[0].text.find("in file W_WIN.CPP: \"((W_Win*)ptr)->deletable\""), std::string::npos);
  EXPECT_EQ(app->globalCount, 1);  // the inner object went, the wrapper's block stays
  FreeObject(block);
}

}  // namespace
