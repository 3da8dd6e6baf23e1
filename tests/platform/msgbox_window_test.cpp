// MessageBox as a modal window on the headless display: its buttons and
// texts, the keys and clicks that answer it, the windows it disables and the
// loop that keeps other windows running meanwhile.
#include "support/modal_steps.h"
#include "win16/gdi.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The button texts of the Japanese system.
const std::string kOk = "OK";
// This text has no "&" letter, and neither has OK. The mnemonic test relies on that for its C and
// O cases.
const std::string kCancel = "\xB7\xAC\xDD\xBE\xD9";         // ｷｬﾝｾﾙ
const std::string kAbort = "\x92\x86\x8E\x7E(&A)";          // 中止(&A)
const std::string kRetry = "\x8D\xC4\x8E\x8E\x8D\x73(&R)";  // 再試行(&R)
const std::string kIgnore = "\x96\xB3\x8E\x8B(&I)";         // 無視(&I)
const std::string kYes = "\x82\xCD\x82\xA2(&Y)";            // はい(&Y)
const std::string kNo = "\x82\xA2\x82\xA2\x82\xA6(&N)";     // いいえ(&N)

struct Drawn {
  std::string bytes;
  POINT at;
};
// Filled by Remember for as long as the observer is set. It grows from box to box until a test
// clears it.
std::vector<Drawn> drawn;

// The bytes are copied into a string, so the entry does not depend on the record after this call.
void Remember(const HostTextRecord& r) { drawn.push_back(Drawn{std::string(r.bytes), POINT{r.x, r.y}}); }

// `run` runs once from the box's own loop, with the box (the active window).
void WhileShown(modal::Step run) { modal::WhileShown({std::move(run)}, modal::WhenDone::Stop); }

// Counts WM_USER + 7 for all windows of the test class together; SetUp puts it back to 0.
int posted = 0;

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 7) ++posted;
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Nothing is pumped here. Keys sent before MessageBox stay queued until the box's own loop takes
// them, which is how most tests answer a box before it exists.
void Key(int vk) {
  HostHeadlessKey(vk, true);
  HostHeadlessKey(vk, false);
}

// The letter goes down and up while Alt is held, so it arrives as an Alt combination.
void AltKey(int vk) {
  HostHeadlessKey(VK_MENU, true);
  Key(vk);
  HostHeadlessKey(VK_MENU, false);
}

void ShiftTab() {
  HostHeadlessKey(VK_SHIFT, true);
  Key(VK_TAB);
  HostHeadlessKey(VK_SHIFT, false);
}

// Where a text was last drawn, in screen coordinates of `box`, plus (dx, dy).
POINT ScreenPointOf(HWND box, const std::string& text, int dx = 4, int dy = 4) {
  // Searched from the end, because earlier boxes and repaints leave older entries with the same
  // text.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (it->bytes == text) {
      // The default offset moves the point from the text's corner to inside it, and so onto the
      // button that carries it.
      POINT p{it->at.x + dx, it->at.y + dy};
      ClientToScreen(box, &p);
      return p;
    }
  }
  ADD_FAILURE() << "not drawn: " << text;
  return POINT{0, 0};
}

