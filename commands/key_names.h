// The keys the key map holds: which virtual key selects each key index of each
// group, and the names the key dialogs show for keys and groups (cp932).
#pragma once

#include "win16/types.h"

// The place of a key in the key map: a KeyGroup and the key's index in it.
struct KeyPlace {
  int group;
  int index;
};

// The group and index of virtual key `vk` into `place`. Returns false for a
// key the map does not hold (then `place` is left alone).
bool FindKeyPlace(UINT vk, KeyPlace* place);

// The virtual key of the key at (group, index), or 0 outside the groups.
UINT VirtualKeyAt(int group, int index);

// The name of the key at (group, index) ("A", "Num 0", "F1", "Enter", ...),
// or null outside the groups.
const char* KeyName(int group, int index);

// The name of a key group as the key dialogs show it ("アルファベット", ...),
// or null for a group outside the record.
const char* KeyGroupName(int group);
