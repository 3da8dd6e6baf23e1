// The multi-line read-only Edit control of the text viewer: lines split at
// CR LF, caret keys and pages, the window's scroll bars, selection across
// lines and copying it, and texts of tens of thousands of lines.
#include "support/sandbox.h"
#include "edit_support.h"
#include "user_recorder.h"

#include "win16/clipboard.h"
#include "win16/edit.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/scrollbar.h"

#include <cstring>
#include <string>

namespace {

// Puts a read-only multi-line EDIT child inside a popup, drives it with window messages and
// headless keys and mouse, then checks what it reports or draws. Tests open the child through
// Viewer, act on it, and read the state back as byte offsets (Sel) or a top line (First). Rows
// measures how many lines fit, so expectations hold whatever the font height. Offsets count bytes:
// a CR LF takes two, and so does a double-byte character.
class MultiLineEditTest : public rec::EditFixture {
 protected:
  void SetUp() override {
    rec::EditFixture::SetUp();
    top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 500, 400);
  }
  HWND Viewer(const std::string& text, DWORD extra = WS_VSCROLL | WS_HSCROLL) {
    HWND e = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY | extra, 10, 10,
                          300, 200, top, MAKE_HANDLE(HMENU, 5110), nullptr, nullptr);
    SetWindowText(e, text.c_str());
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0));
    Pump();
    return e;
  }
  static int First(HWND e) { return static_cast<int>(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0)); }
  static DWORD Sel(HWND e) { return static_cast<DWORD>(SendMessage(e, EM_GETSEL, 0, 0)); }
  static int Rows(HWND e) {
    RECT r;
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    int lines = static_cast<int>(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    // Scroll to the end and see how far the top line went.
    SendMessage(e, WM_VSCROLL, SB_BOTTOM, 0);
    int shown = lines - First(e);
    SendMessage(e, WM_VSCROLL, SB_TOP, 0);
    return shown;
  }
  static std::string Lines(int n, const char* prefix = "line ") {
    std::string s;
    for (int i = 0; i < n; ++i) s += prefix + std::to_string(i) + (i + 1 < n ? "\r\n" : "");
    return s;
  }
  HWND top = nullptr;
};

}  // namespace

TEST_F(MultiLineEditTest, LinesAreSplitAtLineBreaksAndAnsweredByTheLineMessages) {
  std::string text = "first\r\n" + sj(u8"二行目") + "\r\n\r\nlast";
  HWND e = Viewer(text);
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 4);
  // Starts add up in bytes: "first" and its break end at 7, three double-byte characters and a
  // break at 15, the empty line's break at 17.
  struct Case {
    int line;
    LRESULT index;
    LRESULT length;
  } cases[] = {{0, 0, 5}, {1, 7, 6}, {2, 15, 0}, {3, 17, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, c.line, 0), c.index) << c.line;
    // EM_LINELENGTH takes a character offset, not a line number, hence the index here.
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, static_cast<WPARAM>(c.index), 0), c.length) << c.line;
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(c.index), 0), c.line);
  }
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 4, 0), -1);
  char buf[16] = {};
  WORD size = sizeof buf;
  // EM_GETLINE reads the buffer's capacity from its first word and adds no terminator, so the
  // result is compared by explicit length.
  std::memcpy(buf, &size, sizeof size);
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buf)), 6);
  EXPECT_EQ(std::string(buf, 6), sj(u8"二行目"));
  EXPECT_EQ(GetWindowTextLength(e), static_cast<int>(text.size()));
  // Setting many lines is no change the parent hears of.
  rec::Take();
  SetWindowText(e, "other\r\ntext");
  EXPECT_TRUE(rec::Take({WM_COMMAND}).empty());
}

TEST_F(MultiLineEditTest, CaretKeysMoveByLinesAndPagesKeepingTheColumnAndTheCaretInView) {
  HWND e = Viewer(Lines(100));
  int rows = Rows(e);
  ASSERT_GT(rows, 3);
  struct Step {
    const char* what;
    int vk;
    bool shift, ctrl;
    int caretLine;
  } steps[] = {
      {"down", VK_DOWN, false, false, 1},
      {"down", VK_DOWN, false, false, 2},
      {"up", VK_UP, false, false, 1},
      {"page down", VK_NEXT, false, false, 1 + rows - 1},
      {"ctrl+end", VK_END, false, true, 99},
      {"ctrl+home", VK_HOME, false, true, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Key(s.vk, s.shift, s.ctrl);
    // Without Shift the selection is empty, so its start in the low word is the caret.
    int caret = LOWORD(Sel(e));
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(caret), 0), s.caretLine);
    EXPECT_LE(First(e), s.caretLine);
    EXPECT_GT(First(e) + rows, s.caretLine);
  }
  // End goes to the end of the caret's line, and Down from a long line to a
  // shorter one lands at its end.
  SetWindowText(e, "a long first line\r\nshort\r\nanother long line");
  SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0));
  Key(VK_END);
  // The first line is 17 bytes long. "short" begins at 19, after the break, and ends at 24, where
  // Down must stop since column 17 does not exist there.
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(17, 17)));
  Key(VK_DOWN);
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(24, 24)));
}