// Each test has a main window to own its boxes and a record of the texts drawn. Answers come in
// two ways: keys queued before MessageBox is called, or a WhileShown step that runs inside the
// box's loop and can look at the live window. MessageBox returns only when the box is answered, so
// a step that looks must also send the key or click that ends it, or the test hangs.
class MessageBoxWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the class and window are made, as they must belong to the fresh
    // window system.
    HostResetWindowSystem();
    // With a hook set, MessageBox asks it and opens no window, so an empty one is put in first.
    HostSetMessageBoxHook({});
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "MsgBoxTestMain";
    ASSERT_NE(RegisterClass(&wc), 0);
    main_ = Make("main", 20, 20);
    drawn.clear();
    posted = 0;
    previous_ = HostSetTextObserver(Remember);
  }
  void TearDown() override {
    // The observer is replaced before the windows go, so nothing drawn during the teardown is
    // recorded.
    HostSetTextObserver(previous_);
    modal::Reset();
    HostResetWindowSystem();
  }

  HWND Make(const char* title, int x, int y) {
    // Windows are 300 wide, so one at x = 20 ends at 320 and does not overlap one made at 400.
    return CreateWindow("MsgBoxTestMain", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 200, nullptr,
                        nullptr, nullptr, nullptr);
  }

  // The texts drawn by the box, in order, once each.
  std::vector<std::string> DrawnTexts() const {
    std::vector<std::string> out;
    for (const Drawn& d : drawn) {
      // A repaint draws the same text again. Only the first time counts, which keeps the body
      // first and the buttons in their order.
      if (std::find(out.begin(), out.end(), d.bytes) == out.end()) out.push_back(d.bytes);
    }
    return out;
  }

  HWND main_ = nullptr;
  HostTextObserver previous_ = nullptr;
};

TEST_F(MessageBoxWindowTest, EachButtonSetShowsItsButtonsAndEnterChoosesTheDefault) {
  const struct {
    UINT type;
    std::vector<std::string> buttons;
    int enter;
  } cases[] = {
      {MB_OK, {kOk}, IDOK},
      {MB_OKCANCEL, {kOk, kCancel}, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {kOk, kCancel}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {kAbort, kRetry, kIgnore}, IDABORT},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {kAbort, kRetry, kIgnore}, IDIGNORE},
      {MB_YESNOCANCEL, {kYes, kNo, kCancel}, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {kYes, kNo, kCancel}, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, {kYes, kNo}, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, {kYes, kNo}, IDYES},  // no third button: the first
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {kRetry, kCancel}, IDRETRY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Without this, the texts of the previous box would count as part of this one.
    drawn.clear();
    Key(VK_RETURN);
    EXPECT_EQ(MessageBox(main_, "Body", "Caption", c.type), c.enter);
    // The caption is not expected among the texts, only the body and the buttons.
    std::vector<std::string> expected{"Body"};
    expected.insert(expected.end(), c.buttons.begin(), c.buttons.end());
    EXPECT_EQ(DrawnTexts(), expected);
  }
}

TEST_F(MessageBoxWindowTest, EscapeChoosesCancelOrALoneOkAndNothingElse) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_RETRYCANCEL | MB_DEFBUTTON1, IDCANCEL},
      {MB_YESNO, IDYES},                         // Esc does nothing; Enter answers
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},  // likewise
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Where Esc answers, the Enter is never reached; where it does nothing, the Enter picks the
    // default. For MB_OKCANCEL the Enter alone would give IDOK, so IDCANCEL shows that Esc was
    // taken.
    Key(VK_ESCAPE);
    Key(VK_RETURN);
    EXPECT_EQ(MessageBox(main_, "Body", "Caption", c.type), c.answer);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);  // the Enter left over
  }
}

TEST_F(MessageBoxWindowTest, MnemonicLettersChooseTheirButtonWithOrWithoutAlt) {
  // Where a letter should work, the default is another button, so the answer tells the letter from
  // the Enter behind it: N on a Yes/No box must give IDNO, although Enter would give IDYES.
  const struct {
    UINT type;
    bool alt;
    int vk;
    int answer;
  } cases[] = {
      {MB_YESNO, false, 'N', IDNO},
      {MB_YESNO, true, 'N', IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, false, 'Y', IDYES},
      {MB_ABORTRETRYIGNORE, true, 'R', IDRETRY},
      {MB_ABORTRETRYIGNORE, false, 'I', IDIGNORE},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, false, 'A', IDABORT},
      {MB_RETRYCANCEL, false, 'C', IDRETRY},  // Cancel has no letter: Enter answers
      {MB_OKCANCEL | MB_DEFBUTTON2, true, 'O', IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, false, 0, IDIGNORE},  // typed "ア": 0x83 'A' is no mnemonic
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vk);
    if (c.vk == 0) {
      // One double-byte character whose second byte equals 'A', the letter of Abort. Taken as two
      // single characters, it would give IDABORT.
      HostHeadlessChars("\x83\x41");
    } else if (c.alt) {
      AltKey(c.vk);
    } else {
      Key(c.vk);
    }
    Key(VK_RETURN);
    EXPECT_EQ(MessageBox(main_, "Body", "Caption", c.type), c.answer);
    // If the letter answered, the Enter is still queued and would answer the next case's box, so
    // the queue is emptied.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
}

