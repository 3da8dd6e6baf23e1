/*
 * Checks that a key map turns into a fixed byte record and that group, modifier and key index lead
 * to the right place in it. A record is 32 header bytes, a 4-byte version and 360 four-byte slots,
 * 1476 bytes in total. Slots are ordered by group, then modifier block, then key index, so
 * resizing or reordering a group moves the slots behind it. The name tests tie the same group and
 * index pairs to virtual keys and labels.
 */
#include "commands/key_map.h"

#include "commands/key_names.h"
#include "support/sandbox.h"
#include "win16/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> ReadFixture(const char* name) {
  // A file that can't be opened gives an empty vector rather than an error, so callers must check
  // the size before indexing.
  std::ifstream in(std::string(KOVRA_SOURCE_DIR) + "/tests/commands/fixtures/" + name, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<BYTE> BytesOf(const KeyMap& map) {
  std::vector<BYTE> bytes(KEYMAP_SIZE);
  KeyMapToBytes(map, bytes.data());
  return bytes;
}

DWORD LittleEndianAt(const std::vector<BYTE>& bytes, size_t offset) {
  // The top byte is cast before its shift because a byte of 0x80 or more, promoted to int, would
  // be shifted into the sign bit. Bytes 04 03 02 01 give 0x01020304.
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | static_cast<DWORD>(bytes[offset + 3]) << 24;
}

}  // namespace

// The fixture was written by hand from the tables of default bindings and
// explicit no-command slots, slot by slot, independently of this code.
TEST(DefaultKeyMap, IsTheHandWrittenFixtureByteForByte) {
  std::vector<BYTE> golden = ReadFixture("default_kovra16.key");
  ASSERT_EQ(golden.size(), KEYMAP_SIZE);
  KeyMap map;
  std::memset(&map, 0x5A, sizeof map);  // every byte must be written, none left over
  SetDefaultKeyMap(&map);
  std::vector<BYTE> bytes = BytesOf(map);
  // Comparing four bytes at a time makes a failure name the slot that differs: offset 44 is the
  // plain C key. Starting at 0 covers header and version too.
  for (size_t i = 0; i < KEYMAP_SIZE; i += 4) {
    ASSERT_EQ(LittleEndianAt(bytes, i), LittleEndianAt(golden, i)) << "at offset " << i;
  }
  // 22 characters of text, ten zero bytes to fill the header to 32, then version 100 ('d' is 0x64)
  // as a little-endian DWORD.
  EXPECT_EQ(std::memcmp(bytes.data(), "Kovra Key Map Ver.1.00\0\0\0\0\0\0\0\0\0\0d\0\0\0", 36), 0);
}

TEST(KeyMapRecord, IsWrittenLittleEndianFieldByFieldAndReadBack) {
  KeyMap map;
  std::memset(&map, 0, sizeof map);
  std::memcpy(map.header, "XYZ", 3);
  map.version = 0x01020304;
  // The index goes into both halves of the value, so slot 1 holds 0xA0010001 and a slot written to
  // the wrong place or in the wrong byte order shows up.
  for (int i = 0; i < KEYMAP_SLOT_COUNT; ++i) map.slots[i] = 0xA0000000u + static_cast<DWORD>(i) * 0x10001u;
  std::vector<BYTE> bytes = BytesOf(map);
  EXPECT_EQ(bytes[0], 'X');
  EXPECT_EQ(bytes[31], 0);
  EXPECT_EQ(bytes[32], 0x04);
  EXPECT_EQ(bytes[35], 0x01);
  EXPECT_EQ(LittleEndianAt(bytes, 36), 0xA0000000u);
  EXPECT_EQ(bytes[1472], 0x67);  // slot 359 = 0xA1670167
  EXPECT_EQ(bytes[1475], 0xA1);
  KeyMap back;
  KeyMapFromBytes(bytes.data(), &back);
  EXPECT_EQ(std::memcmp(back.header, map.header, sizeof map.header), 0);
  EXPECT_EQ(back.version, map.version);
  for (int i = 0; i < KEYMAP_SLOT_COUNT; ++i) ASSERT_EQ(back.slots[i], map.slots[i]) << i;
}

