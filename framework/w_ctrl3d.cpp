// The 3D-controls library binding.
#include "framework/w_ctrl3d.h"

namespace {

// LoadLibrary answers an error number below 32 instead of a library.
bool Failed(HINSTANCE library) { return HANDLE_VALUE(library) < 32; }

}  // namespace

W_Ctl3D::~W_Ctl3D() {
  if (!library_) return;
  // The unregister function lives inside the library, so it must run before the library is freed.
  if (unregister_) unregister_(instance_);
  FreeLibrary(library_);
}

BOOL W_Ctl3D::Load() {
  if (library_) return TRUE;
  // The error mode applies beyond this call, so the previous one is kept and put back once both
  // names have been tried.
  UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HINSTANCE library = LoadLibrary("CTL3DV2.DLL");
  if (Failed(library)) library = LoadLibrary("CTL3D.DLL");
  SetErrorMode(previousMode);
  if (Failed(library)) return FALSE;
  auto registerCall = reinterpret_cast<InstanceCall>(GetProcAddress(library, "Ctl3dRegister"));
  auto unregisterCall = reinterpret_cast<InstanceCall>(GetProcAddress(library, "Ctl3dUnregister"));
  auto subclassCall = reinterpret_cast<InstanceCall>(GetProcAddress(library, "Ctl3dAutoSubclass"));
  auto colorCall = reinterpret_cast<PlainCall>(GetProcAddress(library, "Ctl3dColorChange"));
  // A library without its entry points is no 3D-controls library.
  if (!registerCall || !unregisterCall || !subclassCall || !colorCall) {
    FreeLibrary(library);
    return FALSE;
  }
  // Members are set only after all four entry points were found, so a failed load leaves the
  // object unloaded and Load can be tried again.
  library_ = library;
  unregister_ = unregisterCall;
  colorChange_ = colorCall;
  // Registration comes before the subclassing that depends on it.
  registerCall(instance_);
  subclassCall(instance_);
  return TRUE;
}

void W_Ctl3D::ColorChange() {
  if (library_ && colorChange_) colorChange_();
}
