// The "EDIT" control class.
#include "user/controls/controls_internal.h"

namespace user {

bool RegisterEditClass() { return true; }

}  // namespace user
