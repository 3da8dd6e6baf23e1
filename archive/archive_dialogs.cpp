/*
 * Asks the archive questions: a constructor stores the starting values, SetupControls puts them
 * into the controls, and OnCommand reads the answer back into public fields. The free functions
 * build a dialog on the stack, create it and turn those fields into one return value, with 0 or
 * false when it was not created or not confirmed. DialogArchiveQuestions passes its calls on with
 * its stored owner. Control numbers repeat between dialogs, so 5011 stands for a mode, a file type
 * or a library depending on the dialog.
 */
#include "archive/archive_dialogs.h"

#include "fileops/edit_box.h"
#include "win16/win16.h"

#include <vector>

namespace {

constexpr int kTextId = 5201;
constexpr int kFirstChoice = 5011;
constexpr int kLastChoice = 5013;
constexpr int kNoMoreId = 5151;

// The radio button of each overwrite mode: 5011 only when newer, 5012
// always, 5013 never.
int ButtonOfMode(int mode) { return mode == 6 ? 5012 : mode == 4 ? 5013 : 5011; }
int ModeOfButton(int button) { return button == 5012 ? 6 : button == 5013 ? 4 : 5; }

int CheckedChoice(HWND dialog) {
  for (int id = kFirstChoice; id <= kLastChoice; ++id)
    if (IsDlgButtonChecked(dialog, id)) return id;
  // With no button checked, the first choice is the answer, so callers always get a number in the
  // range.
  return kFirstChoice;
}

// The archiver command dialog's libraries, by button.
constexpr struct {
  // The kinds are not consecutive, so they need a table. SetupControls takes entries 0 and 4 as
  // the ends of the radio group, so the order and the count matter.
  int button, kind;
} kLibraries[] = {{5011, 1}, {5012, 2}, {5013, 4}, {5014, 7}, {5015, 15}};
constexpr int kCommandId = 5111;

}  // namespace

DialogCheckOverWritePacked::DialogCheckOverWritePacked(W_Win* owner, const char* names, int preselected)
    : W_Dlg("DialogCheckOverWritePacked", owner), mode(preselected), names_(names) {}

void DialogCheckOverWritePacked::SetupControls() {
  SetDlgItemText(Handle(), kTextId, names_);
  CheckRadioButton(Handle(), kFirstChoice, kLastChoice, ButtonOfMode(mode));
}

BOOL DialogCheckOverWritePacked::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  // Read before the base class gets the command, so the answer is stored whatever it then does to
  // the dialog. The other dialogs here keep the same order.
  if (id == IDOK) mode = ModeOfButton(CheckedChoice(Handle()));
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

DialogPackToExeType::DialogPackToExeType(W_Win* owner, const char* path)
    : W_Dlg("DialogPackToExeType", owner), path_(path) {}

void DialogPackToExeType::SetupControls() {
  SetDlgItemText(Handle(), kTextId, path_);
  // Types count from 1: type 2 gives 5011 + 2 - 1 = 5012, and OnCommand reverses the sum.
  CheckRadioButton(Handle(), kFirstChoice, kLastChoice, kFirstChoice + type - 1);
}

BOOL DialogPackToExeType::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  if (id == IDOK) type = CheckedChoice(Handle()) - kFirstChoice + 1;
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

DialogConfirmEditPackedBox::DialogConfirmEditPackedBox(W_Win* owner, const char* archive)
    : W_Dlg("DialogConfirmEditPacked", owner), archive_(archive) {}

void DialogConfirmEditPackedBox::SetupControls() { SetDlgItemText(Handle(), kTextId, archive_); }

BOOL DialogConfirmEditPackedBox::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  // The tick counts only together with OK; leaving the dialog another way keeps `noMore` false.
  if (id == IDOK) noMore = IsDlgButtonChecked(Handle(), kNoMoreId) != 0;
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

DialogConfirmViewPackedBox::DialogConfirmViewPackedBox(W_Win* owner, const char* fileName)
    : W_Dlg("DialogConfirmViewPacked", owner), fileName_(fileName) {}

void DialogConfirmViewPackedBox::SetupControls() { SetDlgItemText(Handle(), kTextId, fileName_); }

