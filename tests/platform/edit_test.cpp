// The single-line Edit control: the typing limit that never cuts what is
// set, double-byte-safe caret movement, deletion and selection, typed
// Japanese text (lead byte, then trail byte), the clipboard keys, and the
// notifications its parent gets.
#include "support/sandbox.h"
#include "edit_support.h"
#include "user_recorder.h"

#include "win16/clipboard.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/dialog.h"
#include "win16/edit.h"
#include "win16/kernel.h"

#include <algorithm>
#include <cstring>
#include <string>

using rec::Row;

namespace {

// 表 is 0x95 0x5C: its trail byte is a backslash.
const std::string kHyo = "\x95\x5C";

class EditTest : public rec::EditFixture {
 protected:
  void SetUp() override {
    rec::EditFixture::SetUp();
    top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 200);
    edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, top,
                        MAKE_HANDLE(HMENU, 100), nullptr, nullptr);
    Pump();
  }
  std::string Text() const {
    char buf[256] = "";
    GetWindowText(edit, buf, sizeof buf);
    return buf;
  }
  DWORD Sel() const { return static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0)); }
  void Focus() {
    SetFocus(edit);
    Pump();
  }
  static void Type(const std::string& cp932) {
    HostHeadlessChars(cp932);
    Pump();
  }
  // The EN_* codes the parent received from the edit since the last call.
  std::vector<WORD> Codes() {
    std::vector<WORD> out;
    for (const rec::Logged& l : rec::Take({WM_COMMAND})) {
      EXPECT_EQ(l.wParam, 100u);
      EXPECT_EQ(LOWORD(l.lParam), HANDLE_VALUE(edit));
      out.push_back(HIWORD(l.lParam));
    }
    return out;
  }
  HWND top = nullptr, edit = nullptr;
};

}  // namespace

TEST_F(EditTest, TypingStopsAtTheLimitInBytesAndNeverTakesHalfACharacter) {
  struct Case {
    const char* what;
    std::string typed;
    std::string kept;
  } cases[] = {
      {"ASCII beyond the limit", "abcdef", "abcd"},
      {"a double-byte character that does not fit is refused whole", "abc" + kHyo, "abc"},
      {"double-byte characters up to the limit", kHyo + kHyo + kHyo, kHyo + kHyo},
      {"half-width katakana take one byte each", "\xB1\xB2\xB3\xB4\xB5", "\xB1\xB2\xB3\xB4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowText(edit, "");
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    Focus();
    Codes();
    Type(c.typed);
    EXPECT_EQ(Text(), c.kept);
    std::vector<WORD> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
  }
}

TEST_F(EditTest, ALongerTextSetIsKeptWholeAndReadBackCutAtACharacterBoundary) {
  SendMessage(edit, EM_LIMITTEXT, 4, 0);
  std::string longer = "ab" + kHyo + "cdefgh";
  SetWindowText(edit, longer.c_str());
  EXPECT_EQ(Text(), longer);
  EXPECT_EQ(GetWindowTextLength(edit), static_cast<int>(longer.size()));
  Focus();
  SendMessage(edit, EM_SETSEL, 0, MAKELONG(0xFFFF, 0xFFFF));
  Type("x");
  EXPECT_EQ(Text(), longer);  // no room: nothing typed, nothing cut
  char buf[8];
  struct Case {
    int size;
    std::string got;
  } cases[] = {{5, "ab" + kHyo}, {4, "ab"}, {3, "ab"}, {1, ""}};
  for (const Case& c : cases) {
    std::memset(buf, 'Z', sizeof buf);
    int n = GetWindowText(edit, buf, c.size);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), c.got) << c.size;
    EXPECT_EQ(buf[n], '\0');
  }
  // Replacing the selection frees its room first.
  SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  Type("wxyz1");
  EXPECT_EQ(Text(), "wxyz");
}

