// The "COMBOBOX" control class.
#include "user/controls/controls_internal.h"

namespace user {

bool RegisterComboBoxClass() { return true; }

}  // namespace user
