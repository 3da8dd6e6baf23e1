// Keyboard input: key messages with repeat count and previous-state bit,
// system keys, the characters TranslateMessage makes on the Japanese
// keyboard, typed cp932 text, and GetKeyState as seen with each message.
#include "user_recorder.h"

#include "tests/support/sandbox.h"

using rec::kAny;
using rec::Row;
using InputTest = rec::Fixture;

namespace {

// Feeds headless key presses or typed characters to the host, pumps them through Drain, and
// compares the logged key messages with expected rows. The Keys fixture supplies one active
// top-level window with an empty log, while InputTest is used where no window may exist. Input
// waits in the host until messages are peeked, so a test can queue several keys, or change the
// focus, before any of them is handled. Whether Drain translates decides if key presses also
// produce characters.
const std::set<UINT> kKeys = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SYSCOMMAND};

// Passing false leaves out TranslateMessage, so the log holds just the key messages and no
// characters made from them.
void Drain(bool translate = true) {
  MSG msg;
  for (int i = 0; i < 200 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (translate) TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void Tap(int vk) {
  HostHeadlessKey(vk, true);
  HostHeadlessKey(vk, false);
}

// The lParam of a key release: repeat count 1, bit 30 for "was down before" and bit 31 for "is
// going up". The cast through LONG makes it negative, so it also matches a sign-extended lParam
// where intptr_t is 64 bits wide.
constexpr intptr_t kUp = static_cast<intptr_t>(static_cast<LONG>(0xC0000001));
// Bit 29, set while Alt is held during the key message.
constexpr intptr_t kAltBit = 1 << 29;

class Keys : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Drain();
    rec::Take();
  }
  HWND main = nullptr;
};

}  // namespace

TEST_F(Keys, RepeatedPressesCarryThePreviousStateBit) {
  HostHeadlessKey('A', true);
  HostHeadlessKey('A', true);     // auto-repeat
  HostHeadlessKey('A', true, 3);  // three repeats in one message
  HostHeadlessKey('A', false);
  Drain(false);
  // The first press has count 1 and bit 30 clear. The later ones find the key already down, so the
  // last press is 3 with bit 30 set, 0x40000003, and stays one message.
  rec::ExpectSequence(rec::Take(kKeys), {
      {"main", WM_KEYDOWN, 'A', 1},
      {"main", WM_KEYDOWN, 'A', 1 | (1 << 30)},
      {"main", WM_KEYDOWN, 'A', 3 | (1 << 30)},
      {"main", WM_KEYUP, 'A', kUp},
  });
}

TEST_F(Keys, TranslateMessageMakesTheCharacterNextAfterItsKey) {
  Tap('K');
  Tap('L');
  Drain();
  // Both keys were queued before the first was handled, yet 'k' arrives ahead of the release of K.
  // The character goes in front of waiting input, not behind it.
  rec::ExpectSequence(rec::Take(kKeys), {
      {"main", WM_KEYDOWN, 'K'},
      {"main", WM_CHAR, 'k', 1},
      {"main", WM_KEYUP, 'K'},
      {"main", WM_KEYDOWN, 'L'},
      {"main", WM_CHAR, 'l', 1},
      {"main", WM_KEYUP, 'L'},
  });
}

