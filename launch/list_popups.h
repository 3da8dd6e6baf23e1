// The jump and launcher popups: menus built from the lists, tracked at a
// point, the chosen entry's fields handed back.
#pragma once

#include "launch/list_files.h"
#include "win16/types.h"

#include <cstdint>

class W_Win;

// The identifier of the popup item for 1-based list position p is this plus p.
constexpr UINT kListPopupBase = 41188;

// How many items fit in one popup column: the desktop height (479 when it is
// not positive) over the menu item height less 2; at least 1.
int ItemsPerColumn(int desktopHeight, int menuHeight);

// A new popup with one item per jump entry: "    <path>" for key '*',
// otherwise 0x1E, the key, " : " and the path; item p starts a new column
// when p is a multiple of `perColumn`. Returns the menu (the caller owns it).
HMENU BuildJumpPopup(const JumpList& list, int perColumn);
// The same for launcher entries with their titles; an entry with key '-'
// also starts a new column and shows its title like one without a key.
HMENU BuildLauncherPopup(const OrderedList<LauncherEntry>& list, int perColumn);

// Rebuilds the jump popup and tracks it at screen point `point` for `owner`;
// an empty list shows a box instead. Returns true with the chosen path in
// `outPath` (304 bytes), false when nothing was chosen.
bool ChooseJump(JumpList& list, W_Win* owner, POINT point, char* outPath);

// Rebuilds the launcher popup and tracks it at `point` for `owner`; an empty
// list shows a box instead. Returns true with the chosen entry's program,
// options and directory (304 bytes each) and flags, false when nothing was chosen.
bool ChooseLauncherEntry(LauncherList& list, W_Win* owner, POINT point, char* outProgram, char* outOptions,
                         char* outDirectory, uint16_t* outFlags);
