// The system's control classes: each control file registers its own class.
#pragma once

namespace user {

// Registers the "BUTTON" class; false when it cannot be registered.
bool RegisterButtonClass();
// Registers the "STATIC" class; false when it cannot be registered.
bool RegisterStaticClass();
// Registers the "EDIT" class; false when it cannot be registered.
bool RegisterEditClass();
// Registers the "LISTBOX" class; false when it cannot be registered.
bool RegisterListBoxClass();
// Registers the "COMBOBOX" class; false when it cannot be registered.
bool RegisterComboBoxClass();
// Registers the "SCROLLBAR" class; false when it cannot be registered.
bool RegisterScrollBarClass();

}  // namespace user
