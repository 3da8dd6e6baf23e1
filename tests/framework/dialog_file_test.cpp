// The framework's file dialogs, answered through the layer's test hook: the
// open-file dialog and the save-file dialog with its overwrite question.
#include "dialog_common.h"
#include "dialog_support.h"

#include "framework/w_dlg_common.h"
#include "support/sandbox.h"

#include <cstddef>
#include <cstring>

namespace {

using dlg::Key;

// The tests call the file dialogs directly or through a frame command and check the request, the
// result and the name left behind. No real dialog waits for a user: hooks answer at once, so these
// calls return without steps or keys. A file answer must be set before the call, and message box
// answers as well where an overwrite question is due. Files in a sandbox drive decide whether a
// chosen name already exists.
class DialogFile : public dlg::Fixture {
 protected:
  void Answer(std::vector<CommonDialogAnswer> answers) { dialogs.Answer(std::move(answers)); }
  dlg::CommonDialogs dialogs;
  // Bound to a member declared above it, which is therefore constructed first. Answer clears that
  // vector in place, so the reference stays good from case to case.
  std::vector<dlg::Asked>& asked = dialogs.asked;
};

CommonDialogAnswer FileAnswer(const std::string& name) {
  CommonDialogAnswer a;
  a.ok = true;
  a.fileName = name;
  return a;
}

TEST_F(DialogFile, TheOpenFileDialogOffersAnyFileAndStoresThePath) {
  SandboxDrive drive('T');
  drive.writeFile("NOTES.TXT", "x");
  struct Case {
    const char* name;
    CommonDialogAnswer answer;
    BOOL result;
    std::string after;
  };
  const Case cases[] = {
      {"an existing file", FileAnswer(drive.dos("NOTES.TXT")), TRUE, drive.dos("NOTES.TXT")},
      {"cancelled", CommonDialogAnswer{}, FALSE, "T:\\OLD.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer({c.answer});
    // The buffer works both ways: it supplies the name the dialog starts with and receives the
    // chosen path. Cancel must leave it as it was.
    char name[kFileDialogNameSize] = "T:\\OLD.TXT";
    EXPECT_EQ(OpenFileDialog(owner, name), c.result);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, CommonDialogKind::OpenFileName);
    // The filter's description and pattern are separate zero-terminated strings in the request;
    // the recorder joins them with a bar.
    EXPECT_EQ(asked[0].filter, "Any File (*.*)|*.*");
    EXPECT_EQ(asked[0].initialName, "T:\\OLD.TXT");
    EXPECT_EQ(asked[0].maxFile, 261u);
    EXPECT_EQ(asked[0].owner, owner->Handle());
    EXPECT_EQ(std::string(name), c.after);
  }
}

TEST_F(DialogFile, SavingOverAnExistingFileAsksFirstAndNoAsksForANameAgain) {
  SandboxDrive drive('T');
  // KEEP.TXT is the one name in the table that exists, so choosing it raises the question while
  // NEW.TXT and OTHER.TXT pass straight through.
  drive.writeFile("KEEP.TXT", "x");
  // "同名のファイルが存在します。上書きで保存しますか？\n" and the name.
  const std::string question = sj(u8"同名のファイルが存在します。上書きで保存しますか？\n") + drive.dos("KEEP.TXT");
  const std::string caption = sj(u8"ファイルの上書き確認");
  struct Case {
    const char* name;
    std::vector<CommonDialogAnswer> answers;
    std::vector<int> boxAnswers;
    BOOL result;
    std::string after;
    size_t dialogs;
    size_t boxes;
  };
  // The last row gives one file answer but expects two dialogs: No opens the dialog again, and the
  // hook, out of answers, cancels it. The name then stays T:\DOC.TXT.
  const Case cases[] = {
      {"a new name is taken at once", {FileAnswer(drive.dos("NEW.TXT"))}, {}, TRUE, drive.dos("NEW.TXT"), 1, 0},
      {"Yes overwrites", {FileAnswer(drive.dos("KEEP.TXT"))}, {IDYES}, TRUE, drive.dos("KEEP.TXT"), 1, 1},
      {"No asks again", {FileAnswer(drive.dos("KEEP.TXT")), FileAnswer(drive.dos("OTHER.TXT"))}, {IDNO}, TRUE,
       drive.dos("OTHER.TXT"), 2, 1},
      {"No, then Cancel", {FileAnswer(drive.dos("KEEP.TXT"))}, {IDNO}, FALSE, "T:\\DOC.TXT", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.answers);
    struct Box {
      std::string text, caption;
      UINT type;
    };
    std::vector<Box> boxes;
    std::vector<int> boxAnswers = c.boxAnswers;
    // The hook refers to boxes and boxAnswers, which are locals of this pass, so it must not be
    // called after the pass ends.
    HostSetMessageBoxHook([&](HWND, const char* text, const char* cap, UINT type) {
      boxes.push_back(Box{text, cap, type});
      // Answers are used up from the front. A box beyond the planned ones gets IDCANCEL and is
      // still recorded, so the count below reveals it.
      int answer = boxAnswers.empty() ? IDCANCEL : boxAnswers.front();
      if (!boxAnswers.empty()) boxAnswers.erase(boxAnswers.begin());
      return answer;
    });
    char name[kFileDialogNameSize] = "T:\\DOC.TXT";
    EXPECT_EQ(SaveFileDialog(owner, name), c.result);
    EXPECT_EQ(std::string(name), c.after);
    EXPECT_EQ(asked.size(), c.dialogs);
    for (const dlg::Asked& a : asked) EXPECT_EQ(a.kind, CommonDialogKind::SaveFileName);
    ASSERT_EQ(boxes.size(), c.boxes);
    for (const Box& b : boxes) {
      EXPECT_EQ(b.text, question);
      EXPECT_EQ(b.caption, caption);
      // The low four bits hold the set of buttons; the mask drops icon and default-button flags.
      EXPECT_EQ(b.type & 0x0F, static_cast<UINT>(MB_YESNO));
    }
    probe::AnswerBoxes(IDOK);
  }
}

}  // namespace

// The frame commands open (41062) and save as (41064) of a frame window ask
// for the file's name with these dialogs.
TEST_F(DialogFile, TheFrameCommandsOpenAndSaveAsAskForTheName) {
  SandboxDrive drive('T');
  drive.writeFile("NOTES.TXT", "x");
  struct Case {
    const char* name;
    UINT command;
    CommonDialogKind kind;
    std::string chosen;
  };
  // NOTES.TXT exists and can be opened. NEW.TXT does not, so saving under it raises no overwrite
  // question.
  const Case cases[] = {
      {"open", 41062, CommonDialogKind::OpenFileName, drive.dos("NOTES.TXT")},
      {"save as", 41064, CommonDialogKind::SaveFileName, drive.dos("NEW.TXT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    Answer({FileAnswer(c.chosen)});
    // SendMessage returns after the command has been handled, so the request and the frame's new
    // name can be checked straight away.
    SendMessage(owner->Handle(), WM_COMMAND, c.command, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, c.kind);
    EXPECT_EQ(std::string(owner->FileName()), c.chosen);
  }
}
