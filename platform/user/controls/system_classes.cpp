// Registers the control classes once, the first time a window is made or a
// class looked up, as the system has them before any program runs.
#include "user/controls/controls_internal.h"
#include "user/user_internal.h"

namespace user {
namespace {
bool registered = false;
}

void EnsureSystemClasses() {
  if (registered) return;
  registered = true;
  RegisterButtonClass();
  RegisterStaticClass();
  RegisterEditClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
  RegisterScrollBarClass();
}

void ResetSystemClasses() { registered = false; }

}  // namespace user
