// The clipboard: who may open it, who owns its blocks, and text shared with
// the desktop (cp932 with CR LF inside, UTF-8 with LF outside).
#include "support/sandbox.h"
#include "user_recorder.h"
#include "win16/kernel.h"

#include <cstring>
#include <string>

namespace {

class ClipboardTest : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    // Start from an empty clipboard here and on the desktop.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    Ignore({WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
            WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCDESTROY, WM_DESTROY});
  }

  // A shareable global block holding `text` and its NUL.
  static HGLOBAL Block(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
  }

  // The text of a clipboard block (up to its NUL).
  static std::string Text(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) return "<no block>";
    std::string text(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
  }

  // Puts `text` on the clipboard as CF_TEXT on behalf of `hwnd`.
  static HGLOBAL PutText(HWND hwnd, const std::string& text) {
    EXPECT_TRUE(OpenClipboard(hwnd));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL block = Block(text);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    return block;
  }
};

TEST_F(ClipboardTest, OnlyOneWindowAtATimeHasItOpen) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  HWND b = Make("b", WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(OpenClipboard(a));
  EXPECT_EQ(GetOpenClipboardWindow(), a);
  EXPECT_FALSE(OpenClipboard(b));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());  // already closed
  EXPECT_TRUE(OpenClipboard(b));
  EXPECT_EQ(GetOpenClipboardWindow(), b);
  EXPECT_TRUE(CloseClipboard());

  // A window destroyed with the clipboard open leaves it free for the others.
  EXPECT_TRUE(OpenClipboard(a));
  DestroyWindow(a);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_TRUE(OpenClipboard(b));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(OpenClipboard(a));  // no longer a window
}

TEST_F(ClipboardTest, DataCallsNeedTheClipboardOpen) {
  HGLOBAL block = PutText(nullptr, "x");
  HGLOBAL other = Block("y");
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, other), nullptr);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  // Asking what it holds needs no opening.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 1);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_TEXT), block);
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "x");
  EXPECT_EQ(GlobalSize(other), 2u);  // refused blocks stay the caller's
  GlobalFree(other);
  EXPECT_EQ(SetClipboardData(CF_TEXT, other), nullptr);  // not a block any more
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(GetClipboardData(CF_TEXT), block);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, BlocksBelongToTheClipboardUntilItIsEmptied) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  HWND b = Make("b", WS_OVERLAPPEDWINDOW);
  rec::Take();
  ASSERT_TRUE(OpenClipboard(a));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), a);
  HGLOBAL first = Block("first");
  HGLOBAL second = Block("second");
  HGLOBAL privateData = Block("mine");
  ASSERT_EQ(SetClipboardData(CF_TEXT, first), first);
  ASSERT_EQ(SetClipboardData(CF_TEXT, second), second);
  EXPECT_EQ(GlobalSize(first), 0u);  // the replaced block was freed
  ASSERT_EQ(SetClipboardData(0xC001, privateData), privateData);
  EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0xC001u);
  EXPECT_EQ(EnumClipboardFormats(0xC001), 0u);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(CountClipboardFormats(), 2);
  rec::ExpectSequence(rec::Take(), {});

  // Another window empties it: the blocks go and the old owner is told.
  ASSERT_TRUE(OpenClipboard(b));
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "second");
  ASSERT_TRUE(EmptyClipboard());
  rec::ExpectSequence(rec::Take(), {{"a", WM_DESTROYCLIPBOARD, 0, 0}});
  EXPECT_EQ(GlobalSize(second), 0u);
  EXPECT_EQ(GlobalSize(privateData), 0u);
  EXPECT_EQ(GetClipboardOwner(), b);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 0);
  EXPECT_EQ(HostClipboardText(), "");  // the desktop's clipboard is empty too
}

TEST_F(ClipboardTest, JapaneseTextReachesTheDesktopAsUtf8WithLf) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  std::string text = sj(u8"C:\\表示\\ファイル①ｱｲｳ.TXT\r\nソ十.DOC\r\n");
  PutText(a, text);
  EXPECT_EQ(HostClipboardText(), u8"C:\\表示\\ファイル①ｱｲｳ.TXT\nソ十.DOC\n");
  // Its own text comes back as it was put, with the block it was put in.
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), text);
  EXPECT_EQ(GetClipboardOwner(), a);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, DesktopTextArrivesAsCp932WithCrLf) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  PutText(a, "mine");
  rec::Take();
  HostSetClipboardText(u8"外部テキスト② C:\\TMP\nline2\r\nline3\n");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  rec::ExpectSequence(rec::Take(), {{"a", WM_DESTROYCLIPBOARD, 0, 0}});
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  ASSERT_TRUE(OpenClipboard(a));
  HGLOBAL block = GetClipboardData(CF_TEXT);
  std::string expected = sj(u8"外部テキスト② C:\\TMP\r\nline2\r\nline3\r\n");
  EXPECT_EQ(Text(block), expected);
  EXPECT_EQ(GlobalSize(block), expected.size() + 1);  // the block holds the text and its NUL
  EXPECT_TRUE(CloseClipboard());
  // The same desktop text read again is not taken a second time.
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_EQ(GetClipboardData(CF_TEXT), block);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, DesktopCharactersWithoutACp932FormArriveAsQuestionMarks) {
  HostSetClipboardText(u8"A\U0001F600B\u00E9C");  // an emoji and a Latin letter cp932 lacks
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "A?B?C");
  EXPECT_TRUE(CloseClipboard());
  // Emptying clears the desktop's clipboard as well, whoever filled it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(HostClipboardText(), "");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

}  // namespace
