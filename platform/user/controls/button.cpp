// The "BUTTON" control class.
#include "user/controls/controls_internal.h"

namespace user {

bool RegisterButtonClass() { return true; }

}  // namespace user
