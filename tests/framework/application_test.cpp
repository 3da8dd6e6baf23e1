// The application object: the counting allocators and the leak report, the
// memory report, the out-of-memory and assertion boxes, the modeless list
// and the message loop.
#include "probe.h"

#include "framework/w_app.h"

#include <cstdlib>

namespace {

using probe::Boxes;

// The tests work on the global app object and read the message boxes from the list that Boxes
// returns. A test that deletes app puts a new W_App in its place before it ends.
class Application : public probe::Fixture {};

TEST_F(Application, ObjectBlocksAreCountedByTheirRealSize) {
  void* a = AllocObject(100);
  void* b = AllocObject(28);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(a)[99], 0);  // zero-filled
  EXPECT_EQ(app->globalCount, 2);
  // GlobalSize can report more than was asked for, so the expected total comes from the blocks
  // themselves and not from 100 + 28.
  EXPECT_EQ(app->globalBytes, static_cast<long>(GlobalSize(GlobalHandle(a)) + GlobalSize(GlobalHandle(b))));
  FreeObject(a);
  EXPECT_EQ(app->globalCount, 1);
  FreeObject(b);
  EXPECT_EQ(app->globalCount, 0);
  EXPECT_EQ(app->globalBytes, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Application, FreeingWhatTheAllocatorDidNotHandOutShowsExtraObjectFreed) {
  void* kept = AllocObject(16);
  int onStack = 0;
  // An address four bytes into a live block. It shows that lying inside a counted block is not
  // enough; only the address the allocator returned is accepted.
  char* inside = static_cast<char*>(kept) + 4;
  FreeObject(nullptr);
  FreeObject(&onStack);
  FreeObject(inside);
  ASSERT_EQ(Boxes().size(), 3u);
  for (const probe::Box& box : Boxes()) {
    EXPECT_EQ(box.text, "Extra object freed!");
    EXPECT_EQ(box.caption, "Message!");
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  }
  EXPECT_EQ(app->globalCount, 1);  // nothing was freed
  FreeObject(kept);
}

TEST_F(Application, HeapMemoryIsCountedAsMemoryObjects) {
  void* a = AllocMemory(10);
  // A request for no bytes is still counted and must be freed, unlike AllocObject(0), which fails.
  void* b = AllocMemory(0);
  EXPECT_EQ(app->memoryObjects, 2);
  // Freeing null leaves the count at 2 instead of lowering it.
  FreeMemory(nullptr);
  EXPECT_EQ(app->memoryObjects, 2);
  FreeMemory(a);
  FreeMemory(b);
  EXPECT_EQ(app->memoryObjects, 0);
}

TEST_F(Application, DestroyingTheApplicationReportsWhatIsLeft) {
  // The application is replaced so that the counters start from zero and only the three blocks
  // allocated below are reported.
  delete app;
  app = new W_App;
  void* object = AllocObject(40);
  // The size has to be read while the block is alive, for the report text expected later.
  long bytes = static_cast<long>(GlobalSize(GlobalHandle(object)));
  void* m1 = AllocMemory(1);
  void* m2 = AllocMemory(1);
  // Drops any box shown so far, so that the two found below come from the second delete.
  Boxes().clear();
  delete app;
  app = nullptr;
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].text, "1 Global objects\n" + std::to_string(bytes) + " Bytes - remaining!");
  EXPECT_EQ(Boxes()[1].text, "2 Memory objects remaining!");
  for (const probe::Box& box : Boxes()) {
    EXPECT_EQ(box.caption, "Error!");
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  }
  // Uncounted now: no application is left to count into.
  FreeObject(object);
  FreeMemory(m1);
  FreeMemory(m2);
  app = new W_App;
}

