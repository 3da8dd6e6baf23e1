// The program's about box: the name with its version, what it is, and OK.
#pragma once

#include "framework/w_dlg.h"

// The version the about box shows after the program's name.
constexpr char kKovraVersion[] = "1.0";

// The about box of template "DialogAbout".
class DialogAboutBox : public W_Dlg {
 public:
  explicit DialogAboutBox(W_Win* owner);
  // Adds the version to the line with the program's name.
  void SetupControls() override;
};

// The name line of the about box: "Kovra  Version 1.0". Returns `out` (64 bytes).
char* AboutNameLine(char* out);

// Shows the about box until OK. Returns when it has gone.
void DialogAbout(W_Win* owner);
