// The frame window: closing and the quit message, the modified question,
// the title, the standard frame commands, keyboard mouse movement and the
// owner-drawn item list.
#include "probe.h"

#include "framework/w_gdi.h"
#include "framework/w_odraw.h"

namespace {

using probe::Boxes;

class Frame : public W_MainWin {
 public:
  // The placement has to be in create_ before Create reads it. Clearing the menu name replaces the
  // default "AppMenu", which the plain main window below still has.
  Frame() : W_MainWin("TestFrame") {
    create_.x = 0;
    create_.y = 0;
    create_.right = 300;
    create_.bottom = 200;
    create_.menuName = nullptr;
  }
  // The returned flag decides whether the save counts as done, so a test can play a failed save by
  // clearing saveWorks.
  BOOL FileSave() override {
    ++saves;
    return saveWorks;
  }
  // Leaves a small black square in the corner that a test can find in the framebuffer.
  void Paint(DrawContext& context) override {
    ++paints;
    RECT r{0, 0, 5, 5};
    FillRect(context.Handle(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  int saves = 0;
  int paints = 0;
  BOOL saveWorks = 1;
};

class FrameWindow : public probe::Fixture {
 protected:
  void SetUp() override {
    probe::Fixture::SetUp();
    ASSERT_TRUE(frame.Create());
    ShowWindow(frame.Handle(), SW_SHOW);
    // Delivers the first paint, so every test starts with one paint already counted.
    probe::Pump();
  }
  // Whether the quit message waits, and its code.
  static bool QuitWaits(WPARAM* code) {
    MSG msg;
    // PeekMessage returns true for WM_QUIT as well, so the message has to be recognised by its
    // number. The others are dispatched on the way, and when no quit message turns up the queue is
    // left empty and the code unchanged.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        *code = msg.wParam;
        return true;
      }
      DispatchMessage(&msg);
    }
    return false;
  }
  Frame frame;
};

TEST_F(FrameWindow, TheDefaultsOfAMainWindow) {
  LONG_PTR style = GetWindowLong(frame.Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(GetClassWord(frame.Handle(), GCW_STYLE), CS_HREDRAW | CS_VREDRAW);
  EXPECT_NE(GetClassLong(frame.Handle(), GCW_HICON), 0);  // the system icon stands in for "AppIcon"
  RECT r;
  GetWindowRect(frame.Handle(), &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(FrameWindow, AWindowOfDefaultPlacementGetsTheSystemsRectangle) {
  // Uses the base class directly with its creation values untouched. The system picks the size, so
  // only its being positive can be checked.
  W_MainWin plain("PlainFrame");
  ASSERT_TRUE(plain.Create());
  RECT r;
  GetWindowRect(plain.Handle(), &r);
  EXPECT_GT(r.right - r.left, 0);
  EXPECT_GT(r.bottom - r.top, 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(GetClassLong(plain.Handle(), GCL_MENUNAME)), "AppMenu");
}

TEST_F(FrameWindow, ClosingDestroysTheWindowAndPostsQuitZero) {
  SendMessage(frame.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.Handle(), nullptr);
  // Starts at a value other than the expected 0, so the comparison proves that the code was really
  // read from the message.
  WPARAM code = 99;
  ASSERT_TRUE(QuitWaits(&code));
  EXPECT_EQ(code, 0u);
}

TEST_F(FrameWindow, TheSuppressFlagKeepsTheQuitMessageBack) {
  // Has to be set before the window goes, because the quit message is posted in the course of
  // destruction.
  frame.SetSuppressQuit(TRUE);
  frame.Destroy();
  WPARAM code = 99;
  EXPECT_FALSE(QuitWaits(&code));
}

TEST_F(FrameWindow, AModifiedWindowAsksBeforeClosing) {
  // Cancel keeps the window, No closes it without saving, and Yes closes it only if FileSave
  // reports success. With an empty name FileSave is not reached at all, hence the 0 saves in the
  // last row.
  struct Row {
    const char* fileName;
    int answer;
    BOOL saveWorks;
    bool closes;
    int saves;
    const char* question;
  } rows[] = {
      {"A.TXT", IDCANCEL, 1, false, 0, "Save changes to A.TXT?"},
      {"A.TXT", IDNO, 1, true, 0, "Save changes to A.TXT?"},
      {"A.TXT", IDYES, 1, true, 1, "Save changes to A.TXT?"},
      {"A.TXT", IDYES, 0, false, 1, "Save changes to A.TXT?"},
      // Without a name the save-as dialog would ask; without one nothing closes.
      {"", IDYES, 1, false, 0, "Save changes?"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.question);
    SCOPED_TRACE(r.answer);
    Frame f;
    ASSERT_TRUE(f.Create());
    f.SetTitlePrefix("Edit - ");
    f.SetTitle(r.fileName);
    // Must follow SetTitle, which clears the modified flag; in the other order no question would
    // be asked.
    f.SetModified(TRUE);
    f.saveWorks = r.saveWorks;
    // The answer is laid down beforehand because the box opens and closes inside the SendMessage
    // below.
    probe::AnswerBoxes(r.answer);
    SendMessage(f.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(f.Handle() == nullptr, r.closes);
    EXPECT_EQ(f.saves, r.saves);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, r.question);
    EXPECT_EQ(Boxes()[0].caption, "Edit - ");
    EXPECT_EQ(Boxes()[0].type, static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL));
    // Rows that refuse to close still have their window here. It is taken down without posting a
    // quit message into the queue shared with the next row.
    f.SetSuppressQuit(TRUE);
    f.Destroy();
  }
}

TEST_F(FrameWindow, SetTitleShowsThePrefixAndTheNameOrUntitled) {
  char title[64];
  frame.SetTitle("X.TXT");  // no prefix: the title stays
  GetWindowText(frame.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "");
  frame.SetTitlePrefix("Kovra - ");
  // Set only so that the check after SetTitle can show the flag being cleared.
  frame.SetModified(TRUE);
  frame.SetTitle("C:\\WORK");
  EXPECT_FALSE(frame.IsModified());
  EXPECT_STREQ(frame.FileName(), "C:\\WORK");
  GetWindowText(frame.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Kovra - C:\\WORK");
  frame.SetTitle("");
  GetWindowText(frame.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Kovra - (untitled)");
}

TEST_F(FrameWindow, StandardFrameCommands) {
  EXPECT_EQ(SendMessage(frame.Handle(), WM_COMMAND, 41082, 0), 1);  // memory report
  ASSERT_EQ(Boxes().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the rest open.
  EXPECT_EQ(Boxes()[0].text.rfind("Global Obkects:\t", 0), 0u);
  unsigned beeps = HostBeepCount();
  SendMessage(frame.Handle(), WM_COMMAND, 41080, 0);  // no "DLGABOUT": a beep
  EXPECT_EQ(HostBeepCount(), beeps + 1);
  // Gives the save command a name to save under and leaves the window unmodified, so the closing
  // command further down asks nothing.
  frame.SetTitle("F.TXT");
  SendMessage(frame.Handle(), WM_COMMAND, 41063, 0);
  EXPECT_EQ(frame.saves, 1);
  SendMessage(frame.Handle(), WM_COMMAND, 41066, 0);
  EXPECT_EQ(frame.Handle(), nullptr);
}

TEST_F(FrameWindow, PaintingGoesThroughAPaintContextToPaint) {
  InvalidateRect(frame.Handle(), nullptr, TRUE);
  probe::Pump();
  EXPECT_EQ(frame.paints, 2);  // once when shown, once now
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(frame.Handle(), &fb));
  EXPECT_EQ(fb.At(2, 2) & 0xFFFFFF, 0u);
  RECT r;
  // Paint never calls BeginPaint or EndPaint itself; the empty update region shows that the
  // framework's paint context did it around the call.
  EXPECT_FALSE(GetUpdateRect(frame.Handle(), &r, FALSE));
}

TEST_F(FrameWindow, ArrowKeysMoveTheMouseInFasterStepsUntilTheKeyIsReleased) {
  POINT start{100, 100};
  // Cursor positions are in screen coordinates, so the client point is converted before it is
  // used.
  ClientToScreen(frame.Handle(), &start);
  SetCursorPos(start.x, start.y);
  SendMessage(frame.Handle(), WM_KEYDOWN, VK_RIGHT, 1);
  SendMessage(frame.Handle(), WM_KEYDOWN, VK_RIGHT, 3);
  // The three presses move 1, 2 and 5 pixels. Changing from right to down does not start the steps
  // over, so x gains 1 + 2 and y gains 5.
  SendMessage(frame.Handle(), WM_KEYDOWN, VK_DOWN, 1);
  POINT at;
  GetCursorPos(&at);
  EXPECT_EQ(at.x - start.x, 1 + 2);
  EXPECT_EQ(at.y - start.y, 5);
  // The release sets the step back to 1, and the next press to the left takes x from 3 to 2.
  SendMessage(frame.Handle(), WM_KEYUP, VK_DOWN, 1);
  SendMessage(frame.Handle(), WM_KEYDOWN, VK_LEFT, 1);
  GetCursorPos(&at);
  EXPECT_EQ(at.x - start.x, 2);
  // Never out of the client area.
  for (int i = 0; i < 40; ++i) SendMessage(frame.Handle(), WM_KEYDOWN, VK_UP, 1);
  // The run upward starts at client row 105 and its growing steps would go far past the top, but
  // the pointer must stop exactly at row 0.
  GetCursorPos(&at);
  POINT client = at;
  ScreenToClient(frame.Handle(), &client);
  EXPECT_EQ(client.y, 0);
}

// An owner-drawn item that records the messages it is given.
class Item : public W_OwnerDrawItem {
 public:
  explicit Item(UINT id) : W_OwnerDrawItem(id) {}
  // Claims the message with result 1, which is the value SendMessage then returns to the test.
  BOOL Handle(MessageRecord& r) override {
    seen.push_back(r.message);
    r.result = 1;
    return 1;
  }
  std::vector<UINT> seen;
};

TEST_F(FrameWindow, OwnerDrawMessagesReachTheItemOfTheirControl) {
  Item a(10), b(11);
  frame.AddOwnerDrawItem(&a);
  frame.AddOwnerDrawItem(&b);
  // Each record starts with the control's type and identifier.
  UINT measure[6] = {1, 11, 0, 0, 0, 0};
  UINT deleted[5] = {1, 10, 0, 0, 0};
  // One record serves for drawing and deleting, since the routing needs its leading fields and the
  // item looks at the message number alone.
  EXPECT_EQ(SendMessage(frame.Handle(), WM_DRAWITEM, 10, reinterpret_cast<LPARAM>(deleted)), 1);
  // wParam is 0 here, so the item can be found only through identifier 11 in the record.
  EXPECT_EQ(SendMessage(frame.Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(measure)), 1);
  EXPECT_EQ(SendMessage(frame.Handle(), WM_DELETEITEM, 0, reinterpret_cast<LPARAM>(deleted)), 1);
  EXPECT_EQ(a.seen, (std::vector<UINT>{WM_DRAWITEM, WM_DELETEITEM}));
  EXPECT_EQ(b.seen, std::vector<UINT>{WM_MEASUREITEM});
  EXPECT_EQ(frame.OwnerDrawItemFor(12), nullptr);
}

TEST_F(FrameWindow, OnlyFrameWindowsTakeOwnerDrawnItems) {
  probe::Probe plain("P");
  Item item(1);
  // The plain window class does not keep items; its version of the call consists of an assertion
  // that cannot hold.
  plain.AddOwnerDrawItem(&item);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("in file W_WIN.CPP: \"FALSE\""), std::string::npos);
}

}  // namespace
