// The "STATIC" control class.
#include "user/controls/controls_internal.h"

namespace user {

bool RegisterStaticClass() { return true; }

}  // namespace user