BOOL DialogConfirmViewPackedBox::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  static const struct {
    UINT button, code;
  } kChoices[] = {{5181, 46597}, {5182, 46192}, {5183, 46133}};
  for (const auto& choice : kChoices) {
    // These three buttons end the dialog here, with the button as `result`. Any other command goes
    // to the base class and leaves `command` at 0.
    if (id == choice.button) {
      command = choice.code;
      result = static_cast<int>(id);
      Destroy();
      return 1;
    }
  }
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

int DialogCheckOverWritePackedRun(W_Win* owner, const char* names, int mode) {
  DialogCheckOverWritePacked dialog(owner, names, mode);
  // `result` is read as soon as Create returns, so this relies on Create running the dialog to its
  // end.
  if (!dialog.Create() || dialog.result != IDOK) return 0;
  return dialog.mode;
}

int DialogPackToExeTypeRun(W_Win* owner, const char* path) {
  DialogPackToExeType dialog(owner, path);
  if (!dialog.Create() || dialog.result != IDOK) return 0;
  return dialog.type;
}

bool DialogConfirmEditPacked(W_Win* owner, const char* archive, int16_t* msgEditPacked, HWND mainWindow) {
  // A null pointer means there is no setting to consult: the question is asked, and a tick has
  // nowhere to go.
  if (msgEditPacked && *msgEditPacked == 0) return true;
  DialogConfirmEditPackedBox dialog(owner, archive);
  if (!dialog.Create() || dialog.result != IDOK) return false;
  if (dialog.noMore && msgEditPacked) {
    *msgEditPacked = 0;
    if (mainWindow) PostMessage(mainWindow, WM_COMMAND, 45329, 0);
  }
  return true;
}

UINT DialogConfirmViewPacked(W_Win* owner, const char* fileName) {
  DialogConfirmViewPackedBox dialog(owner, fileName);
  if (!dialog.Create()) return 0;
  // No check of `result` is needed, as `command` stays 0 unless one of the three buttons was
  // chosen.
  return dialog.command;
}

int DialogArchiveQuestions::PackedOverwrite(const char* names, int mode) {
  return DialogCheckOverWritePackedRun(owner_, names, mode);
}

int DialogArchiveQuestions::SelfExtractingType(const char* path) { return DialogPackToExeTypeRun(owner_, path); }

DialogGetArchiveCmd::DialogGetArchiveCmd(W_Win* owner, int preselected, const char* offered)
    : W_Dlg("DialogGetArchiveCmd", owner), kind(preselected), command(offered ? offered : "") {}

void DialogGetArchiveCmd::SetupControls() {
  // Kind 7 and unknown kinds fall back to the first library, so the disabled button is never
  // preselected.
  int button = kLibraries[0].button;
  for (const auto& library : kLibraries)
    if (library.kind == kind && library.kind != 7) button = library.button;
  CheckRadioButton(Handle(), kLibraries[0].button, kLibraries[4].button, button);
  SendDlgItemMessage(Handle(), kCommandId, EM_LIMITTEXT, kArchiverCommandLimit, 0);
  SetDlgItemText(Handle(), kCommandId, command.c_str());
  SetFocus(GetDlgItem(Handle(), kCommandId));
  focusControl_ = kCommandId;
}

BOOL DialogGetArchiveCmd::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  if (id == IDOK) {
    for (const auto& library : kLibraries)
      if (IsDlgButtonChecked(Handle(), library.button)) kind = library.kind;
    // One byte more than the limit, 608 in all, leaves room for the terminator of a command line
    // of full length.
    std::vector<char> text(kArchiverCommandLimit + 1, '\0');
    GetDlgItemText(Handle(), kCommandId, text.data(), static_cast<int>(text.size()));
    command = text.data();
  }
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

bool DialogArchiveQuestions::ArchiverCommand(int& kind, std::string& command) {
  // Static, so the last answer is shared by all objects of this class until the program ends. It
  // changes only on OK; a cancelled dialog leaves both it and the caller's variables alone.
  static int lastKind = 1;
  static std::string lastCommand;
  DialogGetArchiveCmd dialog(owner_, lastKind, lastCommand.c_str());
  if (!dialog.Create() || dialog.result != IDOK) return false;
  lastKind = kind = dialog.kind;
  lastCommand = command = dialog.command;
  return true;
}

void DialogArchiveQuestions::ShowOutput(const char* text) { DialogEditBox(owner_, text); }
