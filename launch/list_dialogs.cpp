#include "launch/list_dialogs.h"

#include "config/dialog_services.h"
#include "framework/w_dlg.h"
#include "launch/list_dialog_texts.h"
#include "launch/list_fields.h"
#include "win16/text.h"
#include "win16/win16.h"

#include <cstring>
#include <functional>
#include <string>
#include <utility>

using namespace list_dialog;

namespace {

// The longest list line kept (the list box clips what it cannot show).
constexpr size_t kLineLimit = 255;

std::string CutLine(std::string line) {
  if (line.size() > kLineLimit) line.resize(Cp932CutLength(line.c_str(), line.size(), kLineLimit));
  return line;
}

std::string KeyedLine(char key, const char* text) {
  std::string line = "    ";
  if (key != '*' && key) line[0] = key;
  return CutLine(line + text);
}

std::string ItemText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  int length = control ? GetWindowTextLength(control) : 0;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  if (control) GetWindowText(control, &text[0], length + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

void SetLimitedText(HWND dialog, int id, const char* text, int size) {
  SendDlgItemMessage(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(size - 1), 0);
  SetDlgItemText(dialog, id, text);
}

void Enable(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, on);
}

void Warn(HWND owner, const char* text) { MessageBox(owner, text, nullptr, MB_ICONEXCLAMATION | MB_OK); }

bool HasBar(const std::string& text) { return Cp932FindByte(text.c_str(), '|') != nullptr; }

// The file name of `path` without its folder and extension.
std::string BareTitle(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; p += IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] ? 2 : 1) {
    if (*p == '\\' || *p == ':') name = p + 1;
  }
  std::string title = name;
  size_t dot = title.rfind('.');
  if (dot != std::string::npos && dot > 0) title.resize(dot);
  return title;
}

// The folder part of `path`, up to its last backslash ("X:\" for a root).
std::string FolderOf(const char* path) {
  const char* last = nullptr;
  for (const char* p = path; *p; p += IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] ? 2 : 1) {
    if (*p == '\\') last = p;
  }
  if (!last) return std::string();
  std::string folder(path, static_cast<size_t>(last - path));
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

// The list dialog every list shares: the list box of the working copy and
// the buttons that move, cut, copy, paste and delete its entries.
template <class T>
class ListDialog : public W_Dlg {
 public:
  ListDialog(const char* templateName, W_Win* owner, ListEditor<T>& editor)
      : W_Dlg(templateName, owner), editor_(editor) {}

  std::function<std::string(const ListEditor<T>&, int)> line;
  std::function<bool(W_Dlg*, T&)> editEntry;  // the entry dialog; true on OK
  std::function<T()> newEntry;                 // a new entry before its dialog
  bool newWithoutDialog = false;               // "新規追加" appends newEntry() at once

