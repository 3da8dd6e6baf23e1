// The input box: built in memory, its size from the prompt, centred over
// the owner, the edit bound to the caller's buffer, OK and Cancel, and the
// required buffer and prompt.
#include "dialog_support.h"

#include <cstdlib>
#include <cstring>

namespace {

using dlg::Key;

// What the input box looked like while it ran.
struct Seen {
  RECT client{};      // its client area in pixels
  RECT expected{};    // the dialog units it should have, in pixels
  RECT window{};      // its window on the screen
  std::string caption, prompt, ok, cancel;
  // The control's identifier, or -1 when no child window has the focus.
  int focus = 0;
  DWORD selection = 0;
  LRESULT defId = 0;
};

// Must run from a step while the box is open, since the handles are gone once InputBox returns.
// The caller gives the expected size in dialog units; MapDialogRect turns it into pixels with the
// dialog's own font, so it can be compared with the client area.
Seen Look(HWND h, int widthUnits, int heightUnits) {
  Seen s;
  GetClientRect(h, &s.client);
  s.expected = RECT{0, 0, widthUnits, heightUnits};
  MapDialogRect(h, &s.expected);
  GetWindowRect(h, &s.window);
  char text[256] = {};
  GetWindowText(h, text, sizeof text);
  s.caption = text;
  GetDlgItemText(h, IDOK, text, sizeof text);
  s.ok = text;
  GetDlgItemText(h, IDCANCEL, text, sizeof text);
  s.cancel = text;
  // The prompt is found by its window class, not by an identifier. With several static controls
  // the last in child order would win.
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassName(c, cls, sizeof cls);
    if (lstrcmpi(cls, "Static") == 0) {
      GetWindowText(c, text, sizeof text);
      s.prompt = text;
    }
  }
  s.focus = dlg::FocusId();
  s.selection = static_cast<DWORD>(SendDlgItemMessage(h, kInputBoxEditId, EM_GETSEL, 0, 0));
  s.defId = SendMessage(h, DM_GETDEFID, 0, 0);
  return s;
}

class DialogInput : public dlg::Fixture {};

TEST_F(DialogInput, TheBoxIsSizedByItsPromptAndCentredOverTheOwner) {
  struct Case {
    const char* name;
    const char* prompt;
    int width, height;  // dialog units
  };
  // Expected width is four units a character plus 10, at least 160; height is eight units a line
  // plus 44. "Name:" gives 4 * 5 + 10 = 30, so 160 holds. The second prompt's longest line has 42
  // characters, giving 178, and its two lines give 60.
  const Case cases[] = {
      {"a short prompt keeps the narrowest width", "Name:", 160, 8 + 44},
      {"the longest line sets the width", "Enter the name\nof the new folder, up to eight characters:", 4 * 42 + 10,
       16 + 44},
      {"three lines", "a\nb\nc", 160, 24 + 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[16] = "abc";
    Seen seen;
    // Queued before the call because InputBox returns only when the box has closed.
    dlg::WhileShown({[&](HWND h) {
      seen = Look(h, c.width, c.height);
      Key(VK_ESCAPE);
    }});
    EXPECT_FALSE(InputBox(owner, "Folder", c.prompt, buffer, sizeof buffer));
    EXPECT_EQ(seen.client.right, seen.expected.right);
    EXPECT_EQ(seen.client.bottom, seen.expected.bottom);
    EXPECT_EQ(seen.caption, "Folder");
    EXPECT_EQ(seen.prompt, c.prompt);
    EXPECT_EQ(seen.ok, "&OK");
    EXPECT_EQ(seen.cancel, "&Cancel");
    EXPECT_EQ(LOWORD(seen.defId), IDOK);
    EXPECT_EQ(seen.focus, kInputBoxEditId);
    // EM_GETSEL packs the start in the low word and the end in the high word: all three characters
    // of "abc" are selected.
    EXPECT_EQ(seen.selection, static_cast<DWORD>(MAKELONG(0, 3)));

    RECT area;
    GetClientRect(owner->Handle(), &area);
    // Moved to screen coordinates to match GetWindowRect; the slack of one pixel covers the
    // integer halving.
    POINT centre{(area.right) / 2, (area.bottom) / 2};
    ClientToScreen(owner->Handle(), &centre);
    EXPECT_LE(std::abs((seen.window.left + seen.window.right) / 2 - centre.x), 1);
    EXPECT_LE(std::abs((seen.window.top + seen.window.bottom) / 2 - centre.y), 1);
  }
}

TEST_F(DialogInput, OkStoresTheTypedTextAndCancelKeepsTheBuffer) {
  struct Case {
    const char* name;
    int endKey;
    BOOL answer;
    const char* after;
  };
  const Case cases[] = {
      {"OK", VK_RETURN, TRUE, "new"},
      {"Cancel", VK_ESCAPE, FALSE, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[16] = "old";
    // The old text is selected when the box opens, so typing gives "new" and not "oldnew".
    dlg::WhileShown({[](HWND) { HostHeadlessChars("new"); }, [&](HWND) { Key(c.endKey); }});
    EXPECT_EQ(InputBox(owner, "Name", "Name:", buffer, sizeof buffer), c.answer);
    EXPECT_STREQ(buffer, c.after);
  }
}

TEST_F(DialogInput, TheBufferSizeLimitsTheText) {
  // Room for three characters and the terminating null.
  char buffer[4] = "";
  dlg::WhileShown({[](HWND) { HostHeadlessChars("abcdef"); }, [](HWND) { Key(VK_RETURN); }});
  EXPECT_TRUE(InputBox(owner, "Name", "Name:", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(DialogInput, WithoutAnOwnerTheBoxIsCentredOnTheScreen) {
  char buffer[8] = "";
  RECT window{};
  dlg::WhileShown({[&](HWND h) {
    GetWindowRect(h, &window);
    Key(VK_ESCAPE);
  }});
  EXPECT_FALSE(InputBox(nullptr, "Name", "Name:", buffer, sizeof buffer));
  EXPECT_LE(std::abs((window.left + window.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((window.top + window.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
}

TEST_F(DialogInput, TheBufferAndThePromptAreRequired) {
  char buffer[8] = "x";
  // No steps are queued, because each call has to return before a box opens. Both conditions stand
  // in one asserted expression, so either null gives the same text.
  EXPECT_FALSE(InputBox(owner, "Name", "Name:", nullptr, 8));
  EXPECT_FALSE(InputBox(owner, "Name", nullptr, buffer, sizeof buffer));
  ASSERT_EQ(probe::Boxes().size(), 2u);
  for (const probe::Box& b : probe::Boxes()) {
    EXPECT_EQ(b.caption, "ASSERTION FAILURE");
    EXPECT_NE(b.text.find("in file W_DLG.CPP: \"buf && pmt\""), std::string::npos);
  }
  EXPECT_STREQ(buffer, "x");
  // No dialog was shown: the owner stays enabled and active.
  EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
}

}  // namespace
