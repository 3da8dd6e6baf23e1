// The four arrangements of the instances' main windows over the default
// window rectangle: one above the other, side by side, cascaded, and a grid.
#pragma once

#include "win16/types.h"

#include <vector>

enum class Arrangement { Stacked, SideBySide, Cascade, Grid };

// Where one window goes.
struct Placement {
  HWND hwnd;
  RECT rect;  // left, top, right, bottom in screen co-ordinates
};

// The places of `windows` (every main window, in enumeration order, `self`
// among them) in `area`; `cascadeStep` is the cascade's offset. This
// window comes first in the result; nothing when there are fewer than two.
std::vector<Placement> ArrangeInstances(Arrangement kind, const std::vector<HWND>& windows, HWND self,
                                        const RECT& area, int cascadeStep);

// Moves the windows there: this one shown normally (plainly shown in the
// grid), the others restored from an icon, shown and brought up; this
// window ends on top.
void ApplyArrangement(Arrangement kind, const std::vector<Placement>& placements, HWND self);
