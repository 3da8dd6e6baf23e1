/*
 * Turns a key group, modifier block and key index into a slot of the key map record, builds the
 * default map and converts the record to and from its file bytes. The group table gives the byte
 * positions, and KeySlotOffset checks the three coordinates against it; the slot getter and setter
 * both go through that check. SetDefaultKeyMap clears the record first and then fills it from the
 * binding tables and a few loops, storing each code with SetKeySlot. The byte conversions take the
 * fields one at a time, so neither struct padding nor the machine's byte order reaches the file.
 */
#include "commands/key_map.h"

#include <cstring>

// "Kovra Key Map Ver.1.00"
const char kKeyMapHeader[] = "Kovra Key Map Ver.1.00";

namespace {

// Each group's first byte in the record and its number of keys.
struct GroupLayout {
  // Counted from the start of the record, so the 32 header bytes and the 4 version bytes are
  // already included.
  size_t offset;
  // Keys per modifier block, not slots: the group takes keys * 4 blocks * 4 bytes.
  int keys;
};
// Indexed by KeyGroup, so the rows must keep the order of that enum. Each offset is the previous
// one plus keys * 16: letters start at 36 and take 26 * 16 = 416 bytes, which puts the digits at
// 452. The last group ends at 1268 + 13 * 16 = 1476, the size of the record. Changing a count
// moves the groups after it and makes existing key map files read wrongly.
const GroupLayout kGroups[KEYGROUP_COUNT] = {
    {36, 26},    // letters
    {452, 10},   // digits
    {612, 15},   // numeric pad
    {852, 12},   // function keys
    {1044, 10},  // cursor keys
    {1204, 4},   // special keys
    {1268, 13},  // other keys
};

// One slot of the default map.
struct Binding {
  KeyGroup group;
  int modifier;
  int index;
  CommandCode code;
};

// Takes capital letters only, which are consecutive in the character set: 'C' gives 2. Any other
// character gives an index outside the group or the wrong key.
constexpr int Letter(char c) { return c - 'A'; }

// Key indices of the cursor, special and other groups.
enum { K_LEFT, K_RIGHT, K_UP, K_DOWN, K_PAGE_UP, K_PAGE_DOWN, K_HOME, K_END, K_INSERT, K_DELETE };
// These values are positions in the tables of key_names.cpp, which list the same keys in the same
// order. If one side is reordered alone, the default commands land on other keys.
enum { K_ENTER, K_ESC, K_SPACE, K_TAB };
// Matches the order of the punctuation table in key_names.cpp, with BS at index 3 among the
// punctuation keys.
enum { K_MINUS, K_CARET, K_YEN, K_BS, K_OPEN_BRACKET, K_CLOSE_BRACKET, K_AT, K_SEMICOLON, K_COLON,
       K_COMMA, K_PERIOD, K_SLASH, K_UNDERSCORE };
// Starts at 10 because indices 0 to 9 of the numeric pad are its digit keys.
enum { K_NUM_DIVIDE = 10, K_NUM_MULTIPLY, K_NUM_SUBTRACT, K_NUM_ADD, K_NUM_DECIMAL };

// The bindings that follow no numeric pattern; the runs on the digit keys are filled by loops in
// SetDefaultKeyMap. One command may stand on several keys, as CMD_SCREEN_TOP does on the pad's
// minus, the main minus and the comma. A slot named neither here, nor in those loops, nor in the
// CMD_NONE tables stays 0, as Ctrl+Shift+A does.
const Binding kDefaultBindings[] = {
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('A'), CMD_ATTRIBUTES},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('B'), CMD_SPLIT},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('C'), CMD_COPY},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('D'), CMD_DELETE},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('E'), CMD_EDIT},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('F'), CMD_FILE_SEARCH},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('H'), CMD_CHANGE_DIR},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('I'), CMD_ISH_MAKE},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('J'), CMD_JUMP},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('K'), CMD_MAKE_DIR},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('L'), CMD_CHANGE_DRIVE},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('M'), CMD_MOVE},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('N'), CMD_RENAME},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('O'), CMD_DROP_OPEN},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('P'), CMD_COMPRESS},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('Q'), CMD_QUIT_DIALOG},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('R'), CMD_RUN_CONFIRM},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('S'), CMD_SORT},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('T'), CMD_TREE},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('U'), CMD_EXTRACT},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('V'), CMD_VIEW},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('X'), CMD_COMMAND_LINE},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('Y'), CMD_WILDCARD},
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, Letter('Z'), CMD_LAUNCHER},
    {KEYGROUP_LETTERS, KEYMOD_SHIFT, Letter('C'), CMD_COPY_BROWSE},
    {KEYGROUP_LETTERS, KEYMOD_SHIFT, Letter('M'), CMD_MOVE_BROWSE},
    {KEYGROUP_LETTERS, KEYMOD_SHIFT, Letter('P'), CMD_COMPRESS_BROWSE},
    {KEYGROUP_LETTERS, KEYMOD_SHIFT, Letter('U'), CMD_EXTRACT_BROWSE},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('C'), CMD_PAGE_FORWARD},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('D'), CMD_COLUMN_FORWARD},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('E'), CMD_CURSOR_UP},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('F'), CMD_DETAILS},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('H'), CMD_ADD_PATH_HISTORY},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('J'), CMD_OPT_JUMP},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('K'), CMD_MARK_WILDCARD},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('M'), CMD_DISK_EJECT},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('P'), CMD_MAKE_SFX},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('R'), CMD_PAGE_BACK},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('S'), CMD_COLUMN_BACK},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('T'), CMD_TIME_STAMP},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('V'), CMD_VOLUME_LABEL},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('W'), CMD_NEW_INSTANCE},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, Letter('X'), CMD_CURSOR_DOWN},
    {KEYGROUP_LETTERS, KEYMOD_CTRL_SHIFT, Letter('C'), CMD_MARK_PAGE_FORWARD},
    {KEYGROUP_LETTERS, KEYMOD_CTRL_SHIFT, Letter('D'), CMD_MARK_COLUMN_FORWARD},
    {KEYGROUP_LETTERS, KEYMOD_CTRL_SHIFT, Letter('E'), CMD_MARK_UP},
    {KEYGROUP_LETTERS, KEYMOD_CTRL_SHIFT, Letter('R'), CMD_MARK_PAGE_BACK},
    {KEYGROUP_LETTERS, KEYMOD_CTRL_SHIFT, Letter('S'), CMD_MARK_COLUMN_BACK},
    {KEYGROUP_LETTERS, KEYMOD_CTRL_SHIFT, Letter('X'), CMD_MARK_DOWN},

    {KEYGROUP_DIGITS, KEYMOD_PLAIN, 0, CMD_REFRESH},
    {KEYGROUP_NUMPAD, KEYMOD_PLAIN, 0, CMD_REFRESH},
    {KEYGROUP_NUMPAD, KEYMOD_PLAIN, K_NUM_SUBTRACT, CMD_SCREEN_TOP},
    {KEYGROUP_NUMPAD, KEYMOD_PLAIN, K_NUM_ADD, CMD_SCREEN_END},

    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 0, CMD_QUICK_HELP},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 1, CMD_NEXT_INSTANCE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 2, CMD_CHOOSE_INSTANCE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 3, CMD_TASK_SWITCHER},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 4, CMD_LAUNCHER},

    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_LEFT, CMD_COLUMN_BACK},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_RIGHT, CMD_COLUMN_FORWARD},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_UP, CMD_CURSOR_UP},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_DOWN, CMD_CURSOR_DOWN},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_PAGE_UP, CMD_PAGE_BACK},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_PAGE_DOWN, CMD_PAGE_FORWARD},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_HOME, CMD_MARK_ALL},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_LEFT, CMD_MARK_COLUMN_BACK},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_RIGHT, CMD_MARK_COLUMN_FORWARD},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_UP, CMD_MARK_UP},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_DOWN, CMD_MARK_DOWN},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_PAGE_UP, CMD_MARK_PAGE_BACK},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_PAGE_DOWN, CMD_MARK_PAGE_FORWARD},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_HOME, CMD_INVERT_MARKS},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_LEFT, CMD_CURSOR_FIRST},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_RIGHT, CMD_CURSOR_LAST},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_UP, CMD_CURSOR_FIRST},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_DOWN, CMD_CURSOR_LAST},

    {KEYGROUP_SPECIAL, KEYMOD_PLAIN, K_ENTER, CMD_AUTO_VIEW_CONFIRM},
    {KEYGROUP_SPECIAL, KEYMOD_SHIFT, K_ENTER, CMD_AUTO_EDIT_CONFIRM},
    {KEYGROUP_SPECIAL, KEYMOD_CTRL, K_ENTER, CMD_OPEN_WITH},
    {KEYGROUP_SPECIAL, KEYMOD_PLAIN, K_ESC, CMD_QUIT_DIALOG},
    {KEYGROUP_SPECIAL, KEYMOD_PLAIN, K_SPACE, CMD_MARK_DOWN},
    {KEYGROUP_SPECIAL, KEYMOD_PLAIN, K_TAB, CMD_NEXT_INSTANCE},

    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_MINUS, CMD_SCREEN_TOP},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_YEN, CMD_ROOT_DIR},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_BS, CMD_PARENT_DIR},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_AT, CMD_SEARCH_START},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_SEMICOLON, CMD_SCREEN_END},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_COMMA, CMD_SCREEN_TOP},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_PERIOD, CMD_SCREEN_END},
    {KEYGROUP_OTHER, KEYMOD_CTRL, K_OPEN_BRACKET, CMD_MAXIMIZE},
    {KEYGROUP_OTHER, KEYMOD_CTRL, K_CLOSE_BRACKET, CMD_MINIMIZE},
};

