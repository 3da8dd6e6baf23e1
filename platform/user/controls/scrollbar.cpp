// The "SCROLLBAR" control class.
#include "user/controls/controls_internal.h"

namespace user {

bool RegisterScrollBarClass() { return true; }

}  // namespace user
