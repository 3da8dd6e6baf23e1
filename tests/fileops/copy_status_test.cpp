// The copy progress dialog: labels and caption from the verb, the file and
// overall figures with their bars, the item counter and the free space.
#include "support/dialog_fixture.h"

#include "fileops/copy_status.h"

namespace {

using dialogs::ItemText;
using dialogs::J;

// Drives the copy progress dialog directly, with no copy running, and reads back its control
// texts, bar positions, public counters and painted pixels. Each test creates its own dialog from
// a verb and an item count, calls one of the Show methods or CountItem, and compares what the
// controls then hold. The verb is given as a Japanese literal passed through J, as are the
// expected captions and labels. PixelOf and Width serve the test that looks at the painted bar.
class CopyStatus : public dialogs::Fixture {
 protected:
  // The colour of client pixel (x, y) of control `id`, as the screen shows it.
  COLORREF PixelOf(HWND dialog, int id, int x, int y) {
    HWND control = GetDlgItem(dialog, id);
    // Pending painting is carried out first, for the dialog and then the control, so the pixel is
    // not a stale one.
    UpdateWindow(dialog);
    UpdateWindow(control);
    POINT p{x, y};
    // The framebuffer belongs to the dialog, so the point goes from control to screen and from
    // there to dialog coordinates.
    ClientToScreen(control, &p);
    ScreenToClient(dialog, &p);
    HostFramebuffer fb;
    EXPECT_TRUE(HostHeadlessSurface(dialog, &fb));
    uint32_t v = fb.At(p.x, p.y);
    // The framebuffer keeps red in bits 16 to 23, a COLORREF in the lowest byte: 0xFF0000 there is
    // RGB(255, 0, 0), or 0x0000FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  static int Width(HWND dialog, int id) {
    RECT r;
    GetClientRect(GetDlgItem(dialog, id), &r);
    return r.right;
  }
};

TEST_F(CopyStatus, TheVerbMakesTheCaptionAndLabelsWhenItOpens) {
  DialogCopyStatus dialog(nullptr, J(u8"移動").c_str(), 2);
  // The caption is ready before Create, made from the verb and a suffix.
  EXPECT_EQ(std::string(dialog.Caption()), J(u8"移動中"));
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  char caption[64] = {};
  GetWindowText(d, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), J(u8"移動中"));
  EXPECT_EQ(ItemText(d, kCopySourceLabelId), J(u8"移動元："));
  EXPECT_EQ(ItemText(d, kCopyTargetLabelId), J(u8"移動先："));
  EXPECT_EQ(ItemText(d, kCopyFilePercentId), "000 %");
  // The overall figures wait for the first overall update.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kCopyTotalPercentId)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kCopyTotalBarId)));
  EXPECT_EQ(dialog.itemCounter, 0);
  EXPECT_EQ(dialog.abortRequested, 0);
}

TEST_F(CopyStatus, NamesComeWithTheCaptionAndLabelsSetAgain) {
  DialogCopyStatus dialog(nullptr, J(u8"コピー").c_str(), 1);
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  // Spoils the caption and one label, so that the checks below pass only if ShowNames writes them
  // again.
  SetWindowText(d, "changed");
  SetDlgItemText(d, kCopySourceLabelId, "x");
  // Forgets what was drawn so far; Drew then finds only text painted because of ShowNames.
  dialogs::ClearTexts();
  dialog.ShowNames("C:\\SRC\\A.TXT", "D:\\DST\\A.TXT");
  EXPECT_EQ(ItemText(d, kCopySourceNameId), "C:\\SRC\\A.TXT");
  EXPECT_EQ(ItemText(d, kCopyTargetNameId), "D:\\DST\\A.TXT");
  EXPECT_EQ(ItemText(d, kCopySourceLabelId), J(u8"コピー元："));
  char caption[64] = {};
  GetWindowText(d, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), J(u8"コピー中"));
  EXPECT_TRUE(dialogs::Drew("C:\\SRC\\A.TXT"));  // painted at once
  EXPECT_TRUE(dialogs::Drew("D:\\DST\\A.TXT"));
}

// One expected display: the counts are bytes, the texts whole kB, and the bar runs from 0 to 1000.
struct FileCase {
  uint64_t total, done;
  const char* totalText;
  const char* doneText;
  const char* percent;
  long bar;
};

