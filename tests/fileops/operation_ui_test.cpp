// The interface between a file operation's work and its dialogs: the box
// helpers every operation reports through, answered by a script.
#include "support/scripted_operation_ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OperationUi, TheBoxHelpersGiveTheirCaptionsAndIcons) {
  ScriptedOperationUi ui;
  ui.ReportError("%s\n\n%s", "A", "T:\\X.TXT");
  ui.Warn("W");
  ui.Note("N");
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[0].text, "A\n\nT:\\X.TXT");
  EXPECT_EQ(ui.boxes[0].caption, "Error!");
  // Errors and warnings share one style, so only the caption tells them apart: "Error!" here,
  // empty for Warn.
  EXPECT_EQ(ui.boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(ui.boxes[1].caption, "");
  EXPECT_EQ(ui.boxes[1].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(ui.boxes[2].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST(OperationUi, AYesNoQuestionIsTrueOnlyForYes) {
  ScriptedOperationUi ui;
  // IDCANCEL is included because a dismissed box must count as no, not merely as an answer other
  // than IDNO.
  for (int answer : {IDYES, IDNO, IDCANCEL}) {
    ui.onAsk = [answer](const ScriptedOperationUi::Box&) { return answer; };
    EXPECT_EQ(ui.AskYesNo("Q", "C", MB_ICONINFORMATION), answer == IDYES);
  }
  EXPECT_EQ(ui.boxes.back().style, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
  EXPECT_EQ(ui.boxes.back().caption, "C");
}

TEST(OperationUi, AnErrorTextLongerThanTwoPathsIsCutNotOverrun) {
  ScriptedOperationUi ui;
  std::string path(303, 'A');
  // Four paths of 303 characters and three spaces make 1215, more than the formatted text may
  // hold. It ends at 1023 characters, which with the terminator fill 1024 bytes.
  ui.ReportError("%s %s %s %s", path.c_str(), path.c_str(), path.c_str(), path.c_str());
  EXPECT_EQ(ui.boxes[0].text.size(), 1023u);
}

TEST(OperationOutcome, WholeOnlyWhenNothingFailedStoppedOrWasDeclined) {
  OperationOutcome outcome;
  EXPECT_TRUE(outcome.Whole());
  outcome.failed = true;
  EXPECT_FALSE(outcome.Whole());
  // Resets all flags, so each one is shown to spoil the outcome on its own.
  outcome = {};
  outcome.stopped = true;
  EXPECT_FALSE(outcome.Whole());
  outcome = {};
  outcome.declined = true;
  EXPECT_FALSE(outcome.Whole());
}

}  // namespace
