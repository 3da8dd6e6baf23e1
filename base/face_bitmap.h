// A picture with its mask laid on the button face once, so the bars and the
// information pane paint it with a single copy; made again when the system
// colours change.
#pragma once

#include "win16/types.h"

// The picture resource `pictureName` where its mask `maskName` is white and
// the button-face colour where the mask is black, as a new bitmap of the
// picture's size (its width and height in `width`, `height`); null when
// either resource is missing.
HBITMAP ComposeOnFace(const char* pictureName, const char* maskName, int* width, int* height);