// Letter or digit keys of one block that are bound explicitly to no command.
struct NoneKeys {
  KeyGroup group;  // KEYGROUP_LETTERS or KEYGROUP_DIGITS
  int modifier;
  // One character per key, ended by the terminating zero; capitals for letters, '0' to '9' for
  // digits.
  const char* keys;
};
// Complements the bindings: plain letters bind all but G and W, so those two are listed. Shift
// with digits lists only 7 to 9 because 0 to 6 get display item commands, and Ctrl lists only 0
// because 1 to 9 get launcher commands. A key that gains a default command must leave this list,
// since the list is applied later and would overwrite it.
const NoneKeys kNoneLettersAndDigits[] = {
    {KEYGROUP_LETTERS, KEYMOD_PLAIN, "GW"},
    {KEYGROUP_LETTERS, KEYMOD_SHIFT, "ABDEFGHIJKLNOQRSTVWXYZ"},
    {KEYGROUP_DIGITS, KEYMOD_SHIFT, "789"},
    {KEYGROUP_LETTERS, KEYMOD_CTRL, "ABGILNOQUYZ"},
    {KEYGROUP_DIGITS, KEYMOD_CTRL, "0"},
};

// The other keys bound explicitly to no command.
const Binding kNoneOthers[] = {
    {KEYGROUP_NUMPAD, KEYMOD_PLAIN, K_NUM_DIVIDE, CMD_NONE},
    {KEYGROUP_NUMPAD, KEYMOD_PLAIN, K_NUM_MULTIPLY, CMD_NONE},
    {KEYGROUP_NUMPAD, KEYMOD_PLAIN, K_NUM_DECIMAL, CMD_NONE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 5, CMD_NONE},   // F6
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 6, CMD_NONE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 7, CMD_NONE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 8, CMD_NONE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 9, CMD_NONE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 10, CMD_NONE},
    {KEYGROUP_FUNCTION, KEYMOD_PLAIN, 11, CMD_NONE},  // F12
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_END, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_INSERT, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_PLAIN, K_DELETE, CMD_NONE},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_CARET, CMD_NONE},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_OPEN_BRACKET, CMD_NONE},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_CLOSE_BRACKET, CMD_NONE},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_COLON, CMD_NONE},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_SLASH, CMD_NONE},
    {KEYGROUP_OTHER, KEYMOD_PLAIN, K_UNDERSCORE, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_END, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_INSERT, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_SHIFT, K_DELETE, CMD_NONE},
    {KEYGROUP_SPECIAL, KEYMOD_SHIFT, K_ESC, CMD_NONE},
    {KEYGROUP_SPECIAL, KEYMOD_SHIFT, K_SPACE, CMD_NONE},
    {KEYGROUP_SPECIAL, KEYMOD_SHIFT, K_TAB, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_PAGE_UP, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_PAGE_DOWN, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_HOME, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_END, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_INSERT, CMD_NONE},
    {KEYGROUP_CURSOR, KEYMOD_CTRL, K_DELETE, CMD_NONE},
    {KEYGROUP_SPECIAL, KEYMOD_CTRL, K_ESC, CMD_NONE},
    {KEYGROUP_SPECIAL, KEYMOD_CTRL, K_SPACE, CMD_NONE},
    {KEYGROUP_SPECIAL, KEYMOD_CTRL, K_TAB, CMD_NONE},
};