TEST(KeyMapSlots, EachGroupAndModifierBlockStartsAtItsOffset) {
  struct Case {
    KeyGroup group;
    int keys;
    size_t offset;
  };
  const Case cases[] = {
      {KEYGROUP_LETTERS, 26, 36},   {KEYGROUP_DIGITS, 10, 452}, {KEYGROUP_NUMPAD, 15, 612},
      {KEYGROUP_FUNCTION, 12, 852}, {KEYGROUP_CURSOR, 10, 1044}, {KEYGROUP_SPECIAL, 4, 1204},
      {KEYGROUP_OTHER, 13, 1268},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyGroupSize(c.group), c.keys);
    for (int modifier = 0; modifier < KEYMOD_COUNT; ++modifier) {
      // For the digits with Ctrl (modifier 2) the block starts at 452 + 2 * 10 * 4 = 532, and the
      // 9 key, index 9, sits at 568.
      size_t block = c.offset + static_cast<size_t>(modifier * c.keys * 4);
      EXPECT_EQ(KeySlotOffset(c.group, modifier, 0), block) << c.group << "/" << modifier;
      EXPECT_EQ(KeySlotOffset(c.group, modifier, c.keys - 1), block + static_cast<size_t>(c.keys - 1) * 4);
    }
  }
  // Ctrl+Shift+Enter, the last block of the special keys.
  EXPECT_EQ(KeySlotOffset(KEYGROUP_SPECIAL, KeyModifier(true, true), 0), 1252u);
  // The other keys' last slot is the record's last four bytes.
  EXPECT_EQ(KeySlotOffset(KEYGROUP_OTHER, KEYMOD_CTRL_SHIFT, 12), KEYMAP_SIZE - 4);
}

TEST(KeyMapSlots, EverySlotBelongsToExactlyOneKey) {
  std::set<size_t> offsets;
  for (int group = 0; group < KEYGROUP_COUNT; ++group) {
    for (int modifier = 0; modifier < KEYMOD_COUNT; ++modifier) {
      for (int index = 0; index < KeyGroupSize(group); ++index) {
        // insert reports false for an offset already seen, so two keys sharing a slot fail here.
        // With 90 keys and four modifiers, 360 distinct offsets mean no slot is left over.
        EXPECT_TRUE(offsets.insert(KeySlotOffset(group, modifier, index)).second);
      }
    }
  }
  EXPECT_EQ(offsets.size(), static_cast<size_t>(KEYMAP_SLOT_COUNT));
  EXPECT_EQ(*offsets.begin(), KEYMAP_SLOTS_OFFSET);
}

