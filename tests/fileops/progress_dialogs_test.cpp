// The modeless progress dialogs: the stop button, Escape and closing only
// ask the owner to stop; a dialog stays responsive and repaints inside a
// long loop that pumps messages; counters, titles and lines.
#include "support/dialog_fixture.h"

#include "fileops/copy_status.h"
#include "fileops/progress_dialogs.h"

#include "win16/keys.h"

#include <memory>

namespace {

using dialogs::ClearTexts;
using dialogs::Drew;
using dialogs::ItemText;
using dialogs::J;

class ProgressDialogs : public dialogs::Fixture {};

// One abortable dialog, made fresh for each way of asking to stop.
struct AbortableKind {
  const char* name;
  std::function<AbortableStatusDialog*(W_Win*)> make;
};

const AbortableKind kAbortable[] = {
    {"DialogDeleteStatus", [](W_Win* o) -> AbortableStatusDialog* { return new DialogDeleteStatus(o); }},
    {"DialogPathSearchStatus", [](W_Win* o) -> AbortableStatusDialog* { return new DialogPathSearchStatus(o); }},
    {"DialogFileSearchStatus", [](W_Win* o) -> AbortableStatusDialog* { return new DialogFileSearchStatus(o); }},
    {"DialogCopyStatus",
     [](W_Win* o) -> AbortableStatusDialog* { return new DialogCopyStatus(o, "\x83\x52\x83\x73\x81\x5b", 3); }},
};

// The ways of asking to stop, as the application's loop delivers them.
struct StopWay {
  const char* name;
  std::function<void(HWND)> ask;
};

const StopWay kStopWays[] = {
    {"stop button", [](HWND d) { dialogs::QueueClick(GetDlgItem(d, IDCANCEL)); }},
    {"Escape", [](HWND) { dialogs::Key(VK_ESCAPE); }},
    {"close", [](HWND d) { PostMessage(d, WM_CLOSE, 0, 0); }},
    {"command 2", [](HWND d) { PostMessage(d, WM_COMMAND, IDCANCEL, 0); }},
};

TEST_F(ProgressDialogs, AskingToStopOnlySetsTheFlagAndTheDialogStaysOpen) {
  OpenMainWindow();
  for (const auto& kind : kAbortable) {
    for (const auto& way : kStopWays) {
      SCOPED_TRACE(std::string(kind.name) + " / " + way.name);
      std::unique_ptr<AbortableStatusDialog> dialog(kind.make(main));
      EXPECT_EQ(dialog->abortRequested, 0);
      ASSERT_TRUE(dialog->Create());
      HWND hwnd = dialog->Handle();
      dialogs::LoopOnce(hwnd);
      EXPECT_EQ(dialog->abortRequested, 0);
      way.ask(hwnd);
      dialogs::LoopOnce(hwnd);
      EXPECT_EQ(dialog->abortRequested, 1);
      EXPECT_TRUE(IsWindow(hwnd));
      EXPECT_TRUE(IsWindowVisible(hwnd));
      // The owner clears the flag and goes on; the next request sets it again.
      dialog->abortRequested = 0;
      way.ask(hwnd);
      dialogs::LoopOnce(hwnd);
      EXPECT_EQ(dialog->abortRequested, 1);
      dialog->Destroy();
      EXPECT_FALSE(IsWindow(hwnd));
    }
  }
}

// Ways of asking to stop while the owner works and only pumps messages.
const StopWay kStopsWhileWorking[] = {
    {"click on stop", [](HWND d) { dialogs::QueueClick(GetDlgItem(d, IDCANCEL)); }},
    {"Escape on stop", [](HWND d) {
       SetFocus(GetDlgItem(d, IDCANCEL));
       dialogs::Key(VK_ESCAPE);
     }},
    {"Escape on the dialog", [](HWND d) {
       SetFocus(d);
       dialogs::Key(VK_ESCAPE);
     }},
};

TEST_F(ProgressDialogs, AStopDuringALongLoopThatPumpsMessagesIsSeenAndTheLineRepaints) {
  OpenMainWindow();
  for (const auto& way : kStopsWhileWorking) {
    SCOPED_TRACE(way.name);
    DialogDeleteStatus dialog(main);
    ASSERT_TRUE(dialog.Create());
    PumpMessages(&dialog);
    EXPECT_EQ(GetActiveWindow(), dialog.Handle());  // it makes itself active

    int stoppedAfter = -1;
    for (int unit = 0; unit < 200; ++unit) {
      std::string path = "C:\\WORK\\FILE" + std::to_string(unit) + ".TXT";
      ClearTexts();
      dialog.SetLine(path.c_str());
      // Painted at once, before any message is pumped.
      EXPECT_TRUE(Drew(path)) << path;
      if (unit == 50) way.ask(dialog.Handle());
      PumpMessages(&dialog);
      if (dialog.abortRequested) {
        stoppedAfter = unit;
        break;
      }
    }
    EXPECT_EQ(stoppedAfter, 50);
    EXPECT_TRUE(IsWindow(dialog.Handle()));
    EXPECT_EQ(ItemText(dialog.Handle(), kStatusLine1Id), "C:\\WORK\\FILE50.TXT");
  }
}

TEST_F(ProgressDialogs, ADoubleByteLineWithABackslashTrailByteIsShownWhole) {
  DialogDeleteStatus dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  std::string path = J(u8"C:\\表示\\ソフト.TXT");  // 表 and ソ end in 0x5C
  dialog.SetLine(path.c_str());
  EXPECT_EQ(ItemText(dialog.Handle(), kStatusLine1Id), path);
}

TEST_F(ProgressDialogs, ThePlainStatusShowsTheCallersCaptionAndTwoLines) {
  std::string caption = J(u8"書庫検索");
  DialogStatus dialog(nullptr, caption.c_str());
  ASSERT_TRUE(dialog.Create());
  char text[64] = {};
  GetWindowText(dialog.Handle(), text, sizeof text);
  EXPECT_EQ(std::string(text), caption);
  ClearTexts();
  dialog.SetLine1("A:\\ONE.LZH");
  dialog.SetLine2("TWO.TXT");
  EXPECT_TRUE(Drew("A:\\ONE.LZH"));
  EXPECT_TRUE(Drew("TWO.TXT"));
  EXPECT_EQ(ItemText(dialog.Handle(), kStatusLine2Id), "TWO.TXT");
  EXPECT_EQ(GetDlgItem(dialog.Handle(), IDCANCEL), nullptr);  // no stop button
}

TEST_F(ProgressDialogs, APathSearchCountsEachPathInTheGroupTitle) {
  DialogPathSearchStatus dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  EXPECT_EQ(ItemText(d, kStatusLine1Id), "");
  EXPECT_EQ(ItemText(d, kStatusGroupId), J(u8"検索中"));
  dialog.AnnouncePath("C:\\");
  dialog.AnnouncePath("C:\\DOS");
  EXPECT_EQ(dialog.counter, 2u);
  EXPECT_EQ(ItemText(d, kStatusLine1Id), "C:\\DOS");
  ClearTexts();
  dialog.AnnouncePath("C:\\WINDOWS");
  EXPECT_EQ(ItemText(d, kStatusGroupId), J(u8"検索中 : 3 Dirs"));
  EXPECT_TRUE(Drew(J(u8"検索中 : 3 Dirs")));
}

TEST_F(ProgressDialogs, AFileSearchCountsHitsButNotPaths) {
  DialogFileSearchStatus dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  HWND d = dialog.Handle();
  EXPECT_EQ(ItemText(d, kStatusLine1Id), "");
  EXPECT_EQ(ItemText(d, kStatusLine2Id), "");
  dialog.SetPath("C:\\DOS");
  dialog.SetPath("C:\\WINDOWS");
  EXPECT_EQ(dialog.counter, 0u);
  EXPECT_EQ(ItemText(d, kStatusGroupId), J(u8"検索中"));
  dialog.AnnounceHit("C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(dialog.counter, 1u);
  EXPECT_EQ(ItemText(d, kStatusLine1Id), "C:\\WINDOWS");
  EXPECT_EQ(ItemText(d, kStatusLine2Id), "C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(ItemText(d, kStatusGroupId), J(u8"検索中 : 1 Files"));
  // The group box paints over its area; the lines and labels in it show again.
  ClearTexts();
  dialog.AnnounceHit("C:\\WINDOWS\\SYSTEM.INI");
  EXPECT_TRUE(Drew(J(u8"検索中 : 2 Files")));
  EXPECT_TRUE(Drew("C:\\WINDOWS"));
  EXPECT_TRUE(Drew("C:\\WINDOWS\\SYSTEM.INI"));
  EXPECT_TRUE(Drew("Path:"));
  EXPECT_TRUE(Drew("File:"));
}

}  // namespace