TEST_F(MessageBoxWindowTest, TabAndArrowsMoveTheDefaultAmongTheButtons) {
  const struct {
    const char* name;
    // Run before the box opens; the focus starts on Yes. For "down right left" it goes to No,
    // Cancel and back to No.
    std::function<void()> keys;
    int answer;
  } cases[] = {
      {"tab", [] { Key(VK_TAB); }, IDNO},
      {"tab tab", [] { Key(VK_TAB); Key(VK_TAB); }, IDCANCEL},
      {"tab wraps", [] { Key(VK_TAB); Key(VK_TAB); Key(VK_TAB); }, IDYES},
      {"shift tab wraps back", [] { ShiftTab(); }, IDCANCEL},
      {"right", [] { Key(VK_RIGHT); }, IDNO},
      {"down right left", [] { Key(VK_DOWN); Key(VK_RIGHT); Key(VK_LEFT); }, IDNO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.keys();
    Key(VK_RETURN);
    EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_YESNOCANCEL), c.answer);
  }
  Key(VK_TAB);
  Key(VK_SPACE);  // Space presses the focused button too
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_YESNOCANCEL), IDNO);
}

TEST_F(MessageBoxWindowTest, AClickOnAButtonAnswersAndAReleaseElsewhereDoesNot) {
  WhileShown([](HWND box) {
    // Where the button is can only be known once the box has been drawn, so the point is worked
    // out inside its loop.
    POINT p = ScreenPointOf(box, kNo);
    HostHeadlessMouse(p.x, p.y);
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, true);
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, false);
  });
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_YESNO | MB_ICONQUESTION), IDNO);

  WhileShown([](HWND box) {
    POINT p = ScreenPointOf(box, kNo);
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, true);
    // Once the press has captured the mouse, it goes away and lets go.
    WhileShown([p](HWND) {
      HostHeadlessMouse(p.x, p.y - 200, HostMouseButton::None);
      HostHeadlessMouse(p.x, p.y - 200, HostMouseButton::Left, false);
      // The focus is on No after the press, so Tab leads to Cancel and Enter gives IDCANCEL. Had
      // the release chosen No, or the press left the focus on Yes, the answer would be IDNO.
      Key(VK_TAB);
      Key(VK_RETURN);
    });
  });
  // The press took the focus to No, but letting go away from it chose nothing.
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_YESNOCANCEL), IDCANCEL);
}