TEST_F(MultiLineEditTest, TheVerticalBarFollowsTheViewAndItsArrowsScrollIt) {
  HWND e = Viewer(Lines(50));
  int rows = Rows(e);
  int lo = -1, hi = -1;
  GetScrollRange(e, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  // The range ends at the highest possible top line, not at the last line.
  EXPECT_EQ(hi, 50 - rows);
  RECT w;
  GetWindowRect(e, &w);
  // The down arrow sits above the horizontal bar.
  HostHeadlessMouse(w.right - 8, w.bottom - 17 - 8, HostMouseButton::Left, true);
  HostHeadlessMouse(w.right - 8, w.bottom - 17 - 8, HostMouseButton::Left, false);
  Pump();
  EXPECT_EQ(First(e), 1);
  EXPECT_EQ(GetScrollPos(e, SB_VERT), 1);
  SendMessage(e, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(First(e), 1 + rows - 1);
  // The 16-bit message layout carries the thumb position in the low word of lParam. EM_LINESCROLL
  // below likewise takes its line count there, so 7 + 3 gives 10.
  SendMessage(e, WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 0), MAKELONG(7, 0));
  EXPECT_EQ(First(e), 7);
  SendMessage(e, EM_LINESCROLL, 0, MAKELONG(3, 0));
  EXPECT_EQ(First(e), 10);
  SendMessage(e, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(First(e), 50 - rows);
  EXPECT_EQ(GetScrollPos(e, SB_VERT), 50 - rows);
  // Scrolling leaves the caret where it was.
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(0, 0)));
  // A text that fits keeps the bar, with nothing to scroll.
  SetWindowText(e, "one line");
  GetScrollRange(e, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 0);
  EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(MultiLineEditTest, LongLinesScrollSidewaysWithTheCaretAndTheHorizontalBar) {
  std::string wide(200, 'w');
  HWND e = Viewer("short\r\n" + wide);
  int lo = -1, hi = -1;
  GetScrollRange(e, SB_HORZ, &lo, &hi);
  EXPECT_GT(hi, 0);
  Key(VK_DOWN);
  Key(VK_END);
  POINT caret;
  GetCaretPos(&caret);
  RECT c;
  GetClientRect(e, &c);
  EXPECT_GT(caret.x, 0);
  EXPECT_LT(caret.x, c.right);
  EXPECT_GT(GetScrollPos(e, SB_HORZ), 0);
  // SB_TOP has the same value as SB_LEFT, so on the horizontal bar it means the left end.
  SendMessage(e, WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
}

TEST_F(MultiLineEditTest, ASelectionAcrossLinesIsCopiedWithItsLineBreaksButNeverChanged) {
  HWND e = Viewer("alpha\r\n" + sj(u8"表示") + "\r\ngamma");
  Key(VK_DOWN, true);
  Key(VK_RIGHT, true);
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(0, 9)));
  Key('C', false, true);
  HostHeadlessChars("typed");
  Pump();
  Key(VK_DELETE);
  Key(VK_BACK);
  EXPECT_EQ(GetWindowTextLength(e), 5 + 2 + 4 + 2 + 5);
  ASSERT_TRUE(OpenClipboard(top));
  // The block still belongs to the clipboard: it is locked to read, unlocked before closing, and
  // not freed here.
  HANDLE block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block))), "alpha\r\n" + sj(u8"表"));
  GlobalUnlock(block);
  CloseClipboard();
  // Enter and Esc are left to the dialog around the viewer.
  EXPECT_FALSE(SendMessage(e, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
}

TEST_F(MultiLineEditTest, TensOfThousandsOfLinesOpenAndReachTheirEnd) {
  const int n = 30000;
  HWND e = Viewer(Lines(n, "record "));
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), n);
  Key(VK_END, false, true);
  int rows = Rows(e);
  // Rows scrolled back to the top but left the caret at the end, so this End has to bring the view
  // down without moving the caret.
  Key(VK_END, false, true);
  EXPECT_EQ(First(e), n - rows);
  EXPECT_EQ(GetScrollPos(e, SB_VERT), n - rows);
  LRESULT last = SendMessage(e, EM_LINEINDEX, n - 1, 0);
  EXPECT_EQ(SendMessage(e, EM_LINELENGTH, static_cast<WPARAM>(last), 0),
            static_cast<LRESULT>(std::string("record " + std::to_string(n - 1)).size()));
  Key(VK_UP);
  // This text runs past 65535 bytes, more than a word of EM_GETSEL can hold. Passing -1 asks for
  // the caret's line directly.
  EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), n - 2);
}