TEST_F(Keys, CharactersOfTheJapaneseKeyboard) {
  struct Case {
    int vk;
    bool shift, ctrl;
    int ch;  // 0: no WM_CHAR
  };
  // With Ctrl, a letter gives its position in the alphabet: C is 3 and Z is 26, and the bracket
  // key gives 27, the same as Escape. Shift follows the Japanese layout, so Shift+2 is a double
  // quote and Shift+0 gives nothing.
  const Case cases[] = {
      {'A', false, false, 'a'},        {'A', true, false, 'A'},          {'C', false, true, 3},
      {'Z', false, true, 26},          {VK_BACK, false, false, 8},       {VK_TAB, false, false, 9},
      {VK_TAB, true, false, 9},        {VK_RETURN, false, false, 13},    {VK_ESCAPE, false, false, 27},
      {VK_SPACE, false, false, ' '},   {'2', false, false, '2'},         {'2', true, false, '"'},
      {'7', true, false, '\''},        {'0', true, false, 0},            {VK_OEM_1, false, false, ':'},
      {VK_OEM_1, true, false, '*'},    {VK_OEM_PLUS, false, false, ';'}, {VK_OEM_PLUS, true, false, '+'},
      {VK_OEM_MINUS, true, false, '='}, {VK_OEM_3, false, false, '@'},   {VK_OEM_7, true, false, '~'},
      {VK_OEM_5, false, false, '\\'},  {VK_OEM_5, true, false, '|'},     {VK_OEM_102, true, false, '_'},
      {VK_OEM_COMMA, true, false, '<'}, {VK_OEM_PERIOD, false, false, '.'}, {VK_OEM_2, true, false, '?'},
      {VK_NUMPAD5, false, false, '5'}, {VK_ADD, false, false, '+'},      {VK_F5, false, false, 0},
      {VK_LEFT, false, false, 0},      {VK_OEM_4, false, true, 27},
  };
  for (const Case& c : cases) {
    if (c.shift) HostHeadlessKey(VK_SHIFT, true);
    if (c.ctrl) HostHeadlessKey(VK_CONTROL, true);
    Tap(c.vk);
    // The modifiers are released before the next case, which would otherwise start with Shift or
    // Ctrl still held.
    if (c.ctrl) HostHeadlessKey(VK_CONTROL, false);
    if (c.shift) HostHeadlessKey(VK_SHIFT, false);
    Drain();
    std::vector<rec::Logged> chars = rec::Take({WM_CHAR});
    if (c.ch) {
      ASSERT_EQ(chars.size(), 1u) << "vk " << c.vk;
      EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(c.ch)) << "vk " << c.vk << " shift " << c.shift;
    } else {
      EXPECT_TRUE(chars.empty()) << "vk " << c.vk;
    }
  }
}

TEST_F(Keys, TypedJapaneseTextArrivesAsCp932BytesLeadByteFirst) {
  HostHeadlessChars(sj(u8"表ｱ"));
  Drain();
  // 表 is the pair 0x95 0x5C and half-width ｱ is the single byte 0xB1. The second byte equals a
  // backslash, so a receiver must pair it with the lead byte before it. No key messages accompany
  // typed text.
  rec::ExpectSequence(rec::Take(kKeys), {
      {"main", WM_CHAR, 0x95},
      {"main", WM_CHAR, 0x5C},
      {"main", WM_CHAR, 0xB1},
  });
}

TEST_F(Keys, AltLetterIsASystemKeyAndOpensTheMenuByMnemonic) {
  HostHeadlessKey(VK_MENU, true);
  Tap('F');
  HostHeadlessKey(VK_MENU, false);
  Drain();
  // Alt's own release lacks the Alt bit, since Alt is no longer down by then. The menu command
  // carries the letter and comes last, and because a letter was used, releasing Alt adds no second
  // command with 0.
  rec::ExpectSequence(rec::Take(kKeys), {
      {"main", WM_SYSKEYDOWN, VK_MENU, 1 | kAltBit},
      {"main", WM_SYSKEYDOWN, 'F', 1 | kAltBit},
      {"main", WM_SYSCHAR, 'f', 1 | kAltBit},
      {"main", WM_SYSKEYUP, 'F', kUp | kAltBit},
      {"main", WM_SYSKEYUP, VK_MENU, kUp},
      {"main", WM_SYSCOMMAND, SC_KEYMENU, 'f'},
  });
}

TEST_F(Keys, AltAloneAndF10EnterTheMenu) {
  Tap(VK_MENU);
  Tap(VK_F10);
  Drain();
  rec::ExpectSequence(rec::Take(kKeys), {
      {"main", WM_SYSKEYDOWN, VK_MENU},
      {"main", WM_SYSKEYUP, VK_MENU},
      {"main", WM_SYSKEYDOWN, VK_F10, 1},
      {"main", WM_SYSKEYUP, VK_F10},
      // Posted behind the input that was already waiting.
      {"main", WM_SYSCOMMAND, SC_KEYMENU, 0},
      {"main", WM_SYSCOMMAND, SC_KEYMENU, 0},
  });
}

