// The program's about box.
#pragma once

#include "framework/w_dlg.h"

class DialogAboutBox : public W_Dlg {
 public:
  explicit DialogAboutBox(W_Win* owner);
};

// Shows the about box until OK. Returns when it has gone.
void DialogAbout(W_Win* owner);
