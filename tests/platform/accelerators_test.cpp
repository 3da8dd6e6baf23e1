// Accelerator tables: loading by name, and key presses typed on the headless
// display turned into WM_COMMAND by a message loop that offers every
// message to TranslateAccelerator first.
#include "user_recorder.h"

#include <vector>

namespace {

class AcceleratorTest : public rec::Fixture {
 protected:
  // Presses `keys` in order, then lets them go in reverse, running the loop
  // after each step. Returns the commands the window received.
  std::vector<WPARAM> Type(HWND hwnd, HACCEL table, const std::vector<int>& keys) {
    rec::Take();
    for (int vk : keys) {
      HostHeadlessKey(vk, true);
      Loop(hwnd, table);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      HostHeadlessKey(*it, false);
      Loop(hwnd, table);
    }
    std::vector<WPARAM> commands;
    for (const rec::Logged& m : rec::Take({WM_COMMAND})) {
      EXPECT_EQ(m.lParam, MAKELONG(0, 1)) << "an accelerator's WM_COMMAND";
      commands.push_back(m.wParam);
    }
    return commands;
  }
  static void Loop(HWND hwnd, HACCEL table) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateAccelerator(hwnd, table, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
};

TEST_F(AcceleratorTest, ATableIsLoadedOnceByNameAndAMissingOneIsNull) {
  HACCEL table = LoadAccelerators(nullptr, "TestAccel");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, "testaccel"), table);
  EXPECT_EQ(LoadAccelerators(nullptr, "AppAccel"), nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, nullptr), nullptr);
  HWND hwnd = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  MSG msg{hwnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateAccelerator(hwnd, nullptr, &msg));
  EXPECT_FALSE(TranslateAccelerator(hwnd, MAKE_HANDLE(HACCEL, 7), &msg));
  EXPECT_TRUE(TranslateAccelerator(hwnd, table, &msg));
}

TEST_F(AcceleratorTest, KeysMatchOnlyWithTheShiftStatesTheirEntryNames) {
  HACCEL table = LoadAccelerators(nullptr, "TestAccel");
  ASSERT_NE(table, nullptr);
  HWND hwnd = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(hwnd);
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::vector<WPARAM> commands;
  };
  const Case cases[] = {
      {"F5", {VK_F5}, {101}},
      {"Shift+F5 (F5's entry wants no Shift)", {VK_SHIFT, VK_F5}, {}},
      {"Ctrl+C, a character entry", {VK_CONTROL, 'C'}, {102}},
      {"Shift+Delete", {VK_SHIFT, VK_DELETE}, {103}},
      {"Delete alone", {VK_DELETE}, {}},
      {"Ctrl+Shift+Delete", {VK_CONTROL, VK_SHIFT, VK_DELETE}, {}},
      {"Alt+A", {VK_MENU, 'A'}, {104}},
      {"A alone (the entry wants Alt)", {'A'}, {}},
      {"Ctrl+Insert", {VK_CONTROL, VK_INSERT}, {105}},
      {"Q, a plain character", {'Q'}, {106}},
      {"Alt+Q", {VK_MENU, 'Q'}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Type(hwnd, table, c.keys), c.commands);
  }
}

TEST_F(AcceleratorTest, ATranslatedKeyIsNeitherDispatchedNorTranslated) {
  HACCEL table = LoadAccelerators(nullptr, "TestAccel");
  HWND hwnd = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(hwnd);
  Type(hwnd, table, {VK_F5});
  // Type() took the log; type again and look at the key messages this time.
  rec::Take();
  HostHeadlessKey(VK_F5, true);
  Loop(hwnd, table);
  rec::ExpectSequence(rec::Take({WM_KEYDOWN, WM_COMMAND, WM_CHAR}), {{"main", WM_COMMAND, 101}});
  HostHeadlessKey(VK_F5, false);
  Loop(hwnd, table);
}

}  // namespace
