// The 3D-controls library binding: loaded when the system has the library,
// it registers and subclasses the program's dialogs and controls.
#pragma once

#include "win16/win16.h"

// The program's tie to the 3D-controls library. Without the library nothing
// changes: the dialogs keep the system's own look.
class W_Ctl3D {
 public:
  // For the program instance `instance`; nothing is loaded yet.
  explicit W_Ctl3D(HINSTANCE instance) : instance_(instance) {}
  // Unregisters the program and frees the library when it was loaded.
  ~W_Ctl3D();
  W_Ctl3D(const W_Ctl3D&) = delete;
  W_Ctl3D& operator=(const W_Ctl3D&) = delete;

  // Loads "CTL3DV2.DLL", or else "CTL3D.DLL", without the system's
  // file-error box, takes its entry points and registers and subclasses the
  // program. A second call does nothing. Returns whether it is loaded.
  BOOL Load();
  // Tells the library the system colours changed (nothing when not loaded).
  void ColorChange();
  // Whether the library is loaded.
  BOOL Loaded() const { return library_ != nullptr; }

 private:
  using InstanceCall = BOOL (*)(HINSTANCE);
  using PlainCall = BOOL (*)();

  HINSTANCE instance_;
  HINSTANCE library_ = nullptr;
  InstanceCall unregister_ = nullptr;
  PlainCall colorChange_ = nullptr;
};