TEST_F(EditTest, CaretMovesAndDeletesWholeCharactersOverTrailBytesThatLookLikeAscii) {
  // a 表 b ソ: 表 ends in 0x5C, ソ (0x83 0x5C) too; マ (0x83 0x7D) ends in '}'
  std::string ma = "\x83\x7D";
  std::string text = "a" + kHyo + "b" + ma;
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string after;
    DWORD sel;
  } cases[] = {
      {"left from the end steps over マ", {VK_END, VK_LEFT}, text, MAKELONG(4, 4)},
      {"two lefts land before b", {VK_END, VK_LEFT, VK_LEFT}, text, MAKELONG(3, 3)},
      {"three lefts step over 表", {VK_END, VK_LEFT, VK_LEFT, VK_LEFT}, text, MAKELONG(1, 1)},
      {"right from the start steps a then 表", {VK_HOME, VK_RIGHT, VK_RIGHT}, text, MAKELONG(3, 3)},
      {"backspace at the end deletes マ whole", {VK_END, VK_BACK}, "a" + kHyo + "b", MAKELONG(4, 4)},
      {"delete after a deletes 表 whole", {VK_HOME, VK_RIGHT, VK_DELETE}, "ab" + ma, MAKELONG(1, 1)},
      {"backspace after 表 deletes it whole", {VK_HOME, VK_RIGHT, VK_RIGHT, VK_BACK}, "ab" + ma, MAKELONG(1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowText(edit, text.c_str());
    Focus();
    for (int k : c.keys) Key(k);
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(Sel(), c.sel);
  }
}

TEST_F(EditTest, SelectionGrowsByWholeCharactersAndEmSetSelSnapsToThem) {
  std::string text = "a" + kHyo + "bc";
  SetWindowText(edit, text.c_str());
  Focus();
  Key(VK_HOME);
  Key(VK_RIGHT, true);
  Key(VK_RIGHT, true);
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(0, 3)));
  Key(VK_END, true);
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(0, 5)));
  Key(VK_LEFT);  // an unshifted arrow collapses to the selection's edge
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(0, 0)));
  SendMessage(edit, EM_SETSEL, 0, MAKELONG(2, 0xFFFF));  // inside 表: back onto its lead byte
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(1, 5)));
  SendMessage(edit, EM_SETSEL, 0, MAKELONG(0xFFFF, 0));
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(5, 5)));
  SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
  Type("Z");
  EXPECT_EQ(Text(), "Z");
}

TEST_F(EditTest, TypedJapaneseArrivesLeadByteThenTrailByte) {
  Focus();
  Type(sj(u8"日本語"));
  EXPECT_EQ(Text(), sj(u8"日本語"));
  // A trail byte may be an ASCII letter: ア is 0x83 0x41.
  Type(sj(u8"ア"));
  EXPECT_EQ(Text(), sj(u8"日本語ア"));
  // A lead byte followed by something that is no trail byte never enters the text.
  SendMessage(edit, WM_CHAR, 0x95, 0);
  SendMessage(edit, WM_CHAR, 0x0D, 0);
  SendMessage(edit, WM_CHAR, 'x', 0);
  EXPECT_EQ(Text(), sj(u8"日本語ア") + "x");
  SendMessage(edit, WM_CHAR, 0x95, 0);
  SetFocus(nullptr);  // losing the focus forgets the waiting lead byte
  SetFocus(edit);
  SendMessage(edit, WM_CHAR, 'y', 0);
  EXPECT_EQ(Text(), sj(u8"日本語ア") + "xy");
}

TEST_F(EditTest, ClipboardKeysCarryJapaneseTextAndPastingKeepsTheLimit) {
  HWND other = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 50, 200, 24, top,
                            MAKE_HANDLE(HMENU, 101), nullptr, nullptr);
  std::string text = sj(u8"表示ファイル");
  SetWindowText(edit, text.c_str());
  Focus();
  Key(VK_HOME);
  Key(VK_RIGHT, true);
  Key(VK_RIGHT, true);
  Key('C', false, true);  // Ctrl+C
  SetFocus(other);
  Key('V', false, true);  // Ctrl+V
  Key(VK_INSERT, true);   // Shift+Ins
  char buf[64];
  GetWindowText(other, buf, sizeof buf);
  EXPECT_EQ(std::string(buf), sj(u8"表示表示"));
  SendMessage(other, EM_LIMITTEXT, 5, 0);
  SetWindowText(other, "");
  Key('V', false, true);
  GetWindowText(other, buf, sizeof buf);
  EXPECT_EQ(std::string(buf), sj(u8"表示"));  // 4 of 5 bytes: the next character would split
  SetFocus(edit);
  Key(VK_END);
  Key(VK_LEFT, true);
  Key(VK_LEFT, true);
  Key(VK_DELETE, true);  // Shift+Del cuts
  EXPECT_EQ(Text(), sj(u8"表示ファ"));
  Key(VK_HOME);
  Key(VK_INSERT, true);
  EXPECT_EQ(Text(), sj(u8"イル表示ファ"));
  Key(VK_END, true);
  Key('X', false, true);  // Ctrl+X
  EXPECT_EQ(Text(), sj(u8"イル"));
  ASSERT_TRUE(OpenClipboard(top));
  HANDLE block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block))), sj(u8"表示ファ"));
  GlobalUnlock(block);
  CloseClipboard();
}

