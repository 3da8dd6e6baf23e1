#include "commands/key_dialogs.h"

#include "commands/command_table.h"
#include "commands/key_dialog_texts.h"
#include "commands/key_map_file.h"
#include "commands/key_names.h"
#include "config/dialog_services.h"
#include "framework/w_dlg.h"
#include "win16/text.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>
#include <memory>

using namespace key_dialog;

namespace {

constexpr int kListGroups[KEYGROUP_COUNT] = {KEYGROUP_LETTERS, KEYGROUP_DIGITS,   KEYGROUP_NUMPAD, KEYGROUP_CURSOR,
                                             KEYGROUP_SPECIAL, KEYGROUP_FUNCTION, KEYGROUP_OTHER};

// The button of the key help dialog that asks for the help document.
constexpr int kHelpButton = 48385;

std::string KeyLine(const char* name) {
  char line[32];
  std::snprintf(line, sizeof line, "  %-9.9s", name ? name : "");
  return line;
}

int Selection(HWND dialog, int id, bool combo) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

class KeyCustomizationDialog : public W_Dlg {
 public:
  KeyCustomizationDialog(W_Win* owner, const KeyMap& map, const char* path, const char* homeDir)
      : W_Dlg("DialogSetKey", owner), map_(map), homeDir_(homeDir ? homeDir : ""), table_(CommandTable::Build()) {
    Cp932CopyCut(path_, path ? path : "", sizeof path_);
  }

  const KeyMap& Map() const { return map_; }
  const char* Path() const { return path_; }

  void SetupControls() override {
    HWND d = Handle();
    SetDlgItemText(d, kPathLabel, path_);
    for (int group : kListGroups)
      SendDlgItemMessage(d, kGroupCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(KeyGroupName(group)));
    SendDlgItemMessage(d, kGroupCombo, CB_SETCURSEL, 0, 0);
    FillKeys();
    for (const CommandCategory& category : table_->categories())
      SendDlgItemMessage(d, kCategoryCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name));
    SendDlgItemMessage(d, kCategoryCombo, CB_SETCURSEL, 0, 0);
    FillCommands(0);
  }

  BOOL OnCommand(UINT id, UINT code, LRESULT* resultOut) override {
    HWND d = Handle();
    switch (static_cast<int>(id)) {
      case kGroupCombo:
        if (code == CBN_SELCHANGE) {
          FillKeys();
          ShowAssignment();
        }
        return 1;
      case kCategoryCombo:
        if (code == CBN_SELCHANGE) FillCommands(Selection(d, kCategoryCombo, true));
        return 1;
      case kKeyList:
        if (code == LBN_SELCHANGE) ShowAssignment();
        return 1;
      case kControl:
      case kShift:
        ShowAssignment();
        return 1;
      case kCommandList:
        if (code == LBN_SELCHANGE) Assign();
        return 1;
      case kLoad:
        Load();
        return 1;
      case kSaveAs:
        SaveAs();
        return 1;
      case IDOK:
        if (IsDefaultKeyMapPath(path_)) {
          char text[512];
          std::snprintf(text, sizeof text, key_dialog_text::kSaveAsQuestion, "KOVRA16.KEY");
          if (MessageBox(d, text, key_dialog_text::kCustomizeCaption, MB_ICONINFORMATION | MB_YESNO) == IDYES) {
            SaveAs();
            return 1;
          }
        }
        result = IDOK;
        Destroy();
        return 1;
      default: return W_Dlg::OnCommand(id, code, resultOut);
    }
  }

  bool Run() { return Create() && result == IDOK; }

 private:
  int Group() const { return KeyGroupAtListIndex(Selection(Handle(), kGroupCombo, true)); }

