// The clipboard helpers: bytes in and out of the clipboard's blocks.
#include "probe.h"

#include "framework/w_clipboard.h"

#include <cstring>

namespace {

// The tests share one window, which opens the clipboard. Opening and closing stay with the caller,
// because the helpers under test work on a clipboard that is already open.
class ClipboardHelpers : public probe::Fixture {
 protected:
  void SetUp() override {
    probe::Fixture::SetUp();
    ASSERT_TRUE(win.Create());
  }
  void TearDown() override {
    // The clipboard owns its blocks until it is emptied.
    if (OpenClipboard(win.Handle())) {
      EmptyClipboard();
      CloseClipboard();
    }
    probe::Fixture::TearDown();
  }
  // Replaces the clipboard's contents. It must be opened and emptied before the data is set. The
  // size passed is that of the string, so a caller that wants a terminating zero appends it.
  void Put(const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(win.Handle()));
    EmptyClipboard();
    EXPECT_TRUE(SetClipboardBytes(CF_TEXT, bytes.data(), static_cast<DWORD>(bytes.size())));
    CloseClipboard();
  }
  probe::Probe win{"W"};
};

TEST_F(ClipboardHelpers, BytesSetAreTheBytesGot) {
  // A path with a double-byte name whose trail byte is a backslash: 表.TXT
  std::string text = std::string("C:\\\x95\x5c.TXT") + '\0';
  Put(text);
  ASSERT_TRUE(OpenClipboard(win.Handle()));
  char buffer[64];
  // Filled with 'x' so that the terminating zero compared below must have come from the clipboard.
  std::memset(buffer, 'x', sizeof buffer);
  DWORD count = GetClipboardBytes(CF_TEXT, buffer, sizeof buffer);
  CloseClipboard();
  // The count includes the zero: 3 bytes of path, 2 for the double-byte character, 4 for the
  // extension and 1 terminator make 10.
  ASSERT_EQ(count, text.size());
  EXPECT_EQ(std::string(buffer, count), text);
}

TEST_F(ClipboardHelpers, ASmallBufferGetsOnlyWhatFits) {
  Put(std::string(100, 'a') + '\0');
  ASSERT_TRUE(OpenClipboard(win.Handle()));
  char buffer[16] = {};
  // Of the 101 bytes stored, 16 are copied and 16 is returned. No room is kept for a terminator:
  // the last byte is an 'a' too.
  EXPECT_EQ(GetClipboardBytes(CF_TEXT, buffer, sizeof buffer), 16u);
  CloseClipboard();
  EXPECT_EQ(std::string(buffer, 16), std::string(16, 'a'));
}

TEST_F(ClipboardHelpers, NoDataGivesZeroAndAClosedClipboardTakesNothing) {
  ASSERT_TRUE(OpenClipboard(win.Handle()));
  EmptyClipboard();
  char buffer[8];
  EXPECT_EQ(GetClipboardBytes(CF_TEXT, buffer, sizeof buffer), 0u);
  CloseClipboard();
  // The clipboard was closed just above, so the call must refuse and leave no CF_TEXT behind.
  EXPECT_FALSE(SetClipboardBytes(CF_TEXT, "x", 2));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

}  // namespace
