#include "fileops/input_dialogs.h"

#include "base/command_codes.h"
#include "base/dialog_support.h"
#include "config/history_list.h"
#include "framework/w_ctrl_fill.h"

#include "win16/text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

char ownLastWildcard[kLastWildcardSize] = {};
char* lastWildcard = ownLastWildcard;
HistoryList* execHistory = nullptr;
FileBrowser fileBrowser = nullptr;

// The working copy of DialogGetFileName, which its edit is bound to.
struct FileNameFields {
  char text[kFileNameSize];
};

const W_ControlMapEntry kFileNameMap[] = {
    {MakeControl<W_EditCtrl>, kInputEditId, offsetof(FileNameFields, text), kFileNameSize},
    {nullptr, 0, 0, 0},
};

// A name typed in, over its own 262-byte copy of the caller's text.
class DialogGetFileNameBox : public W_Dlg {
 public:
  DialogGetFileNameBox(W_Win* owner, const char* text, const char* caption, const char* label)
      : W_Dlg("DialogGetFileName", owner, kFileNameMap, &fields_), caption_(caption), label_(label) {
    Cp932CopyCut(fields_.text, text ? text : "", sizeof fields_.text);
  }
  void SetupControls() override {
    if (caption_) SetWindowText(Handle(), caption_);
    if (label_) SetDlgItemText(Handle(), kInputLabelId, label_);
  }
  const char* Text() const { return fields_.text; }

 private:
  FileNameFields fields_ = {};
  const char* caption_;
  const char* label_;
};

// The text of an input dialog's combo box, over its own working buffer: the
// box is bound to it with `bound` bytes, so it shows the text when the
// dialog opens, takes at most bound - 1 bytes and gives them back on OK only.
class ComboTextDialog : public W_Dlg {
 public:
  ComboTextDialog(const char* templateName, W_Win* owner, int workSize, int bound)
      : W_Dlg(templateName, owner), work_(static_cast<size_t>(workSize), '\0'), bound_(bound) {}
  void SetupControls() override {
    box_ = new InputComboBox(this, kInputComboId);
    AdoptControl(box_);
    box_->SetData(work_.data(), bound_);
  }
  // Copies the box's text into the working buffer (at most bound - 1 bytes).
  void ReadCombo() {
    if (box_) box_->ReadControl();
  }
  char* Work() { return work_.data(); }
  int WorkSize() const { return static_cast<int>(work_.size()); }

 private:
  std::vector<char> work_;
  int bound_;
  InputComboBox* box_ = nullptr;
};

// The display wildcard over a 262-byte working copy, the box taking 257 bytes.
class DialogGetWildCardBox : public ComboTextDialog {
 public:
  DialogGetWildCardBox(W_Win* owner, const char* text)
      : ComboTextDialog("DialogGetWildCard", owner, kWildcardTextSize, kWildcardBoundSize) {
    Cp932CopyCut(Work(), text ? text : "", kWildcardTextSize);
  }
  void SetupControls() override {
    ComboTextDialog::SetupControls();
    // Exactly one item: the last wildcard, even when it is empty.
    SendDlgItemMessage(Handle(), kInputComboId, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(Handle(), kInputComboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LastWildcard()));
  }
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    if (id != static_cast<UINT>(kInputExtraButtonId)) return ComboTextDialog::OnCommand(id, notifyCode, resultOut);
    std::strcpy(Work(), "*.*");
    result = kInputExtraButtonId;
    Destroy();
    return 1;
  }
};

// The command line over a working copy of size + 8 bytes, the box taking
// min(size, 608) - 1 bytes.
class DialogGetExecCmdBox : public ComboTextDialog {
 public:
  DialogGetExecCmdBox(W_Win* owner, const char* directory, const char* command, int size)
      : ComboTextDialog("DialogGetExecCmd", owner, size + 8, std::min(size, kExecCommandMax)),
        directory_(directory) {
    Cp932CopyCut(Work(), command ? command : "", static_cast<size_t>(std::min(size, kExecCommandMax)));
  }
  void SetupControls() override {
    ComboTextDialog::SetupControls();
    if (!execHistory) return;
    // Most recent first, nothing selected.
    W_StringListSource source(execHistory->entries());
    FillComboBox(GetDlgItem(Handle(), kInputComboId), source, -1, TRUE);
  }
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    if (id != static_cast<UINT>(kInputExtraButtonId)) return ComboTextDialog::OnCommand(id, notifyCode, resultOut);
    // The browser replaces the typed text only when a file is picked; the
    // dialog stays open either way.
    ReadCombo();
    if (fileBrowser) fileBrowser(this, directory_, Work(), WorkSize());
    SetDlgItemText(Handle(), kInputComboId, Work());
    return 1;
  }

 private:
  const char* directory_;
};

}  // namespace