  void SetupControls() override { Refill(); }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    switch (static_cast<int>(id)) {
      case kList:
        if (notifyCode == LBN_SELCHANGE) {
          editor_.selected = static_cast<int>(SendDlgItemMessage(Handle(), kList, LB_GETCURSEL, 0, 0));
          Selected();
          Buttons();
        } else if (notifyCode == LBN_DBLCLK && editEntry && GetDlgItem(Handle(), kEdit)) {
          EditSelected();
        }
        return 1;
      case kNew: {
        T entry = newEntry ? newEntry() : T{};
        if (newWithoutDialog || (editEntry && editEntry(this, entry))) {
          editor_.Append(entry);
          Refill();
        }
        return 1;
      }
      case kEdit:
        EditSelected();
        return 1;
      case kUp: Act(editor_.MoveUp()); return 1;
      case kDown: Act(editor_.MoveDown()); return 1;
      case kCut: Act(editor_.Cut()); return 1;
      case kCopy: editor_.Copy(); Buttons(); return 1;
      case kPaste: Act(editor_.Paste()); return 1;
      case kDelete: Act(editor_.Remove()); return 1;
      default: break;
    }
    if (OwnCommand(id, notifyCode)) return 1;
    return W_Dlg::OnCommand(id, notifyCode, resultOut);
  }

 protected:
  // A command of the dialog's own; true when handled.
  virtual bool OwnCommand(UINT, UINT) { return false; }
  // The selection changed (the fields of the entry dialog follow it).
  virtual void Selected() {}

  void EditSelected() {
    if (!editor_.HasSelection() || !editEntry) return;
    T entry = editor_.items[static_cast<size_t>(editor_.selected)];
    if (!editEntry(this, entry)) return;
    editor_.items[static_cast<size_t>(editor_.selected)] = entry;
    Refill();
  }

  void Act(bool changed) {
    if (changed) Refill();
  }

  // The list box again from the copy, the selection and the buttons.
  void Refill() {
    HWND d = Handle();
    SendDlgItemMessage(d, kList, WM_SETREDRAW, FALSE, 0);
    SendDlgItemMessage(d, kList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < editor_.Count(); ++i) {
      std::string text = line ? line(editor_, i) : std::string();
      SendDlgItemMessage(d, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendDlgItemMessage(d, kList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(GetDlgItem(d, kList), nullptr, TRUE);
    SendDlgItemMessage(d, kList, LB_SETCURSEL, static_cast<WPARAM>(editor_.selected), 0);
    Selected();
    Buttons();
  }

  // Each button is enabled only when it can act.
  void Buttons() {
    HWND d = Handle();
    Enable(d, kEdit, editor_.CanEdit());
    Enable(d, kCut, editor_.CanEdit());
    Enable(d, kCopy, editor_.CanEdit());
    Enable(d, kDelete, editor_.CanEdit());
    Enable(d, kUp, editor_.CanMove());
    Enable(d, kDown, editor_.CanMove());
    Enable(d, kPaste, editor_.CanPaste());
  }

  ListEditor<T>& editor_;
};

// The jump list: the common buttons and "ｶﾚﾝﾄ追加(&A)".
class JumpListDialog : public ListDialog<JumpEntry> {
 public:
  JumpListDialog(W_Win* owner, ListEditor<JumpEntry>& editor, const char* current)
      : ListDialog("DialogSetJumpList", owner, editor), current_(current ? current : "") {}

 protected:
  bool OwnCommand(UINT id, UINT) override {
    if (static_cast<int>(id) != kAddCurrent) return false;
    editor_.Append(MakeJumpEntry(current_, '*'));
    Refill();
    return true;
  }

 private:
  const char* current_;
};

// One association group: its extension, its entries and the fields of the
// selected entry, each change stored at once.
class ExtDataDialog : public ListDialog<ExtEntry> {
 public:
  ExtDataDialog(W_Win* owner, ListEditor<ExtEntry>& editor, std::string& extension)
      : ListDialog("DialogSetExtDataList", owner, editor), extension_(extension) {}

  void SetupControls() override {
    SetLimitedText(Handle(), kExtension, extension_.c_str(), 31);
    ListDialog::SetupControls();
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    if (id == IDOK) extension_ = ItemText(Handle(), kExtension);
    return ListDialog::OnCommand(id, notifyCode, resultOut);
  }

 protected:
  bool OwnCommand(UINT id, UINT code) override {
    switch (static_cast<int>(id)) {
      case kMarkViewer: Act(editor_.MarkSelected(true)); return true;
      case kMarkEditor: Act(editor_.MarkSelected(false)); return true;
      case kUnmark: Act(editor_.UnmarkSelected()); return true;
      case kExtBrowse: {
        char path[304] = {};
        if (!editor_.HasSelection() || !Services().browse || !Services().browse(this, nullptr, "*.*", path, false, nullptr))
          return true;
        ExtEntry& entry = Selection();
        CopyField(entry.program, sizeof entry.program, path);
        CopyField(entry.title, sizeof entry.title, BareTitle(path).c_str());
        Refill();
        return true;
      }
      case kFullPath:
      case kBareName:
        if (editor_.HasSelection()) {
          ExtEntry& entry = Selection();
          entry.flags = (entry.flags & ~3u) | (static_cast<int>(id) == kFullPath ? 1u : 2u);
        }
        return true;
      case kTitle:
      case kProgram:
      case kOptions:
      case kDirectory:
        if (code == EN_CHANGE && !filling_ && GetFocus() == GetDlgItem(Handle(), static_cast<int>(id))) FieldChanged(static_cast<int>(id));
        return true;
      default: return false;
    }
  }

  void Selected() override {
    bool on = editor_.HasSelection();
    const ExtEntry blank{};
    const ExtEntry& entry = on ? Selection() : blank;
    filling_ = true;
    SetLimitedText(Handle(), kTitle, entry.title, sizeof entry.title);
    SetLimitedText(Handle(), kProgram, entry.program, sizeof entry.program);
    SetLimitedText(Handle(), kOptions, entry.options, sizeof entry.options);
    SetLimitedText(Handle(), kDirectory, entry.directory, sizeof entry.directory);
    CheckRadioButton(Handle(), kFullPath, kBareName, (entry.flags & EXT_PASS_BARE_NAME) ? kBareName : kFullPath);
    filling_ = false;
    for (int id : {kTitle, kProgram, kOptions, kDirectory, kFullPath, kBareName, kExtBrowse, kMarkViewer, kMarkEditor, kUnmark})
      Enable(Handle(), id, on);
  }

 private:
  ExtEntry& Selection() { return editor_.items[static_cast<size_t>(editor_.selected)]; }

  // Stores the field into the selected entry, or refuses a "|" and shows
  // the entry's value again.
  void FieldChanged(int id) {
    if (!editor_.HasSelection()) return;
    ExtEntry& entry = Selection();
    char* field = id == kTitle ? entry.title : id == kProgram ? entry.program : id == kOptions ? entry.options : entry.directory;
    size_t size = id == kTitle ? sizeof entry.title : id == kOptions ? sizeof entry.options : sizeof entry.program;
    std::string text = ItemText(Handle(), id);
    if (id != kOptions && HasBar(text)) {
      HWND edit = GetDlgItem(Handle(), id);
      filling_ = true;
      SetWindowText(edit, field);
      SendMessage(edit, EM_SETSEL, 0, static_cast<LPARAM>(0x7FFF7FFF));
      filling_ = false;
      Warn(Handle(), id == kTitle ? list_dialog_text::kTitleHasBar
                     : id == kProgram ? list_dialog_text::kProgramHasBar
                                      : list_dialog_text::kDirectoryHasBar);
      return;
    }
    CopyField(field, size, text.c_str());
    if (id == kTitle) {
      int at = editor_.selected;
      std::string shown = line ? line(editor_, at) : std::string();
      HWND list = GetDlgItem(Handle(), kList);
      SendMessage(list, WM_SETREDRAW, FALSE, 0);
      SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
      SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(shown.c_str()));
      SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
      SendMessage(list, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(list, nullptr, TRUE);
    }
  }

  std::string& extension_;
  bool filling_ = false;
};

// One launcher entry.
class ProgramDataDialog : public W_Dlg {
 public:
  ProgramDataDialog(W_Win* owner, LauncherEntry& entry, bool showShortcut)
      : W_Dlg("DialogSetProgramData", owner), entry_(entry), showShortcut_(showShortcut) {}

  void SetupControls() override {
    HWND d = Handle();
    SetLimitedText(d, kTitle, entry_.title, sizeof entry_.title);
    SetLimitedText(d, kProgram, entry_.program, sizeof entry_.program);
    SetLimitedText(d, kOptions, entry_.options, sizeof entry_.options);
    SetLimitedText(d, kDirectory, entry_.directory, sizeof entry_.directory);
    char key[2] = {entry_.key == '*' ? '\0' : entry_.key, '\0'};
    SetLimitedText(d, kShortcut, key, 2);
    if (!showShortcut_) {
      ShowWindow(GetDlgItem(d, kShortcut), SW_HIDE);
      ShowWindow(GetDlgItem(d, kShortcutLabel), SW_HIDE);
    }
    CheckDlgButton(d, kEditCommandLine, (entry_.flags & 0x0001) ? BST_CHECKED : BST_UNCHECKED);
    int pass = (entry_.flags & 0x0010) ? 1 : (entry_.flags & 0x0020) ? 2 : 0;
    int marked = (entry_.flags & 0x0100) ? 1 : (entry_.flags & 0x0200) ? 2 : 0;
    CheckRadioButton(d, kPassGroup + 1, kPassGroup + 3, kPassGroup + 1 + pass);
    CheckRadioButton(d, kMarkedGroup + 1, kMarkedGroup + 3, kMarkedGroup + 1 + marked);
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    HWND d = Handle();
    if (static_cast<int>(id) == kBrowse) {
      char path[304] = {};
      if (!Services().browse || !Services().browse(this, nullptr, "*.*", path, false, nullptr)) return 1;
      SetDlgItemText(d, kProgram, path);
      if (ItemText(d, kDirectory).empty()) SetDlgItemText(d, kDirectory, FolderOf(path).c_str());
      if (ItemText(d, kTitle).empty()) SetDlgItemText(d, kTitle, BareTitle(path).c_str());
      return 1;
    }
    if (id != IDOK) return W_Dlg::OnCommand(id, notifyCode, resultOut);
    std::string title = ItemText(d, kTitle), program = ItemText(d, kProgram);
    std::string directory = ItemText(d, kDirectory);
    if (title.empty() || program.empty()) {
      Warn(d, list_dialog_text::kNeedTitleAndProgram);
      return 1;
    }
    // The file line is split at its first two bars: neither field may hold one.
    if (HasBar(program) || HasBar(directory)) {
      Warn(d, HasBar(program) ? list_dialog_text::kProgramHasBar : list_dialog_text::kDirectoryHasBar);
      SetFocus(GetDlgItem(d, HasBar(program) ? kProgram : kDirectory));
      return 1;
    }
    CopyField(entry_.title, sizeof entry_.title, title.c_str());
    CopyField(entry_.program, sizeof entry_.program, program.c_str());
    CopyField(entry_.options, sizeof entry_.options, ItemText(d, kOptions).c_str());
    CopyField(entry_.directory, sizeof entry_.directory, directory.c_str());
    if (showShortcut_) entry_.key = ShortcutKey(ItemText(d, kShortcut).c_str());
    uint16_t flags = IsDlgButtonChecked(d, kEditCommandLine) == BST_CHECKED ? 0x0001 : 0;
    if (IsDlgButtonChecked(d, kPassGroup + 2) == BST_CHECKED) flags |= 0x0010;
    if (IsDlgButtonChecked(d, kPassGroup + 3) == BST_CHECKED) flags |= 0x0020;
    if (IsDlgButtonChecked(d, kMarkedGroup + 2) == BST_CHECKED) flags |= 0x0100;
    if (IsDlgButtonChecked(d, kMarkedGroup + 3) == BST_CHECKED) flags |= 0x0200;
    entry_.flags = flags;
    result = IDOK;
    Destroy();
    return 1;
  }

  bool Run() { return Create() && result == IDOK; }

 private:
  LauncherEntry& entry_;
  bool showShortcut_;
};

// One jump entry: its directory, typed or chosen, and its shortcut.
class JumpDataDialog : public W_Dlg {
 public:
  JumpDataDialog(W_Win* owner, JumpEntry& entry) : W_Dlg("DialogSetJumpData", owner), entry_(entry) {}

  void SetupControls() override {
    HWND d = Handle();
    SetDlgItemText(d, kJumpText, list_dialog_text::kJumpDataLine);
    SendDlgItemMessage(d, kJumpCombo, CB_LIMITTEXT, 261, 0);
    if (const HistoryList* history = Services().pathHistory) {
      for (const std::string& line : history->entries())
        SendDlgItemMessage(d, kJumpCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SetDlgItemText(d, kJumpCombo, entry_.path);
    char key[2] = {entry_.key == '*' ? '\0' : entry_.key, '\0'};
    SetLimitedText(d, kJumpKey, key, 2);
    if (Services().instanceDirectories) {
      for (const std::string& line : Services().instanceDirectories())
        SendDlgItemMessage(d, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    Enable(d, kJumpTree, Services().pickFromTree != nullptr);
    Enable(d, kJumpJump, Services().pickFromJumpList != nullptr);
    Enable(d, kBrowse, Services().browse != nullptr);
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    HWND d = Handle();
    char path[304] = {};
    switch (static_cast<int>(id)) {
      case kList:
        if (notifyCode == LBN_SELCHANGE || notifyCode == LBN_DBLCLK) {
          int at = static_cast<int>(SendDlgItemMessage(d, kList, LB_GETCURSEL, 0, 0));
          if (at >= 0 && SendDlgItemMessage(d, kList, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) < 304) {
            SendDlgItemMessage(d, kList, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(path));
            SetDlgItemText(d, kJumpCombo, path);
          }
        }
        return 1;
      case kBrowse: {
        std::string start = ItemText(d, kJumpCombo);
        if (Services().browse && Services().browse(this, start.empty() ? nullptr : start.c_str(), nullptr, path, true, nullptr))
          SetDlgItemText(d, kJumpCombo, path);
        return 1;
      }
      case kJumpTree:
        if (Services().pickFromTree && Services().pickFromTree(this, path)) SetDlgItemText(d, kJumpCombo, path);
        return 1;
      case kJumpJump: {
        // The popup opens just below the path box.
        RECT box{};
        GetWindowRect(GetDlgItem(d, kJumpCombo), &box);
        if (Services().pickFromJumpList && Services().pickFromJumpList(this, POINT{box.left, box.bottom}, path))
          SetDlgItemText(d, kJumpCombo, path);
        return 1;
      }
      case IDOK: {
        std::string text = ItemText(d, kJumpCombo);
        if (text.size() > 261) text.resize(Cp932CutLength(text.c_str(), text.size(), 261));
        CopyField(entry_.path, sizeof entry_.path, text.c_str());
        entry_.key = ShortcutKey(ItemText(d, kJumpKey).c_str());
        result = IDOK;
        Destroy();
        return 1;
      }
      default: return W_Dlg::OnCommand(id, notifyCode, resultOut);
    }
  }

  bool Run() { return Create() && result == IDOK; }

 private:
  JumpEntry& entry_;
};

// The number launcher's nine slots, each set with the entry dialog.
class NumLauncherDialog : public W_Dlg {
 public:
  NumLauncherDialog(W_Win* owner, std::vector<LauncherEntry>& entries)
      : W_Dlg("DialogSetNumLauncher", owner), entries_(entries) {}

  void SetupControls() override { Labels(); }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    int slot = static_cast<int>(id) - 5181;
    if (slot < 0 || slot > 8) return W_Dlg::OnCommand(id, notifyCode, resultOut);
    if (static_cast<size_t>(slot) < entries_.size() &&
        RunProgramDataDialog(this, entries_[static_cast<size_t>(slot)], false))
      Labels();
    return 1;
  }

  bool Run() { return Create() && result == IDOK; }

 private:
  void Labels() {
    for (int i = 0; i < 9; ++i) {
      const char* title = static_cast<size_t>(i) < entries_.size() ? entries_[static_cast<size_t>(i)].title : "";
      SetDlgItemText(Handle(), 5201 + i, title);
    }
  }

  std::vector<LauncherEntry>& entries_;
};

template <class T, class L>
ListEditor<T> EditorOf(const L& list) {
  ListEditor<T> editor;
  for (size_t i = 1; i <= list.Count(); ++i) editor.items.push_back(list.At(i));
  editor.selected = editor.items.empty() ? -1 : 0;
  return editor;
}

template <class T, class L>
void PutBack(L& list, const ListEditor<T>& editor) {
  list.Clear();
  for (const T& item : editor.items) list.Append(item);
}

}  // namespace

char ShortcutKey(const char* text) {
  char c = text ? text[0] : '\0';
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  return '*';
}

std::string LauncherLine(const LauncherEntry& entry) { return KeyedLine(entry.key, entry.title); }

std::string JumpLine(const JumpEntry& entry) { return KeyedLine(entry.key, entry.path); }

std::string ExtEntryLine(const ExtEntry& entry, bool viewer, bool editor) {
  std::string line = viewer ? "[V]  " : editor ? "[E]  " : "     ";
  return CutLine(line + entry.title);
}

ListEditor<ExtEntry> GroupEditor(const ExtGroup& group) {
  ListEditor<ExtEntry> editor;
  for (size_t i = 1; i <= group.Count(); ++i) editor.items.push_back(group.At(i));
  editor.view = static_cast<int>(group.ViewPosition()) - 1;
  editor.edit = static_cast<int>(group.EditPosition()) - 1;
  editor.selected = editor.items.empty() ? -1 : 0;
  return editor;
}

ExtGroup GroupFromEditor(const char* extension, const ListEditor<ExtEntry>& editor) {
  ExtGroup group;
  group.SetExtension(extension);
  for (int i = 0; i < editor.Count(); ++i) {
    ExtGroup::Role role = i == editor.view ? ExtGroup::VIEW : i == editor.edit ? ExtGroup::EDIT : ExtGroup::PLAIN;
    group.Add(editor.items[static_cast<size_t>(i)], role);
  }
  return group;
}

bool RunProgramDataDialog(W_Win* owner, LauncherEntry& entry, bool showShortcut) {
  ProgramDataDialog dialog(owner, entry, showShortcut);
  return dialog.Run();
}

bool RunJumpDataDialog(W_Win* owner, JumpEntry& entry) {
  JumpDataDialog dialog(owner, entry);
  return dialog.Run();
}

bool RunExtDataDialog(W_Win* owner, ExtGroup& group) {
  ListEditor<ExtEntry> editor = GroupEditor(group);
  std::string extension = group.Extension();
  ExtDataDialog dialog(owner, editor, extension);
  dialog.line = [](const ListEditor<ExtEntry>& e, int i) {
    return ExtEntryLine(e.items[static_cast<size_t>(i)], i == e.view, i == e.edit);
  };
  dialog.newWithoutDialog = true;
  dialog.newEntry = [] { return MakeExtEntry(list_dialog_text::kNewApplication, "*.exe", "", "", 0); };
  if (!dialog.Create() || dialog.result != IDOK) return false;
  group = GroupFromEditor(extension.c_str(), editor);
  return true;
}

bool RunProgramListDialog(W_Win* owner, LauncherList& list) {
  ListEditor<LauncherEntry> editor = EditorOf<LauncherEntry>(list);
  ListDialog<LauncherEntry> dialog("DialogSetProgramList", owner, editor);
  dialog.line = [](const ListEditor<LauncherEntry>& e, int i) { return LauncherLine(e.items[static_cast<size_t>(i)]); };
  dialog.editEntry = [](W_Dlg* d, LauncherEntry& entry) { return RunProgramDataDialog(d, entry, true); };
  dialog.newEntry = [] { return MakeLauncherEntry("", "", "", "", '*', 0); };
  if (!dialog.Create() || dialog.result != IDOK) return false;
  PutBack(list, editor);
  return true;
}

bool RunJumpListDialog(W_Win* owner, JumpList& list, const char* currentDirectory) {
  ListEditor<JumpEntry> editor = EditorOf<JumpEntry>(list);
  JumpListDialog dialog(owner, editor, currentDirectory);
  dialog.line = [](const ListEditor<JumpEntry>& e, int i) { return JumpLine(e.items[static_cast<size_t>(i)]); };
  dialog.editEntry = [](W_Dlg* d, JumpEntry& entry) { return RunJumpDataDialog(d, entry); };
  dialog.newEntry = [] { return MakeJumpEntry("", '*'); };
  if (!dialog.Create() || dialog.result != IDOK) return false;
  PutBack(list, editor);
  return true;
}

bool RunExtListDialog(W_Win* owner, ExtList& list) {
  ListEditor<ExtGroup> editor = EditorOf<ExtGroup>(list);
  ListDialog<ExtGroup> dialog("DialogSetExtList", owner, editor);
  dialog.line = [](const ListEditor<ExtGroup>& e, int i) { return CutLine(e.items[static_cast<size_t>(i)].Extension()); };
  dialog.editEntry = [](W_Dlg* d, ExtGroup& group) { return RunExtDataDialog(d, group); };
  if (!dialog.Create() || dialog.result != IDOK) return false;
  PutBack(list, editor);
  return true;
}

bool RunNumLauncherDialog(W_Win* owner, NumLauncherList& list) {
  std::vector<LauncherEntry> entries;
  for (size_t i = 1; i <= list.Count(); ++i) entries.push_back(list.At(i));
  while (entries.size() < NumLauncherList::kEntries) entries.push_back(MakeLauncherEntry("", "", "", "", '*', 0));
  NumLauncherDialog dialog(owner, entries);
  if (!dialog.Run()) return false;
  list.Clear();
  for (const LauncherEntry& entry : entries) list.Append(entry);
  return true;
}
