/*
 * Maps virtual keys to places in the key map and places back to virtual keys and display names.
 * One table per key group holds both, and a key's position in its table is its index in the
 * record. FindKeyPlace searches the tables by virtual key, while the other lookups go straight to
 * a position after a range check. The tables must therefore agree in order and length with the
 * group layout and key indices in key_map.cpp.
 */
#include "commands/key_names.h"

#include "commands/key_map.h"
#include "win16/keys.h"

namespace {

// One key: the virtual key that selects it and its name.
struct Key {
  UINT vk;
  const char* name;
};

// The virtual keys of letters and digits equal their capital letter and digit characters, so
// character constants serve as codes.
const Key kLetters[] = {
    {'A', "A"}, {'B', "B"}, {'C', "C"}, {'D', "D"}, {'E', "E"}, {'F', "F"}, {'G', "G"},
    {'H', "H"}, {'I', "I"}, {'J', "J"}, {'K', "K"}, {'L', "L"}, {'M', "M"}, {'N', "N"},
    {'O', "O"}, {'P', "P"}, {'Q', "Q"}, {'R', "R"}, {'S', "S"}, {'T', "T"}, {'U', "U"},
    {'V', "V"}, {'W', "W"}, {'X', "X"}, {'Y', "Y"}, {'Z', "Z"},
};

const Key kDigits[] = {
    {'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"},
    {'5', "5"}, {'6', "6"}, {'7', "7"}, {'8', "8"}, {'9', "9"},
};

// The pad's digits have virtual keys of their own, apart from the main block's, so the two can
// carry different commands. The operators follow from index 10 on.
const Key kNumpad[] = {
    {VK_NUMPAD0, "Num 0"},  {VK_NUMPAD1, "Num 1"},  {VK_NUMPAD2, "Num 2"},  {VK_NUMPAD3, "Num 3"},
    {VK_NUMPAD4, "Num 4"},  {VK_NUMPAD5, "Num 5"},  {VK_NUMPAD6, "Num 6"},  {VK_NUMPAD7, "Num 7"},
    {VK_NUMPAD8, "Num 8"},  {VK_NUMPAD9, "Num 9"},  {VK_DIVIDE, "Num /"},   {VK_MULTIPLY, "Num *"},
    {VK_SUBTRACT, "Num -"}, {VK_ADD, "Num +"},
    {VK_DECIMAL, "Num .(\x8F\xAC\x90\x94\x93\x5F)"},  // "Num .(小数点)"
};

// Index n is key F(n+1), so F6 is index 5.
const Key kFunction[] = {
    {VK_F1, "F1"}, {VK_F2, "F2"}, {VK_F3, "F3"}, {VK_F4, "F4"},   {VK_F5, "F5"},   {VK_F6, "F6"},
    {VK_F7, "F7"}, {VK_F8, "F8"}, {VK_F9, "F9"}, {VK_F10, "F10"}, {VK_F11, "F11"}, {VK_F12, "F12"},
};

// The order is that of K_LEFT to K_DELETE in key_map.cpp. Moving a row would give the key another
// slot, in the defaults and in files already saved.
const Key kCursor[] = {
    {VK_LEFT, "\x81\xA9"},   // "←"
    {VK_RIGHT, "\x81\xA8"},  // "→"
    {VK_UP, "\x81\xAA"},     // "↑"
    {VK_DOWN, "\x81\xAB"},   // "↓"
    {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"}, {VK_HOME, "Home"},
    {VK_END, "End"},      {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"},
};

const Key kSpecial[] = {
    {VK_RETURN, "Enter"}, {VK_ESCAPE, "ESC"}, {VK_SPACE, "Space"}, {VK_TAB, "TAB"},
};

// The VK_OEM codes are paired with the characters they carry on a Japanese keyboard; another
// layout may print other characters on these keys.
const Key kOther[] = {
    {VK_OEM_MINUS, "-"},
    {VK_OEM_7, "^"},
    {VK_OEM_5, "\\"},  // the yen key; a Japanese font shows the backslash as the yen sign
    {VK_BACK, "BS"},
    {VK_OEM_4, "["},
    {VK_OEM_6, "]"},
    {VK_OEM_3, "@"},
    {VK_OEM_PLUS, ";(\xBE\xD0\xBA\xDB\xDD)"},           // ";(ｾﾐｺﾛﾝ)"
    {VK_OEM_1, ":(\xBA\xDB\xDD)"},                      // ":(ｺﾛﾝ)"
    {VK_OEM_COMMA, ",(\xB6\xDD\xCF)"},                  // ",(ｶﾝﾏ)"
    {VK_OEM_PERIOD, ".(\xCB\xDF\xD8\xB5\xC4\xDE)"},     // ".(ﾋﾟﾘｵﾄﾞ)"
    {VK_OEM_2, "/"},
    {VK_OEM_102, "_"},
};

// The groups in record order, each with its keys and its name.
struct Group {
  const Key* keys;
  int count;
  const char* name;
};

// Takes the key count from the array type, so the count follows the table when a row is added. It
// needs a real array; a pointer would not match.
template <int N>
constexpr Group MakeGroup(const Key (&keys)[N], const char* name) {
  return Group{keys, N, name};
}

// Indexed by KeyGroup, so the rows keep the order of that enum. The counts must equal those in
// key_map.cpp: a key beyond the count there would be found here but have no slot.
const Group kGroups[KEYGROUP_COUNT] = {
    MakeGroup(kLetters, "\x83\x41\x83\x8B\x83\x74\x83\x40\x83\x78\x83\x62\x83\x67"),   // "アルファベット"
    MakeGroup(kDigits, "\x90\x94\x8E\x9A\x83\x4C\x81\x5B"),                           // "数字キー"
    MakeGroup(kNumpad, "\x83\x65\x83\x93\x83\x4C\x81\x5B"),                           // "テンキー"
    MakeGroup(kFunction, "\x83\x74\x83\x40\x83\x93\x83\x4E\x83\x56\x83\x87\x83\x93"),  // "ファンクション"
    MakeGroup(kCursor, "\x83\x4A\x81\x5B\x83\x5C\x83\x8B"),                           // "カーソル"
    MakeGroup(kSpecial, "\x8B\x40\x94\x5C"),                                          // "機能"
    MakeGroup(kOther, "\x82\xBB\x82\xCC\x91\xBC"),                                    // "その他"
};

// The group is tested first because the index limit is read from that group's row.
const Key* KeyAt(int group, int index) {
  if (group < 0 || group >= KEYGROUP_COUNT) return nullptr;
  if (index < 0 || index >= kGroups[group].count) return nullptr;
  return &kGroups[group].keys[index];
}

}  // namespace

// Searches the groups in record order and stops at the first match. VK_F3 passes over letters,
// digits and the pad and gives group 3, index 2. No virtual key stands in two tables, so the order
// of the search does not affect the result.
bool FindKeyPlace(UINT vk, KeyPlace* place) {
  for (int group = 0; group < KEYGROUP_COUNT; ++group) {
    for (int index = 0; index < kGroups[group].count; ++index) {
      if (kGroups[group].keys[index].vk == vk) {
        *place = KeyPlace{group, index};
        return true;
      }
    }
  }
  return false;
}

UINT VirtualKeyAt(int group, int index) {
  const Key* key = KeyAt(group, index);
  return key ? key->vk : 0;
}

// The result points to a constant string that lasts as long as the program; the caller must not
// free it.
const char* KeyName(int group, int index) {
  const Key* key = KeyAt(group, index);
  return key ? key->name : nullptr;
}

const char* KeyGroupName(int group) { return group >= 0 && group < KEYGROUP_COUNT ? kGroups[group].name : nullptr; }