TEST(KeyMapSlots, OutsideTheGroupReadsZeroAndStoresNothing) {
  KeyMap map;
  SetDefaultKeyMap(&map);
  KeyMap before = map;
  struct Case {
    // Each case steps one past an end or below zero in a single argument: the special keys have
    // indexes 0 to 3, and so do the modifiers.
    int group, modifier, index;
  } cases[] = {{KEYGROUP_SPECIAL, 0, 4}, {KEYGROUP_LETTERS, 0, -1}, {KEYGROUP_LETTERS, 4, 0},
               {KEYGROUP_LETTERS, -1, 0}, {KEYGROUP_COUNT, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    // 0 can stand for no slot because the slots begin at byte 36.
    EXPECT_EQ(KeySlotOffset(c.group, c.modifier, c.index), 0u);
    EXPECT_EQ(GetKeySlot(map, c.group, c.modifier, c.index), 0u);
    EXPECT_FALSE(SetKeySlot(&map, c.group, c.modifier, c.index, CMD_COPY));
  }
  EXPECT_EQ(std::memcmp(&map, &before, sizeof map), 0);
}

TEST(KeyMapSlots, ZeroAndNoCommandAreUnbound) {
  EXPECT_FALSE(IsBoundSlot(0));
  EXPECT_FALSE(IsBoundSlot(CMD_NONE));
  EXPECT_TRUE(IsBoundSlot(CMD_COPY));
  EXPECT_TRUE(IsBoundSlot(CMD_ADD_PATH_HISTORY));  // bound, although not in the command table
}

TEST(KeyNames, EveryGroupNamesAndSelectsAsManyKeysAsItHasSlots) {
  std::set<UINT> keys;
  for (int group = 0; group < KEYGROUP_COUNT; ++group) {
    ASSERT_NE(KeyGroupName(group), nullptr);
    for (int index = 0; index < KeyGroupSize(group); ++index) {
      ASSERT_NE(KeyName(group, index), nullptr) << group << "/" << index;
      UINT vk = VirtualKeyAt(group, index);
      // The set spans the groups, so a virtual key listed in two groups fails as well.
      // FindKeyPlace must then be the exact inverse of VirtualKeyAt.
      EXPECT_TRUE(keys.insert(vk).second) << "virtual key " << vk << " selects two keys";
      KeyPlace place{};
      ASSERT_TRUE(FindKeyPlace(vk, &place));
      EXPECT_EQ(place.group, group);
      EXPECT_EQ(place.index, index);
    }
    EXPECT_EQ(KeyName(group, KeyGroupSize(group)), nullptr);
  }
  EXPECT_EQ(KeyGroupName(KEYGROUP_COUNT), nullptr);
  EXPECT_EQ(KeyName(-1, 0), nullptr);
}

TEST(KeyNames, AreTheNamesTheKeyDialogsShow) {
  struct Case {
    KeyGroup group;
    int index;
    UINT vk;
    const char* name;  // UTF-8
  };
  // Index order is not virtual key order: the numeric pad goes from 9 (0x69) to / (0x6F) and back
  // to * (0x6A), and Right (0x27) comes before Up (0x26). In such groups an index can't be
  // computed by subtracting a base code.
  const Case cases[] = {
      {KEYGROUP_LETTERS, 0, 'A', "A"},
      {KEYGROUP_LETTERS, 25, 'Z', "Z"},
      {KEYGROUP_DIGITS, 0, '0', "0"},
      {KEYGROUP_DIGITS, 9, '9', "9"},
      {KEYGROUP_NUMPAD, 0, VK_NUMPAD0, "Num 0"},
      {KEYGROUP_NUMPAD, 9, 0x69, "Num 9"},
      {KEYGROUP_NUMPAD, 10, 0x6F, "Num /"},
      {KEYGROUP_NUMPAD, 11, 0x6A, "Num *"},
      {KEYGROUP_NUMPAD, 12, 0x6D, "Num -"},
      {KEYGROUP_NUMPAD, 13, 0x6B, "Num +"},
      {KEYGROUP_NUMPAD, 14, 0x6E, u8"Num .(小数点)"},
      {KEYGROUP_FUNCTION, 0, 0x70, "F1"},
      {KEYGROUP_FUNCTION, 9, 0x79, "F10"},
      {KEYGROUP_FUNCTION, 11, 0x7B, "F12"},
      {KEYGROUP_CURSOR, 0, 0x25, u8"←"},
      {KEYGROUP_CURSOR, 1, 0x27, u8"→"},
      {KEYGROUP_CURSOR, 2, 0x26, u8"↑"},
      {KEYGROUP_CURSOR, 3, 0x28, u8"↓"},
      {KEYGROUP_CURSOR, 4, 0x21, "PageUp"},
      {KEYGROUP_CURSOR, 5, 0x22, "PageDown"},
      {KEYGROUP_CURSOR, 6, 0x24, "Home"},
      {KEYGROUP_CURSOR, 7, 0x23, "End"},
      {KEYGROUP_CURSOR, 8, 0x2D, "Insert"},
      {KEYGROUP_CURSOR, 9, 0x2E, "Delete"},
      {KEYGROUP_SPECIAL, 0, 0x0D, "Enter"},
      {KEYGROUP_SPECIAL, 1, 0x1B, "ESC"},
      {KEYGROUP_SPECIAL, 2, 0x20, "Space"},
      {KEYGROUP_SPECIAL, 3, 0x09, "TAB"},
      {KEYGROUP_OTHER, 0, 0xBD, "-"},
      {KEYGROUP_OTHER, 1, 0xDE, "^"},
      {KEYGROUP_OTHER, 2, 0xDC, "\\"},
      {KEYGROUP_OTHER, 3, 0x08, "BS"},
      {KEYGROUP_OTHER, 4, 0xDB, "["},
      {KEYGROUP_OTHER, 5, 0xDD, "]"},
      {KEYGROUP_OTHER, 6, 0xC0, "@"},
      {KEYGROUP_OTHER, 7, 0xBB, u8";(ｾﾐｺﾛﾝ)"},
      {KEYGROUP_OTHER, 8, 0xBA, u8":(ｺﾛﾝ)"},
      {KEYGROUP_OTHER, 9, 0xBC, u8",(ｶﾝﾏ)"},
      {KEYGROUP_OTHER, 10, 0xBE, u8".(ﾋﾟﾘｵﾄﾞ)"},
      {KEYGROUP_OTHER, 11, 0xBF, "/"},
      {KEYGROUP_OTHER, 12, 0xE2, "_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(KeyName(c.group, c.index)), sj(c.name)) << c.group << "/" << c.index;
    EXPECT_EQ(VirtualKeyAt(c.group, c.index), c.vk) << c.group << "/" << c.index;
  }
  const char* groups[] = {u8"アルファベット", u8"数字キー", u8"テンキー", u8"ファンクション",
                          u8"カーソル",       u8"機能",     u8"その他"};
  for (int group = 0; group < KEYGROUP_COUNT; ++group) EXPECT_EQ(std::string(KeyGroupName(group)), sj(groups[group]));
}

TEST(KeyNames, KeysOutsideTheMapHaveNoPlace) {
  // Several of these lie right beside mapped codes: 0x40 and 0x5B frame A to Z, VK_F13 follows
  // F12, and VK_SEPARATOR (0x6C) falls between the pad's + (0x6B) and - (0x6D), so a plain range
  // check would wrongly accept it.
  const UINT others[] = {0, VK_SHIFT, VK_CONTROL, VK_MENU, VK_F13, VK_SEPARATOR, VK_CLEAR, VK_PAUSE, 0x40, 0x5B, 0xFF};
  for (UINT vk : others) {
    KeyPlace place{7, 7};
    EXPECT_FALSE(FindKeyPlace(vk, &place)) << vk;
    EXPECT_EQ(place.group, 7);
  }
}