  // The key list of the chosen group; the numeric pad has no Shift slots.
  void FillKeys() {
    HWND d = Handle();
    int group = Group();
    SendDlgItemMessage(d, kKeyList, LB_RESETCONTENT, 0, 0);
    for (int k = 0; k < KeyGroupSize(group); ++k) {
      std::string line = KeyLine(KeyName(group, k));
      SendDlgItemMessage(d, kKeyList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    bool numpad = group == KEYGROUP_NUMPAD;
    if (numpad) CheckDlgButton(d, kShift, BST_UNCHECKED);
    EnableWindow(GetDlgItem(d, kShift), !numpad);
  }

  void FillCommands(int category) {
    HWND d = Handle();
    SendDlgItemMessage(d, kCommandList, LB_RESETCONTENT, 0, 0);
    const CommandCategory* c = table_->CategoryAt(category + 1);
    if (!c) return;
    for (const CommandEntry& entry : c->entries)
      SendDlgItemMessage(d, kCommandList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name));
  }

  int Modifier() const {
    HWND d = Handle();
    return KeyModifier(IsDlgButtonChecked(d, kShift) == BST_CHECKED, IsDlgButtonChecked(d, kControl) == BST_CHECKED);
  }

  // Selects the command of the chosen key's slot, or "（なし）".
  void ShowAssignment() {
    HWND d = Handle();
    int key = Selection(d, kKeyList, false);
    DWORD code = key >= 0 ? GetKeySlot(map_, Group(), Modifier(), key) : 0;
    CommandPosition at = table_->Find(code);
    int category = at.found ? at.category - 1 : 0;
    int entry = at.found ? at.entry - 1 : 0;
    SendDlgItemMessage(d, kCategoryCombo, CB_SETCURSEL, static_cast<WPARAM>(category), 0);
    FillCommands(category);
    SendDlgItemMessage(d, kCommandList, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  }

  // Stores the chosen command in the chosen key's slot at once.
  void Assign() {
    HWND d = Handle();
    int category = Selection(d, kCategoryCombo, true), entry = Selection(d, kCommandList, false);
    int group = Group(), key = Selection(d, kKeyList, false);
    if (category < 0 || entry < 0 || group < 0 || key < 0) return;
    const CommandEntry* chosen = table_->EntryAt(category + 1, entry + 1);
    if (chosen) SetKeySlot(&map_, group, Modifier(), key, chosen->code);
  }

  void Load() {
    char chosen[304] = {};
    if (!Services().browse || !Services().browse(this, homeDir_.c_str(), "*.key", chosen, false, nullptr)) return;
    if (!LoadKeyMap(&map_, chosen, true)) return;
    Cp932CopyCut(path_, chosen, sizeof path_);
    SetDlgItemText(Handle(), kPathLabel, path_);
    ShowAssignment();
  }

  void SaveAs() {
    char name[262] = {};
    if (!Services().askName ||
        !Services().askName(this, name, key_dialog_text::kSaveCaption, key_dialog_text::kSavePrompt) || !name[0])
      return;
    std::string path = KeyMapSavePath(name, homeDir_.c_str());
    if (path.empty() || path.size() >= sizeof path_) {
      MessageBox(Handle(), key_dialog_text::kBadKeyMapName, nullptr, MB_ICONEXCLAMATION | MB_OK);
      return;
    }
    if (!SaveKeyMap(map_, path.c_str())) return;
    Cp932CopyCut(path_, path.c_str(), sizeof path_);
    SetDlgItemText(Handle(), kPathLabel, path_);
  }

  KeyMap map_;
  char path_[kKeyPathSize] = {};
  std::string homeDir_;
  std::unique_ptr<CommandTable> table_;
};

class KeyHelpDialog : public W_Dlg {
 public:
  KeyHelpDialog(W_Win* owner, const KeyMap& map) : W_Dlg("DialogKeyHelp", owner), map_(map) {}

  void SetupControls() override {
    Fill();
    focusControl_ = kHelpText;
  }

  // The edit takes the focus with the caret at the start of the text.
  void WriteControls() override {
    W_Dlg::WriteControls();
    SendDlgItemMessage(Handle(), kHelpText, EM_SETSEL, 0, 0);
  }

  BOOL OnCommand(UINT id, UINT code, LRESULT* resultOut) override {
    switch (static_cast<int>(id)) {
      case kHelpCtrl:
      case kHelpShift:
        Fill();
        return 1;
      case kHelpButton:
        result = CMD_HELP;
        Destroy();
        return 1;
      case IDCANCEL:
        result = IDOK;
        Destroy();
        return 1;
      default: return W_Dlg::OnCommand(id, code, resultOut);
    }
  }

 private:
  void Fill() {
    HWND d = Handle();
    int modifier = KeyModifier(IsDlgButtonChecked(d, kHelpShift) == BST_CHECKED,
                               IsDlgButtonChecked(d, kHelpCtrl) == BST_CHECKED);
    SetDlgItemText(d, kHelpText, KeyHelpText(map_, modifier).c_str());
  }

  const KeyMap& map_;
};

}  // namespace

int KeyGroupAtListIndex(int index) { return index >= 0 && index < KEYGROUP_COUNT ? kListGroups[index] : -1; }

std::string KeyHelpText(const KeyMap& map, int modifier) {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  std::string text;
  for (int group : kListGroups) {
    for (int k = 0; k < KeyGroupSize(group); ++k) {
      DWORD code = GetKeySlot(map, group, modifier, k);
      if (!IsBoundSlot(code)) continue;
      CommandPosition at = table->Find(LOWORD(code));
      if (!at.found) continue;
      text += KeyLine(KeyName(group, k)) + "  " + table->NameAt(at.category, at.entry) + "\r\n";
    }
  }
  return text;
}

std::string KeyMapSavePath(const char* answer, const char* homeDir) {
  std::string name = answer ? answer : "";
  if (name.find_first_of("*?\"<>|") != std::string::npos || name.empty()) return std::string();
  bool full = name.size() > 3 && name[1] == ':' && name[2] == '\\';
  std::string path = name;
  if (!full) {
    path = homeDir ? homeDir : "";
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += name;
  }
  if (name.size() < 4 || lstrcmpi(name.c_str() + name.size() - 4, ".key") != 0) path += ".key";
  return path;
}

bool IsDefaultKeyMapPath(const char* path) {
  size_t n = path ? std::strlen(path) : 0;
  return n >= 11 && lstrcmpi(path + n - 11, "KOVRA16.KEY") == 0;
}

bool RunKeyCustomization(W_Win* owner, KeyMap& map, char* path, const char* homeDir) {
  KeyCustomizationDialog dialog(owner, map, path, homeDir);
  if (!dialog.Run()) return false;
  map = dialog.Map();
  Cp932CopyCut(path, dialog.Path(), kKeyPathSize);
  return true;
}

int RunKeyHelp(W_Win* owner, const KeyMap& map) {
  KeyHelpDialog dialog(owner, map);
  if (!dialog.Create()) return IDOK;
  return dialog.result == CMD_HELP ? CMD_HELP : IDOK;
}