InputComboBox::InputComboBox(W_Win* parent, UINT id) : W_ComboText(parent, id) {}

BOOL InputComboBox::OnOtherMessage(MessageRecord& record) {
  switch (record.message) {
    case WM_GETDLGCODE: {
      // Every key is the box's, but for Enter, Escape and Tab while its
      // list is shut: its edit forwards this answer, and the dialog would
      // otherwise lose OK, Cancel and moving on by keyboard.
      const MSG* msg = reinterpret_cast<const MSG*>(record.lParam);
      bool dialogKey = msg && msg->message == WM_KEYDOWN &&
                       (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_TAB);
      bool dropped = SendMessage(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
      record.result = dialogKey && !dropped ? (DLGC_WANTARROWS | DLGC_WANTCHARS) : DLGC_WANTALLKEYS;
      return 1;
    }
    case CB_GETEXTENDEDUI:
      if (!SendMessage(Handle(), CB_GETDROPPEDSTATE, 0, 0) && GetKeyState(VK_MENU) >= 0) OpenList();
      record.result = 0;
      return 1;
    default: return W_ComboText::OnOtherMessage(record);
  }
}

void InputComboBox::OpenList() {
  HWND dialog = DialogWindow();
  POINT cursor;
  RECT dialogRect, box;
  GetCursorPos(&cursor);
  if (dialog && GetWindowRect(dialog, &dialogRect) && GetWindowRect(Handle(), &box)) {
    bool inside = cursor.x >= dialogRect.left && cursor.x < dialogRect.right && cursor.y >= dialogRect.top &&
                  cursor.y < dialogRect.bottom;
    if (inside) SetCursorPos(box.right - 1, box.top);
  }
  SendMessage(Handle(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessage(Handle(), CB_SHOWDROPDOWN, TRUE, 0);
  SendMessage(Handle(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

char* LastWildcard() { return lastWildcard; }

void BindLastWildcard(char* buffer) { lastWildcard = buffer ? buffer : ownLastWildcard; }

void SetExecHistory(HistoryList* history) { execHistory = history; }

void SetFileBrowser(FileBrowser browser) { fileBrowser = browser; }

bool DialogGetFileName(W_Win* owner, char* text, const char* caption, const char* label) {
  if (!text) return false;
  bool ok;
  {
    DialogGetFileNameBox dialog(owner, text, caption, label);
    ok = dialog.Create() && dialog.result == IDOK;
    if (ok) Cp932CopyCut(text, dialog.Text(), kFileNameSize);
  }
  RepaintMainWindow();
  return ok;
}

bool DialogGetWildCard(W_Win* owner, char* text) {
  if (!text) return false;
  bool ok = false;
  {
    DialogGetWildCardBox dialog(owner, text);
    if (dialog.Create()) {
      if (dialog.result == IDOK) {
        Cp932CopyCut(LastWildcard(), dialog.Work(), kLastWildcardSize);
        ok = true;
      } else if (dialog.result == kInputExtraButtonId) {
        ok = true;
      }
      if (ok) Cp932CopyCut(text, dialog.Work(), kWildcardTextSize);
    }
  }
  RepaintMainWindow();
  return ok;
}

bool DialogGetExecCmd(W_Win* owner, const char* directory, char* command, int size) {
  if (!command || size <= 0) return false;
  bool ok = false;
  bool empty = false;
  {
    DialogGetExecCmdBox dialog(owner, directory, command, size);
    if (dialog.Create() && dialog.result == IDOK) {
      Cp932CopyCut(command, dialog.Work(), static_cast<size_t>(size));
      empty = command[0] == '\0';
      ok = !empty;
    }
  }
  if (empty) {
    // 実行のコマンド文字列が不適切です。
    MessageBox(nullptr,
               "\x8e\xc0\x8d\x73\x82\xcc\x83\x52\x83\x7d\x83\x93\x83\x68\x95\xb6\x8e\x9a\x97\xf1\x82\xaa"
               "\x95\x73\x93\x4b\x90\xd8\x82\xc5\x82\xb7\x81\x42",
               "Message!", MB_OK | MB_ICONEXCLAMATION);
  } else if (ok) {
    if (execHistory) execHistory->Add(command);
    if (HWND main = MainWindowHandle()) SendMessage(main, WM_COMMAND, CMD_SAVE_EXEC_HISTORY, 0);
  }
  RepaintMainWindow();
  return ok;
}