// Writes exactly four bytes, lowest first, whatever the byte order of the machine: version 100
// becomes the bytes 100, 0, 0, 0.
void PutLittleEndian(BYTE* out, DWORD value) {
  out[0] = static_cast<BYTE>(value);
  out[1] = static_cast<BYTE>(value >> 8);
  out[2] = static_cast<BYTE>(value >> 16);
  out[3] = static_cast<BYTE>(value >> 24);
}

DWORD GetLittleEndian(const BYTE* in) {
  // Each byte is widened to DWORD before the shift; otherwise it would be promoted to a signed
  // int, and a top byte of 0x80 or more would be shifted into the sign bit.
  return static_cast<DWORD>(in[0]) | static_cast<DWORD>(in[1]) << 8 | static_cast<DWORD>(in[2]) << 16 |
         static_cast<DWORD>(in[3]) << 24;
}

}  // namespace

int KeyGroupSize(int group) { return group >= 0 && group < KEYGROUP_COUNT ? kGroups[group].keys : 0; }

// Ctrl+C is group 0, modifier 2, index 2, which gives 36 + 2 * 26 * 4 + 2 * 4 = 252.
size_t KeySlotOffset(int group, int modifier, int index) {
  // 0 can serve as the failure value because it lies in the header text; the lowest real slot
  // offset is 36. The group must be checked before it indexes the table below.
  if (group < 0 || group >= KEYGROUP_COUNT || modifier < 0 || modifier >= KEYMOD_COUNT) return 0;
  const GroupLayout& layout = kGroups[group];
  // The limit depends on the group: index 12 is valid among the other keys but not among the
  // function keys, which end at 11. Without this test the offset would run into the next modifier
  // block.
  if (index < 0 || index >= layout.keys) return 0;
  return layout.offset + static_cast<size_t>(modifier * layout.keys * 4 + index * 4);
}

