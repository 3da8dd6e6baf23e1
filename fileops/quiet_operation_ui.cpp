/*
 * Picks the answer to an unshown box from its button bits: OK, No, otherwise Cancel.
 */
#include "fileops/quiet_operation_ui.h"

#include "win16/user.h"

int QuietOperationUi::Ask(const char*, const char*, UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}
