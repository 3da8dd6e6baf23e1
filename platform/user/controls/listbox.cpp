// The "LISTBOX" control class.
#include "user/controls/controls_internal.h"

namespace user {

bool RegisterListBoxClass() { return true; }

}  // namespace user