DWORD GetKeySlot(const KeyMap& map, int group, int modifier, int index) {
  size_t offset = KeySlotOffset(group, modifier, index);
  // Turns the byte offset back into an array index: Ctrl+C at 252 reads slots[(252 - 36) / 4],
  // which is slots[54]. The 0 for a bad position looks the same as a slot that was never set.
  return offset ? map.slots[(offset - KEYMAP_SLOTS_OFFSET) / 4] : 0;
}

bool SetKeySlot(KeyMap* map, int group, int modifier, int index, DWORD code) {
  size_t offset = KeySlotOffset(group, modifier, index);
  if (!offset) return false;
  // The whole 32-bit code is stored as given; it is not checked against the known commands.
  map->slots[(offset - KEYMAP_SLOTS_OFFSET) / 4] = code;
  return true;
}

// The steps run in order, and a later one overwrites a slot set by an earlier one. The results of
// SetKeySlot are not looked at, so a table row with an index outside its group would be dropped
// without notice.
void SetDefaultKeyMap(KeyMap* map) {
  // Has to come first: it supplies the zero fill after the header text and the 0 in the slots that
  // no table names.
  std::memset(map, 0, sizeof *map);
  // Copies the 22 characters without the terminating zero; the clearing above has already zeroed
  // the remaining 10 bytes. sizeof gives the text length only because the array is defined in this
  // file.
  std::memcpy(map->header, kKeyMapHeader, sizeof kKeyMapHeader - 1);
  map->version = KEYMAP_VERSION;
  for (const Binding& b : kDefaultBindings) SetKeySlot(map, b.group, b.modifier, b.index, b.code);
  // Key n sits at index n in both digit groups, so the 5 key gets CMD_NUMBER_JUMP_BASE + 5 on the
  // main block and on the pad. Key 0 is left out because the tables give it CMD_REFRESH when plain
  // and CMD_NONE with Ctrl.
  for (int n = 1; n <= 9; ++n) {
    SetKeySlot(map, KEYGROUP_DIGITS, KEYMOD_PLAIN, n, CMD_NUMBER_JUMP_BASE + n);
    SetKeySlot(map, KEYGROUP_NUMPAD, KEYMOD_PLAIN, n, CMD_NUMBER_JUMP_BASE + n);
    SetKeySlot(map, KEYGROUP_DIGITS, KEYMOD_CTRL, n, CMD_NUMBER_LAUNCHER_BASE + n);
  }
  // Shift+0 to Shift+6 take seven consecutive codes, so Shift+3 gets CMD_DISPLAY_ITEMS_FIRST + 3.
  // These codes must stay consecutive.
  for (int n = 0; n <= 6; ++n) SetKeySlot(map, KEYGROUP_DIGITS, KEYMOD_SHIFT, n, CMD_DISPLAY_ITEMS_FIRST + n);
  for (const NoneKeys& run : kNoneLettersAndDigits) {
    // Subtracting the group's first character gives the key index: 'G' - 'A' is 6 and '7' - '0' is
    // 7.
    char first = run.group == KEYGROUP_LETTERS ? 'A' : '0';
    for (const char* key = run.keys; *key; ++key) SetKeySlot(map, run.group, run.modifier, *key - first, CMD_NONE);
  }
  for (const Binding& b : kNoneOthers) SetKeySlot(map, b.group, b.modifier, b.index, b.code);
}

// Writes the whole of `out`: 32 header bytes, 4 version bytes and 360 * 4 slot bytes make 1476.
void KeyMapToBytes(const KeyMap& map, BYTE out[KEYMAP_SIZE]) {
  std::memcpy(out, map.header, sizeof map.header);
  PutLittleEndian(out + KEYMAP_VERSION_OFFSET, map.version);
  // Slot i goes to byte 36 + i * 4, so the last one, 359, fills bytes 1472 to 1475.
  for (int i = 0; i < KEYMAP_SLOT_COUNT; ++i) PutLittleEndian(out + KEYMAP_SLOTS_OFFSET + i * 4, map.slots[i]);
}

// Mirrors KeyMapToBytes field by field; a change to one needs the same change in the other. The
// version is stored as read, and LoadKeyMap compares it afterwards.
void KeyMapFromBytes(const BYTE in[KEYMAP_SIZE], KeyMap* map) {
  std::memcpy(map->header, in, sizeof map->header);
  map->version = GetLittleEndian(in + KEYMAP_VERSION_OFFSET);
  for (int i = 0; i < KEYMAP_SLOT_COUNT; ++i) map->slots[i] = GetLittleEndian(in + KEYMAP_SLOTS_OFFSET + i * 4);
}