TEST_F(CopyStatus, FileProgressShowsBothCountsThePercentageAndTheBar) {
  // Bytes are cut down to kB, so 999 reads as 0 kB, while the percentage is rounded. The last row
  // exceeds 32 bits: 5368709120 / 1024 = 5242880.
  const FileCase cases[] = {
      {0, 0, "0 kB", "0 kB", "  0 %", 0},          // an empty file: divisor 1, empty bar
      {1000, 999, "0 kB", "0 kB", "100 %", 999},   // 99.9 shows as 100, the bar is not full
      {10240, 5120, "10 kB", "5 kB", " 50 %", 500},
      {5368709120ull, 5368709120ull, "5242880 kB", "5242880 kB", "100 %", 1000},  // 5 GiB, whole
  };
  DialogCopyStatus dialog(nullptr, J(u8"コピー").c_str(), 1);
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done);
    dialog.ShowFileProgress(c.total, c.done);
    EXPECT_EQ(ItemText(d, kCopyFileTotalId), c.totalText);
    EXPECT_EQ(ItemText(d, kCopyFileDoneId), c.doneText);
    EXPECT_EQ(ItemText(d, kCopyFilePercentId), c.percent);
    EXPECT_EQ(dialog.FileBar().Position(), c.bar);
    EXPECT_EQ(dialog.fileTotal, c.total);
    EXPECT_EQ(dialog.fileDone, c.done);
  }
}

TEST_F(CopyStatus, TheBarIsPaintedInTheDialog) {
  DialogCopyStatus dialog(nullptr, J(u8"コピー").c_str(), 1);
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  // The top byte is masked off because PixelOf returns only the three colour bytes.
  COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION) & 0xFFFFFF;
  COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
  int width = Width(d, kCopyFileBarId);
  dialog.ShowFileProgress(0, 0);
  // The corner belongs to the bar's black frame; the points below lie inside it.
  EXPECT_EQ(PixelOf(d, kCopyFileBarId, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(d, kCopyFileBarId, 3, 4), window);  // empty
  dialog.ShowFileProgress(1000, 500);
  EXPECT_EQ(PixelOf(d, kCopyFileBarId, 3, 4), caption);
  // At 500 of 1000 the fill ends near the middle. Testing four pixels to either side leaves room
  // for the frame and for rounding.
  EXPECT_EQ(PixelOf(d, kCopyFileBarId, width / 2 - 4, 4), caption);
  EXPECT_EQ(PixelOf(d, kCopyFileBarId, width / 2 + 4, 4), window);
  EXPECT_EQ(PixelOf(d, kCopyFileBarId, width - 4, 4), window);
}

TEST_F(CopyStatus, TheOverallFiguresShowFromTheFirstOverallUpdate) {
  DialogCopyStatus dialog(nullptr, J(u8"コピー").c_str(), 4);
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  // 1000 of 4000 gives 25 % and position 250 of 1000.
  dialog.ShowTotalProgress(4000, 1000);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, kCopyTotalPercentId)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, kCopyTotalBarId)));
  EXPECT_EQ(ItemText(d, kCopyTotalPercentId), " 25 %");
  EXPECT_EQ(dialog.TotalBar().Position(), 250);
  EXPECT_EQ(dialog.FileBar().Position(), 0);  // the other bar is left alone
}

TEST_F(CopyStatus, TheItemCounterReadsOneOfThreeAfterTheFirstItem) {
  DialogCopyStatus dialog(nullptr, J(u8"コピー").c_str(), 3);
  ASSERT_TRUE(dialog.Create());
  dialog.CountItem();
  // Both numbers are padded with blanks, so the text keeps its width as the count grows.
  EXPECT_EQ(ItemText(dialog.Handle(), kCopyItemCountId), "   1 /   3");
  dialog.CountItem();
  dialog.CountItem();
  EXPECT_EQ(ItemText(dialog.Handle(), kCopyItemCountId), "   3 /   3");
  EXPECT_EQ(dialog.itemCounter, 3);
}

TEST_F(CopyStatus, FreeSpaceIsShownInKilobytes) {
  DialogCopyStatus dialog(nullptr, J(u8"分割").c_str(), 1);
  ASSERT_TRUE(dialog.Create());
  // 700 MiB in bytes; 700 * 1024 = 716800 kB. The field keeps the unrounded byte count.
  dialog.ShowFreeSpace(1048576.0 * 700);
  EXPECT_EQ(ItemText(dialog.Handle(), kCopyFreeSpaceId), "716800 kB");
  EXPECT_EQ(dialog.freeSpace, 1048576.0 * 700);
}

}  // namespace
