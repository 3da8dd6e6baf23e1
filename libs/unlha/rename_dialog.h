// The new-name prompt of "n": the library's own dialog.
#pragma once

#include <string>

// Control identifiers of the prompt: the old name and the new name's edit.
namespace unlha_dialog {
constexpr int kOldNameText = 200, kNewNameEdit = 201;
}  // namespace unlha_dialog

// Asks over the active window for the new name of member `oldName`, the edit
// starting with the old name. Returns true with `newName` set on OK, false
// on Cancel (an empty name is not accepted).
bool AskNewMemberName(const std::string& oldName, std::string& newName);
