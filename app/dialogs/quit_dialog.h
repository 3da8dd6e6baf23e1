// The quit dialog: how to end — this instance, all instances, Windows, or
// only minimising; the caller posts the chosen code to its window.
#pragma once

#include "base/command_codes.h"
#include "framework/w_dlg.h"

// The codes the quit dialog's buttons end it with.
constexpr UINT kQuitCodes[] = {CMD_QUIT,           CMD_QUIT_ALL, CMD_LOG_OFF,     CMD_RESTART_WINDOWS,
                               CMD_EXIT_WINDOWS,   CMD_MINIMIZE, CMD_MINIMIZE_ALL};

// The quit dialog of template "DialogQuit".
class DialogQuitBox : public W_Dlg {
 public:
  explicit DialogQuitBox(W_Win* owner);
  // A quit code ends the dialog with that code; the rest is W_Dlg's.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
};

// Runs the quit dialog. Returns the chosen command code, or 0 on Cancel.
UINT DialogQuit(W_Win* owner);