TEST_F(MessageBoxWindowTest, TheOwnerIsDisabledWhileTheBoxRunsAndGetsTheFocusBack) {
  HWND other = Make("other", 400, 20);
  // Gives the focus a known place, so that its return after the box can be checked.
  SetActiveWindow(main_);
  ASSERT_EQ(GetFocus(), main_);
  HWND seenBox = nullptr;
  WhileShown([&](HWND box) {
    // Kept so that the handle can be tested after the call, when the window must be gone.
    seenBox = box;
    EXPECT_NE(box, main_);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(GetWindow(box, GW_OWNER), main_);
    EXPECT_FALSE(IsWindowEnabled(main_));
    EXPECT_TRUE(IsWindowEnabled(other)) << "only the owner is disabled";
    char caption[32] = {};
    GetWindowText(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Caption");
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_OKCANCEL), IDCANCEL);
  // Shows that the step did run; otherwise the checks inside it would have been skipped without a
  // word.
  ASSERT_NE(seenBox, nullptr);
  EXPECT_FALSE(IsWindow(seenBox));
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(GetFocus(), main_);

  // An owner that was disabled already stays so.
  EnableWindow(other, FALSE);
  Key(VK_RETURN);
  EXPECT_EQ(MessageBox(other, "Body", "Caption", MB_OK), IDOK);
  EXPECT_FALSE(IsWindowEnabled(other));
}

TEST_F(MessageBoxWindowTest, AChildOwnerStandsForItsTopLevelWindow) {
  HWND list = CreateWindow("MsgBoxTestMain", "list", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main_, nullptr, nullptr,
                           nullptr);
  SetFocus(main_);
  bool mainDisabled = false;
  HWND owner = nullptr;
  WhileShown([&](HWND box) {
    // Looked at while the box is up, because the owner is enabled again by the time MessageBox
    // returns.
    mainDisabled = !IsWindowEnabled(main_);
    owner = GetWindow(box, GW_OWNER);
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(list, "Body", "Caption", MB_YESNO), IDYES);
  EXPECT_TRUE(mainDisabled);
  EXPECT_EQ(owner, main_);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_TRUE(IsWindowEnabled(list));
  EXPECT_EQ(GetFocus(), main_) << "the focus goes back where it was";
}

TEST_F(MessageBoxWindowTest, ABoxOverABoxLeavesTheFirstOneRunning) {
  int inner = 0;
  WhileShown([&](HWND outer) {
    // Queued before the inner box opens, so that box takes it and answers No.
    Key('N');
    inner = MessageBox(outer, "Inner", "Inner", MB_YESNO);
    // The first box has its focus back, so the next key is its own.
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_EQ(GetFocus(), outer);
    // Sent only after the inner box has closed, so it reaches the outer one and cancels it.
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBox(main_, "Outer", "Outer", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(inner, IDNO);
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(MessageBoxWindowTest, TaskModalDisablesEveryTopLevelWindowAndOnlyThen) {
  HWND other = Make("other", 400, 20);
  const struct {
    UINT type;
    bool disabled;
  } cases[] = {{MB_OK | MB_TASKMODAL, true}, {MB_OK, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    bool mainDisabled = false, otherDisabled = false;
    WhileShown([&](HWND) {
      mainDisabled = !IsWindowEnabled(main_);
      otherDisabled = !IsWindowEnabled(other);
      Key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(nullptr, "Body", "Caption", c.type), IDOK);
    EXPECT_EQ(mainDisabled, c.disabled);
    EXPECT_EQ(otherDisabled, c.disabled);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_TRUE(IsWindowEnabled(other));
  }
}

TEST_F(MessageBoxWindowTest, ANullCaptionShowsError) {
  std::string caption;
  WhileShown([&](HWND box) {
    char text[32] = {};
    GetWindowText(box, text, sizeof text);
    // Copied out, because the box no longer exists when the caption is compared.
    caption = text;
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(caption, "Error");
}

TEST_F(MessageBoxWindowTest, OtherWindowsPostedMessagesAndTimersRunDuringTheBox) {
  HWND other = Make("other", 400, 20);
  // Posted before the box opens and not pumped here, so only the box's loop can deliver it.
  PostMessage(other, WM_USER + 7, 0, 0);
  // -1 tells a step that never ran from one that ran before the message arrived.
  int seen = -1;
  WhileShown([&](HWND) {  // a timer of no window: it runs inside the box's loop
    seen = posted;
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_YESNO), IDYES);
  EXPECT_EQ(seen, 1);
}

TEST_F(MessageBoxWindowTest, QuitEndsTheBoxWithTheSafeAnswerAndIsPostedAgain) {
  // The quit is waiting before the box opens. The box's loop takes it, answers Cancel and puts it
  // back with its exit code, so the program's own loop still ends with 3.
  PostQuitMessage(3);
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_OKCANCEL), IDCANCEL);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT{WM_QUIT});
  EXPECT_EQ(msg.wParam, WPARAM{3});
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(MessageBoxWindowTest, ABoxDestroyedWithItsOwnerGivesTheSafeAnswer) {
  // Destroying the owner destroys the box it owns in the middle of its loop. With no Cancel
  // button, the answer is No.
  WhileShown([&](HWND) { DestroyWindow(main_); });
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_YESNO), IDNO);
}

TEST_F(MessageBoxWindowTest, LongTextIsWrappedWithinTheScreenAndTheIconsAreDrawn) {
  const struct {
    UINT icon;
    COLORREF mark;  // a colour only that icon uses (0x00RRGGBB)
  } cases[] = {
      {MB_ICONHAND, 0xFF0000},
      {MB_ICONEXCLAMATION, 0xFFFF00},
      {MB_ICONASTERISK, 0x0000FF},
      {MB_ICONQUESTION, 0x0000FF},
      {0x70, 0},  // not an icon: none drawn
      {0, 0},
  };
  std::string text;
  // 200 characters without a line break, so only wrapping can give the height checked below.
  for (int i = 0; i < 40; ++i) text += "word ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    RECT rect{};
    HostFramebuffer fb;
    WhileShown([&](HWND box) {
      GetWindowRect(box, &rect);
      EXPECT_TRUE(HostHeadlessSurface(box, &fb));
      Key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(main_, text.c_str(), "Caption", MB_OK | c.icon), IDOK);
    int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_LE(rect.right - rect.left, screen * 3 / 4);
    EXPECT_GT(rect.bottom - rect.top, 3 * 16) << "the text takes several lines";
    ASSERT_GT(fb.width, 0);
    bool yellow = false, red = false, blue = false;
    for (uint32_t p : fb.pixels) {
      // The whole surface is searched, so a mark's colour must also be absent from the boxes with
      // another icon or none.
      red |= p == 0xFF0000;
      yellow |= p == 0xFFFF00;
      blue |= p == 0x0000FF;
    }
    EXPECT_EQ(red, c.mark == 0xFF0000);
    EXPECT_EQ(yellow, c.mark == 0xFFFF00);
    EXPECT_EQ(blue, c.mark == 0x0000FF);
    // The face is the button-face grey.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Swaps red and blue to match the surface: 0x112233 becomes 0x332211.
    uint32_t pixel = (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF);
    EXPECT_EQ(fb.At(fb.width - 2, 1), pixel);
  }
}

TEST_F(MessageBoxWindowTest, ATextTallerThanTheScreenIsCutAndTheButtonsStayInView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\n";
  RECT rect{};
  HostFramebuffer fb;
  POINT ok{};
  WhileShown([&](HWND box) {
    GetWindowRect(box, &rect);
    HostHeadlessSurface(box, &fb);
    // No offset here: the corner of the text itself is wanted, and it is then turned back into
    // client coordinates to compare with the height.
    ok = ScreenPointOf(box, kOk, 0, 0);
    ScreenToClient(box, &ok);
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(main_, text.c_str(), "Caption", MB_OK), IDOK);
  EXPECT_GE(rect.top, 0);
  EXPECT_LE(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(ok.y, fb.height / 2);
  // Allows 16 pixels for the height of the button's text.
  EXPECT_LT(ok.y + 16, fb.height) << "the OK button is inside the window";
}

TEST_F(MessageBoxWindowTest, TheHookStillAnswersWithoutAWindow) {
  int calls = 0;
  HostSetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
    ++calls;
    return IDRETRY;
  });
  EXPECT_EQ(MessageBox(main_, "Body", "Caption", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(drawn.empty());
  // The hook refers to the local counter, so it must be gone before the test returns.
  HostSetMessageBoxHook({});
}

}  // namespace