TEST_F(Keys, AltF4ClosesTheWindow) {
  HostHeadlessKey(VK_MENU, true);
  HostHeadlessKey(VK_F4, true);
  Drain();
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(Keys, WithoutAFocusWindowKeysGoToTheActiveWindowAsSystemKeys) {
  SetFocus(nullptr);
  rec::Take();
  Tap('B');
  Drain(false);
  rec::ExpectSequence(rec::Take(kKeys), {{"main", WM_SYSKEYDOWN, 'B'}, {"main", WM_SYSKEYUP, 'B'}});
}

TEST_F(Keys, KeysGoToTheFocusWindow) {
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main);
  SetFocus(child);
  rec::Take();
  Tap(VK_DOWN);
  Drain();
  rec::ExpectSequence(rec::Take(kKeys), {{"child", WM_KEYDOWN, VK_DOWN}, {"child", WM_KEYUP, VK_DOWN}});
}

TEST_F(Keys, GetKeyStateReportsShiftAsSeenWithTheMessageBeingHandled) {
  std::vector<int> shiftSeen;
  On(main, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_KEYDOWN && wp == 'A') shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
    return false;
  });
  // All queued before any is handled: Shift is already up again by then.
  HostHeadlessKey(VK_SHIFT, true);
  HostHeadlessKey('A', true);
  HostHeadlessKey(VK_SHIFT, false);
  HostHeadlessKey('A', true);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // turns the input into messages
  // Two views of the same key: the asynchronous state already includes all the queued input,
  // ending with Shift up. GetKeyState follows the messages taken from the queue, and none has
  // been, so Shift is not down yet. Draining then replays it: down for the first A, up for the
  // second.
  EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) < 0);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  Drain();
  EXPECT_EQ(shiftSeen, (std::vector<int>{1, 0}));
}

TEST_F(Keys, CapsLockToggles) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  Tap(VK_CAPITAL);
  Drain();
  // The low bit is the toggle state, which stays set after the key is released. It makes the
  // unshifted Q below an uppercase character.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  Tap('Q');
  Drain();
  std::vector<rec::Logged> chars = rec::Take({WM_CHAR});
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('Q'));
}

TEST_F(InputTest, KeysWithNoActiveWindowAreDropped) {
  HostHeadlessKey('A', true);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// Keys typed ahead wait for whichever window has the focus when they are
// taken: a key queued before a focus change reaches the new focus, as the
// letters typed right after a Tab in a dialog must reach the next field.
TEST_F(Keys, KeysTypedAheadReachTheWindowFocusedWhenTheyAreTaken) {
  HWND first = Make("first", WS_CHILD | WS_VISIBLE, main, 0, 0, 50, 20);
  HWND second = Make("second", WS_CHILD | WS_VISIBLE, main, 0, 30, 50, 20);
  SetFocus(first);
  Drain();
  rec::Take();
  Tap('X');
  HostHeadlessChars("x");
  MSG peek;
  ASSERT_TRUE(PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));  // the input is queued now
  SetFocus(second);
  // Without translation the 'x' can come only from the typed text, not from the X key. All three
  // messages go to second, although first had the focus when they were queued.
  Drain(false);
  rec::ExpectSequence(rec::Take(kKeys), {
      {"second", WM_KEYDOWN, 'X', 1},
      {"second", WM_KEYUP, 'X', kUp},
      {"second", WM_CHAR, 'x', 1},
  });
}

// With no window focused the active window takes the keys as system keys;
// with no active window either they are dropped.
TEST_F(Keys, KeysWithoutAFocusGoToTheActiveWindowAsSystemKeys) {
  SetFocus(nullptr);
  Tap('Q');
  Drain(false);
  // Neither lParam has the Alt bit, which is how a receiver can tell these from real Alt
  // combinations.
  rec::ExpectSequence(rec::Take(kKeys), {
      {"main", WM_SYSKEYDOWN, 'Q', 1},
      {"main", WM_SYSKEYUP, 'Q', kUp},
  });
}
