// The dialogs that edit the launcher, number launcher, jump and extension
// association lists and their entries. Each list dialog works on a copy;
// only OK puts the copy in the program's list (writing the file and telling
// the instances is the caller's part). Cancel changes nothing.
#pragma once

#include "launch/list_editor.h"
#include "launch/list_files.h"

#include <string>

class W_Win;

namespace list_dialog {
constexpr int kList = 5140;
constexpr int kNew = 5181, kEdit = 5182, kUp = 5183, kDown = 5184, kCut = 5185, kCopy = 5186, kPaste = 5187,
              kDelete = 5188;
constexpr int kAddCurrent = 5191;                                  // the jump list
constexpr int kTitle = 5111, kProgram = 5112, kOptions = 5113, kDirectory = 5114, kShortcut = 5115;
constexpr int kShortcutLabel = 5201, kEditCommandLine = 5151, kBrowse = 5181;
constexpr int kPassGroup = 5010, kMarkedGroup = 5020;
constexpr int kJumpText = 5201, kJumpCombo = 5251, kJumpKey = 5110, kJumpTree = 5182, kJumpJump = 5183;
constexpr int kExtension = 5110, kMarkViewer = 5191, kMarkEditor = 5192, kUnmark = 5193, kExtBrowse = 5194;
constexpr int kFullPath = 5011, kBareName = 5012;
}  // namespace list_dialog

// A shortcut as stored: the first byte upper-cased; anything but A-Z and
// 0-9 (an empty text too) is "*".
char ShortcutKey(const char* text);

// The list box lines: four blanks and the title (the path), the first blank
// the key unless it is "*"; an association entry's five blanks and title,
// "[V]" or "[E]" over the first three for the group's viewer and editor.
std::string LauncherLine(const LauncherEntry& entry);
std::string JumpLine(const JumpEntry& entry);
std::string ExtEntryLine(const ExtEntry& entry, bool viewer, bool editor);

// A group as the entry dialog edits it and back (roles included).
ListEditor<ExtEntry> GroupEditor(const ExtGroup& group);
ExtGroup GroupFromEditor(const char* extension, const ListEditor<ExtEntry>& editor);

// The list dialogs. True on OK, with the list replaced by the copy.
bool RunProgramListDialog(W_Win* owner, LauncherList& list);
bool RunJumpListDialog(W_Win* owner, JumpList& list, const char* currentDirectory);
bool RunExtListDialog(W_Win* owner, ExtList& list);
// The number launcher's nine slots; OK empties the list and appends the
// copy's entries in order.
bool RunNumLauncherDialog(W_Win* owner, NumLauncherList& list);

// The entry dialogs. True on OK, with the entry or group updated.
bool RunProgramDataDialog(W_Win* owner, LauncherEntry& entry, bool showShortcut);
bool RunJumpDataDialog(W_Win* owner, JumpEntry& entry);
bool RunExtDataDialog(W_Win* owner, ExtGroup& group);