TEST_F(MultiLineEditTest, TabsAreDrawnAtEightCharacterStopsAndASelectedLineIsHighlighted) {
  HWND e = Viewer("a\tb\r\nsecond\r\nthird", WS_VSCROLL);
  HDC dc = GetDC(e);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  int second = LOWORD(GetTextExtent(dc, "second", 6));
  SelectObject(dc, old);
  ReleaseDC(e, dc);
  SendMessage(e, EM_SETSEL, 0, MAKELONG(5, 13));  // "second" and its line break
  UpdateWindow(e);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(top, &fb));
  POINT o{0, 0};
  ClientToScreen(e, &o);
  // A COLORREF keeps red in its low byte while the framebuffer has it in the high one, so pure red
  // 0x0000FF becomes 0xFF0000.
  auto rgb = [](COLORREF k) -> uint32_t { return (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k); };
  uint32_t ground = rgb(GetSysColor(COLOR_WINDOW)), high = rgb(GetSysColor(COLOR_HIGHLIGHT));
  // The first ink right of "a" on line 0 is the "b" at the first tab stop.
  int firstInk = -1;
  // Scans column by column from just past the cell of "a", so the first hit is the leftmost ink.
  // The extra pixel is the text's left margin, taken off again in firstInk.
  for (int x = o.x + 1 + tm.tmAveCharWidth + 1; x < o.x + 200 && firstInk < 0; ++x) {
    for (int y = o.y; y < o.y + tm.tmHeight && firstInk < 0; ++y) {
      if (fb.At(x, y) != ground) firstInk = x - o.x - 1;
    }
  }
  EXPECT_GE(firstInk, 8 * tm.tmAveCharWidth);
  EXPECT_LT(firstInk, 9 * tm.tmAveCharWidth);
  // Line 1 is selected to its end, its line break showing as a narrow block; line 2 is not.
  EXPECT_EQ(fb.At(o.x + 1 + second + 1, o.y + tm.tmHeight + tm.tmHeight / 2), high);
  EXPECT_EQ(fb.At(o.x + 1 + second + 1, o.y + 2 * tm.tmHeight + tm.tmHeight / 2), ground);
}

TEST_F(MultiLineEditTest, TextSetBeforeTheParentsFirstPaintStillShowsAfterIt) {
  HWND parent = Make("white", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 200, "RecWhite");
  HWND e = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 10, 10, 200, 100, parent,
                        MAKE_HANDLE(HMENU, 1), nullptr, nullptr);
  SetWindowText(e, "MMMM\r\nMMMM");
  Pump();
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(parent, &fb));
  int ink = 0;
  // The parent sits at 0,0 and the borderless edit at 10,10, so this block covers the start of its
  // text. Had the parent's background been painted over it, no black would remain.
  for (int y = 10; y < 40; ++y) {
    for (int x = 10; x < 60; ++x) ink += fb.At(x, y) == 0x000000u;
  }
  EXPECT_GT(ink, 10);
}

TEST_F(MultiLineEditTest, AClickPutsTheCaretOnTheLineAndCharacterUnderIt) {
  std::string wide = "ab" + sj(u8"表示") + "cd";
  HWND e = Viewer("first\r\nsecond\r\n" + wide, WS_VSCROLL);
  HDC dc = GetDC(e);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  int upToHyo = LOWORD(GetTextExtent(dc, wide.c_str(), 4));  // "ab" and 表
  SelectObject(dc, old);
  ReleaseDC(e, dc);
  struct Case {
    int dx;  // from the end of 表
    int caret;
  } cases[] = {{-2, 15 + 4}, {2, 15 + 4}, {-tm.tmAveCharWidth * 2 + 2, 15 + 2}};
  for (const Case& c : cases) {
    LPARAM at = MAKELONG(1 + upToHyo + c.dx, 2 * tm.tmHeight + 3);
    SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(e, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(c.caret, c.caret))) << c.dx;
  }
}

TEST_F(MultiLineEditTest, ALoneLeadByteBeforeALineBreakIsStillOneCharacterOfItsLine) {
  HWND e = Viewer("ab\x95\r\ncd");
  Key(VK_END);
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(3, 3)));
  Key(VK_LEFT);
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(2, 2)));
  Key(VK_RIGHT);
  Key(VK_RIGHT);  // over the line break onto the next line
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(5, 5)));
  SendMessage(e, EM_SETSEL, 0, MAKELONG(4, 4));  // inside the line break: back to the line's end
  EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(3, 3)));
}
