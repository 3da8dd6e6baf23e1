// Saving a dialog as it shows: its client framebuffer, under a title bar
// drawn like the system's when the dialog has a caption.
#pragma once

#include "win16/win16.h"

#include <string>

// Paints whatever waits to be painted, then writes `dialog` as an 8-bit RGB
// PNG to the host file `path` (whole or not at all). Returns false, with
// the reason in `error`, when it cannot.
bool SaveDialogPng(HWND dialog, const std::string& path, std::string* error);