TEST_F(Application, NothingLeftMeansNoReport) {
  void* object = AllocObject(8);
  FreeObject(object);
  Boxes().clear();
  delete app;
  app = new W_App;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Application, MemoryReportShowsTheCountersCaptionedByTheModule) {
  void* object = AllocObject(8);
  void* memory = AllocMemory(8);
  long bytes = static_cast<long>(GlobalSize(GlobalHandle(object)));
  W_App::MemoryReport();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Global Obkects:\t1 obj\t" + std::to_string(bytes) +
                                 " bytes\nLocal  Objects:\t0 obj\t0 bytes\nMemory Objects:\t1 obj\n");
  EXPECT_EQ(Boxes()[0].caption, app->ModuleName());
  EXPECT_STRNE(app->ModuleName(), "");
  // The caption is the module's name without an extension, so it holds no dot.
  EXPECT_EQ(std::string(app->ModuleName()).find('.'), std::string::npos);
  FreeObject(object);
  FreeMemory(memory);
}

TEST_F(Application, WithSeveralApplicationsOkGoesOnToTheNextAndCancelStops) {
  // A second application alive at the same time. MemoryReport is static and shows one box for
  // each, and this one goes away at the end of the test.
  W_App second;
  W_App::MemoryReport();
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));  // another one follows
  EXPECT_EQ(Boxes()[1].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  probe::AnswerBoxes(IDCANCEL);
  W_App::MemoryReport();
  // The boxes are counted afresh from AnswerBoxes on. One box means that Cancel on the first kept
  // the second application's report from being shown.
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(Application, TheOutOfMemoryBoxRetriesUntilCancelEndsTheProgram) {
  int calls = 0;
  app->outOfMemoryHandler = nullptr;
  EXPECT_EQ(AllocObject(0), nullptr);  // no handler: the failure is returned
  // EXPECT_EXIT runs the block in a child process, so ending the program there does not end the
  // test run. The exit code tells the outcomes apart: 9 for a box with the wrong look, 8 if the
  // allocation returned, and kAbortExitCode for the expected end.
  EXPECT_EXIT(
      {
        HostSetMessageBoxHook([&calls](HWND, const char* text, const char* caption, UINT type) {
          // rfind with position 0 looks for the phrase at the very start only. It gives 0 when the
          // text begins with it and a nonzero value otherwise, so the last operand is true on a
          // mismatch.
          if (std::string(caption) != "ATTENTION" || (type & MB_TYPEMASK) != MB_RETRYCANCEL ||
              (type & MB_ICONMASK) != MB_ICONHAND || std::string(text).rfind("The system has run out of memory.  ", 0))
            std::_Exit(9);
          // Calls one and two answer Retry, and the third answers Cancel. The allocation is tried
          // again after each Retry and fails each time, which brings up the next box.
          return ++calls < 3 ? IDRETRY : IDCANCEL;
        });
        app->outOfMemoryHandler = OutOfMemoryBox;
        AllocObject(0);  // a block of no bytes is never handed out
        std::_Exit(8);
      },
      ::testing::ExitedWithCode(kAbortExitCode), "");
}

TEST_F(Application, TheAssertionBoxNamesLineSourceAndExpression) {
  AssertionFailure("obj.hobj==NULL", "W_GDI.H", 123);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "at line 123 in file W_GDI.H: \"obj.hobj==NULL\"");
  EXPECT_EQ(Boxes()[0].caption, "ASSERTION FAILURE");
  // The whole type is compared, so the default button counts too: MB_DEFBUTTON2 makes Cancel the
  // one that Enter presses.
  EXPECT_EQ(Boxes()[0].type, static_cast<UINT>(MB_TASKMODAL | MB_ICONHAND | MB_OKCANCEL | MB_DEFBUTTON2));
}

TEST_F(Application, CancelInTheAssertionBoxEndsTheProgram) {
  // If the assertion returned after Cancel, the child process would end with 0 and the test would
  // fail.
  EXPECT_EXIT(
      {
        probe::AnswerBoxes(IDCANCEL);
        AssertionFailure("win", "W_LIB.CPP", 1);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(kAbortExitCode), "");
}

TEST_F(Application, RemovingADialogThatIsNotListedIsAnAssertion) {
  probe::Probe a("A"), b("B");
  app->AddModeless(&a);
  // The second dialog was never added. Its removal must raise the assertion and leave the first
  // one listed, which the silent removal further down confirms.
  app->RemoveModeless(&b);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "ASSERTION FAILURE");
  EXPECT_NE(Boxes()[0].text.find("W_APP.CPP"), std::string::npos);
  app->RemoveModeless(&a);
  EXPECT_EQ(Boxes().size(), 1u);
}

