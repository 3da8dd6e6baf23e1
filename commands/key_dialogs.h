// The key customization dialog (a copy of the key map edited slot by slot,
// loaded from or saved to another key map file) and the key help dialog
// (every bound key of one Shift/Ctrl combination with its command's name).
#pragma once

#include "commands/key_map.h"

#include <string>

class W_Win;

namespace key_dialog {
constexpr int kPathLabel = 5201, kLoad = 5181, kSaveAs = 5182;
constexpr int kGroupCombo = 5251, kKeyList = 5141, kControl = 5151, kShift = 5152;
constexpr int kCategoryCombo = 5252, kCommandList = 5142;
constexpr int kHelpText = 5110, kHelpCtrl = 5151, kHelpShift = 5152;
constexpr int kKeyPathSize = 304;
}  // namespace key_dialog

// The key map group shown at position `index` of the dialog's group list:
// letters, digits, numeric pad, cursor keys, special keys, function keys,
// other keys. -1 outside.
int KeyGroupAtListIndex(int index);

// The key help text for `modifier` (Shift + 2 x Ctrl): for each group in
// the dialog's order and each key, a line "  %-9.9s  NAME\r\n" when the
// slot holds a code that the command table names.
std::string KeyHelpText(const KeyMap& map, int modifier);

// The name the save box answer stands for: a full path ("X:\..." ) as it
// is, another name joined to `homeDir`; ".key" added unless it ends so
// (ASCII case ignored). Empty when the name holds * ? " < > |.
std::string KeyMapSavePath(const char* answer, const char* homeDir);

// True when `path` ends with "KOVRA16.KEY" (ASCII case ignored): OK then
// proposes saving under another name.
bool IsDefaultKeyMapPath(const char* path);

// Runs the key customization dialog on a copy of `map`, with `path` (304
// bytes) the key map file and `homeDir` the program's folder. On OK `map`
// becomes the copy and `path` the dialog's file; returns true. Cancel
// changes neither (files written by "新規保存" stay written).
bool RunKeyCustomization(W_Win* owner, KeyMap& map, char* path, const char* homeDir);

// Runs the key help dialog on `map`. Returns the code that ended it: IDOK
// (Cancel and closing too) or CMD_HELP for "詳細ﾍﾙﾌﾟ(&H)".
int RunKeyHelp(W_Win* owner, const KeyMap& map);
