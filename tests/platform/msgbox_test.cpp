// MessageBox: answered by the test hook, or noted on stderr with the answer
// that lets the caller go on.
#include "support/sandbox.h"

#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  // The hook outlives the test that set it, and one below captures that test's locals by
  // reference, so it must be gone before another box is asked for.
  void TearDown() override { HostSetMessageBoxHook({}); }
};

TEST_F(MessageBoxTest, TheHookAnswersAndSeesTheBoxAsShown) {
  std::string text, caption;
  HWND owner = nullptr;
  UINT type = 0;
  HostSetMessageBoxHook([&](HWND o, const char* t, const char* c, UINT y) {
    owner = o;
    text = t;
    caption = c;
    type = y;
    return IDRETRY;
  });
  std::string message = sj(u8"ﾄﾞﾗｲﾌﾞ  T: は ｱｸｾｽできません");
  // The handle need not belong to a window, since it is only handed through to the hook.
  HWND window = MAKE_HANDLE(HWND, 0x1234);
  EXPECT_EQ(MessageBox(window, message.c_str(), "Error!", MB_RETRYCANCEL | MB_ICONEXCLAMATION), IDRETRY);
  EXPECT_EQ(owner, window);
  EXPECT_EQ(text, message);  // cp932 bytes, as the program passed them
  EXPECT_EQ(caption, "Error!");
  EXPECT_EQ(type, UINT{MB_RETRYCANCEL | MB_ICONEXCLAMATION});

  // The hook's answer is returned as it is, even Retry for a box that has only OK.
  EXPECT_EQ(MessageBox(nullptr, "plain", nullptr, MB_OK), IDRETRY);
  EXPECT_EQ(caption, "Error");  // the system's own title for a box without one
}

TEST_F(MessageBoxTest, WithoutAHookTheSafeAnswerComesAtOnce) {
  // Without a hook the answer is Cancel where the box offers it, otherwise No, Abort or the lone
  // OK. Only the low four bits choose the buttons: 0x75 has 5 there, which is MB_RETRYCANCEL.
  const struct {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {0x75, IDCANCEL},  // Retry/Cancel with an odd icon value
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, IDNO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "text", "Caption", c.type), c.answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kovra: Caption: text\n");
  }
}

TEST_F(MessageBoxTest, TheNoteOnStderrIsOneLineOfUtf8) {
  std::string text = sj(u8"検索を中止します\n\n次の行");
  std::string caption = sj(u8"ツリー検索");
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, text.c_str(), caption.c_str(), MB_YESNO), IDNO);
  // Each line break turns into one space, so the two in a row leave two spaces.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), u8"kovra: ツリー検索: 検索を中止します  次の行\n");
  testing::internal::CaptureStderr();
  // A missing text counts as empty, which leaves the space after the colon at the end of the line.
  EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kovra: Error: \n");
}

TEST_F(MessageBoxTest, AnEmptyHookRemovesTheHook) {
  HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDRETRY; });
  HostSetMessageBoxHook({});
  testing::internal::CaptureStderr();
  // Had the first hook survived, the answer would be Retry.
  EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_RETRYCANCEL), IDCANCEL);
  // This ends the capture, so that stderr works again for later tests; the text itself is not
  // needed.
  testing::internal::GetCapturedStderr();
}

}  // namespace