// A main window that closes itself after a few idle calls.
class IdleMain : public W_MainWin {
 public:
  IdleMain() : W_MainWin("IdleMain") {}
  // A true result asks the loop for another idle call, a false one lets it wait for a message. The
  // third call posts WM_CLOSE before it returns false, so the waiting loop has something to wake
  // it.
  BOOL OnIdle() override {
    ++idleCalls;
    if (idleCalls == 3) PostMessage(Handle(), WM_CLOSE, 0, 0);
    return idleCalls < 3;
  }
  // Notes the command before passing it on, so commands holds just those that reached this window.
  BOOL OnCommand(UINT id, UINT code, LRESULT* result) override {
    commands.push_back(id);
    return W_MainWin::OnCommand(id, code, result);
  }
  int idleCalls = 0;
  std::vector<UINT> commands;
};

// Takes command 5 away from the windows, as a modeless dialog would.
BOOL TakeCommandFive(W_Win*, MSG* msg) { return msg->message == WM_COMMAND && msg->wParam == 5; }

TEST_F(Application, TheLoopIdlesThenWaitsAndEndsWithTheQuitCode) {
  IdleMain main;
  app->MainWin = &main;
  ASSERT_TRUE(main.Create());
  probe::Probe dialog("D");
  // The dialog is on the modeless list so that the filter set next is asked about each message
  // before the main window gets it.
  app->AddModeless(&dialog);
  W_App::SetModelessFilter(TakeCommandFive);
  PostMessage(main.Handle(), WM_COMMAND, 5, 0);
  PostMessage(main.Handle(), WM_COMMAND, 6, 0);
  EXPECT_EQ(app->Run(), 0);
  // The filter is set for the class, not for one application object, so it would stay in force for
  // later tests if it were not cleared.
  W_App::SetModelessFilter(nullptr);
  app->RemoveModeless(&dialog);
  // Exactly three calls: the loop went on idling after the first two true results and stopped at
  // the false one.
  EXPECT_EQ(main.idleCalls, 3);
  EXPECT_EQ(main.commands, std::vector<UINT>{6});
  EXPECT_EQ(main.Handle(), nullptr);  // WM_CLOSE destroyed it
  app->MainWin = nullptr;
}

TEST_F(Application, TheLoopTurnsKeysOfTheAppAccelTableIntoCommands) {
  // Init loads the accelerator table that the F5 key below depends on.
  app->Init(nullptr, nullptr, "", SW_SHOWNORMAL);
  ASSERT_NE(app->accelerators, nullptr);
  IdleMain main;
  app->MainWin = &main;
  ASSERT_TRUE(main.Create());
  ShowWindow(main.Handle(), SW_SHOW);
  HostHeadlessKey(VK_F5, true);
  HostHeadlessKey(VK_F5, false);
  // Counting up from -100, it takes 103 idle calls to reach the 3 that posts WM_CLOSE.
  main.idleCalls = -100;  // idles a while first, then closes
  EXPECT_EQ(app->Run(), 0);
  EXPECT_EQ(main.commands, std::vector<UINT>{500});
  app->MainWin = nullptr;
}

TEST_F(Application, TheLoopDoesNotRunWithoutAMainWindow) {
  // Leaves a quit message with code 4 in the queue. A loop that ran would return 4, so the 0 from
  // both calls shows that it was not entered.
  PostQuitMessage(4);
  EXPECT_EQ(app->Run(), 0);
  // This main window object exists but Create was not called on it, which counts as having no main
  // window.
  IdleMain unmade;
  app->MainWin = &unmade;
  EXPECT_EQ(app->Run(), 0);
  app->MainWin = nullptr;
}

}  // namespace
