// The key map: the record that turns a key with its Shift/Ctrl state into a
// command code, and its default bindings. The record has one fixed layout,
// the same in memory and in the key map file (1476 bytes, little-endian):
//   0    32 bytes   header text "Kovra Key Map Ver.1.00", zero-filled
//   32    4 bytes   version 100
//   36 1440 bytes   360 slots of 4 bytes, code in the low word
// The slots are grouped by key group, inside a group by modifier block (plain,
// Shift, Ctrl, Ctrl+Shift), inside a block by key index.
#pragma once

#include "base/command_codes.h"
#include "win16/types.h"

#include <cstddef>

// The size of the record in memory and in the file.
constexpr size_t KEYMAP_SIZE = 1476;
// The version field of a record this program reads and writes.
constexpr DWORD KEYMAP_VERSION = 100;
// The number of 4-byte slots.
constexpr int KEYMAP_SLOT_COUNT = 360;
// The byte offset of the version field and of the first slot.
constexpr size_t KEYMAP_VERSION_OFFSET = 32;
constexpr size_t KEYMAP_SLOTS_OFFSET = 36;

// The header text at the start of the record: 22 bytes, then zeros up to 32.
extern const char kKeyMapHeader[];

// The key groups in record order.
enum KeyGroup {
  KEYGROUP_LETTERS,   // A-Z
  KEYGROUP_DIGITS,    // 0-9 of the main block
  KEYGROUP_NUMPAD,    // numeric pad with Num Lock on
  KEYGROUP_FUNCTION,  // F1-F12
  KEYGROUP_CURSOR,    // arrows, PageUp/PageDown, Home/End, Insert/Delete
  KEYGROUP_SPECIAL,   // Enter, ESC, Space, TAB
  KEYGROUP_OTHER,     // the punctuation keys of the 106/109 keyboard and BS
  KEYGROUP_COUNT
};

// The modifier blocks: Shift adds 1, Ctrl adds 2.
constexpr int KEYMOD_PLAIN = 0;
constexpr int KEYMOD_SHIFT = 1;
constexpr int KEYMOD_CTRL = 2;
constexpr int KEYMOD_CTRL_SHIFT = 3;
constexpr int KEYMOD_COUNT = 4;

// The modifier block of a Shift and Ctrl state.
constexpr int KeyModifier(bool shift, bool ctrl) { return (shift ? KEYMOD_SHIFT : 0) + (ctrl ? KEYMOD_CTRL : 0); }

// The key map record. Read and written field by field (KeyMapToBytes,
// KeyMapFromBytes), never as the compiler lays this struct out.
struct KeyMap {
  char header[32];                // header text, zero-filled; never checked on reading
  DWORD version;                  // KEYMAP_VERSION
  DWORD slots[KEYMAP_SLOT_COUNT]; // command codes, low word; 0 or CMD_NONE unbound
};

// The number of keys in `group`, 0 for a group outside the record.
int KeyGroupSize(int group);

// The byte offset in the record of the slot (group, modifier, index):
// group offset + modifier * (keys in group * 4) + index * 4. Returns 0 when
// any of the three lies outside the record's groups, blocks or keys.
size_t KeySlotOffset(int group, int modifier, int index);

// The slot (group, modifier, index) of `map`; a slot outside the group's keys
// reads as 0.
DWORD GetKeySlot(const KeyMap& map, int group, int modifier, int index);
// Stores `code` in the slot (group, modifier, index). Returns false, storing
// nothing, when the slot lies outside the record.
bool SetKeySlot(KeyMap* map, int group, int modifier, int index, DWORD code);

// True when a slot holds a command: its code is neither 0 nor CMD_NONE.
constexpr bool IsBoundSlot(DWORD slot) { return LOWORD(slot) != 0 && LOWORD(slot) != CMD_NONE; }

// Builds the default key map in `map`: everything zeroed, the header and
// version written, then the default bindings and the explicit CMD_NONE slots.
void SetDefaultKeyMap(KeyMap* map);

// The record as the 1476 bytes of the file, little-endian, into `out`.
void KeyMapToBytes(const KeyMap& map, BYTE out[KEYMAP_SIZE]);
// The record from the 1476 bytes of a file. Checks nothing.
void KeyMapFromBytes(const BYTE in[KEYMAP_SIZE], KeyMap* map);
