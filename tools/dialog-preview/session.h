// How the preview runs a dialog: until the user closes it, or just long
// enough to save its picture.
#pragma once

#include "win16/win16.h"

#include <functional>
#include <string>

class Session {
 public:
  // `png`: the host file to save the dialog to (empty: run until closed).
  explicit Session(std::string png) : png(std::move(png)) {}

  // Call just before a modal dialog runs: when saving, the dialog is saved
  // from inside its loop as soon as it shows, then cancelled.
  void ArmModal();
  // Shows modeless `dialog`: saves it and returns, or runs the message loop
  // until its window is gone or `closed` answers true. Returns the exit code.
  int RunModeless(HWND dialog, const std::function<bool()>& closed);
  // Whether the session only saves a picture.
  bool Saving() const { return !png.empty(); }
  // Saves `dialog` now; a failure is kept in `error`.
  void Save(HWND dialog);

  std::string png;
  std::string error;
  bool saved = false;
};