TEST_F(EditTest, TheParentHearsOfFocusAndEveryChange) {
  Codes();
  SetFocus(edit);
  Type("ab");
  Key(VK_BACK);
  SetWindowText(edit, "set");
  SetFocus(top);
  std::vector<WORD> expected = {EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                EN_CHANGE,   EN_UPDATE, EN_CHANGE, EN_KILLFOCUS};
  EXPECT_EQ(Codes(), expected);
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));  // setting the text clears it
  SetFocus(edit);
  Type("c");
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  SendMessage(edit, EM_SETMODIFY, FALSE, 0);
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, ReadOnlyTextCanBeSelectedAndCopiedButNotChanged) {
  SetWindowText(edit, "fixed");
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  Focus();
  Type("zz");
  Key(VK_BACK);
  Key(VK_END, true);
  Key(VK_DELETE, true);
  EXPECT_EQ(Text(), "fixed");
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(0, 5)));
}

TEST_F(EditTest, TheCaretFollowsTheMouseAndADragSelects) {
  SetWindowText(edit, "abcdefgh");
  Focus();
  // Client x of a character boundary: the text starts one pixel in.
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  int two = LOWORD(GetTextExtent(dc, "ab", 2)), five = LOWORD(GetTextExtent(dc, "abcde", 5));
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  POINT o{0, 0};
  ClientToScreen(edit, &o);
  HostHeadlessMouse(o.x + 1 + two, o.y + 8, HostMouseButton::Left, true);
  HostHeadlessMouse(o.x + 1 + five, o.y + 8);
  HostHeadlessMouse(o.x + 1 + five, o.y + 8, HostMouseButton::Left, false);
  Pump();
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(2, 5)));
  EXPECT_EQ(GetCapture(), nullptr);
  // A double click selects the word under it.
  SetWindowText(edit, "ab cdef gh");
  for (int i = 0; i < 2; ++i) {
    HostHeadlessMouse(o.x + 1 + five, o.y + 8, HostMouseButton::Left, true);
    HostHeadlessMouse(o.x + 1 + five, o.y + 8, HostMouseButton::Left, false);
  }
  Pump();
  EXPECT_EQ(Sel(), static_cast<DWORD>(MAKELONG(3, 7)));
}

TEST_F(EditTest, LongTextScrollsSidewaysWithTheCaretAndTheSelectionIsDrawnHighlighted) {
  std::string text(80, 'm');
  SetWindowText(edit, text.c_str());
  Focus();
  Key(VK_END);
  POINT caret;
  GetCaretPos(&caret);
  RECT c;
  GetClientRect(edit, &c);
  EXPECT_GT(caret.x, 0);
  EXPECT_LT(caret.x, c.right);  // still inside the box after scrolling
  Key(VK_HOME);
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, 1);
  Key(VK_RIGHT, true);
  Key(VK_RIGHT, true);
  UpdateWindow(edit);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(top, &fb));
  POINT o{0, 0};
  ClientToScreen(edit, &o);
  auto rgb = [](COLORREF k) { return (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k); };
  // The selection band sits at the left of the text; past it the window colour.
  int y = o.y + c.bottom / 2;
  EXPECT_EQ(fb.At(o.x + 2, o.y + (c.bottom - 16) / 2 + 1), rgb(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(fb.At(o.x + c.right - 3, y), rgb(GetSysColor(COLOR_WINDOW)));
  // An edit without ES_AUTOHSCROLL takes only what fits in its box.
  HWND narrow = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 100, 40, 24, top, MAKE_HANDLE(HMENU, 102),
                             nullptr, nullptr);
  SetFocus(narrow);
  Type(std::string(40, 'm'));
  EXPECT_LT(GetWindowTextLength(narrow), 40);
  EXPECT_GT(GetWindowTextLength(narrow), 0);
}
