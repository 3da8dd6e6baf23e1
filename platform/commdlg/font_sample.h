// The sample of the font dialog: a control that draws a few characters in
// the font it is given. WM_GETFONT answers that font.
#pragma once

#include "win16/messages.h"

namespace commdlg {

// The class name; EnsureFontSampleClass registers it.
extern const char kFontSampleClass[];
// Registers the class when the window system lacks it; false on failure.
bool EnsureFontSampleClass();

// lParam const LOGFONT*: draws the sample in that font from now on.
#define FSM_SETLOGFONT (WM_USER + 0x70)

}  // namespace commdlg
