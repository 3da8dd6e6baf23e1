#include "config/dialog_services.h"

namespace {
DialogServices installed;
}  // namespace

void SetDialogServices(const DialogServices& services) { installed = services; }

const DialogServices& Services() { return installed; }
