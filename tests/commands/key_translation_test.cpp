/*
 * Drives the step from a keyboard message to an action. LookUpKey turns a virtual key with Shift
 * and Ctrl into the code in its slot; TranslateKeyMessage adds the window's state and decides
 * whether a code is posted, a character goes to the incremental search, the search ends or the
 * message is left alone. The order of these decisions matters: F10 as a system key goes ahead of
 * the busy state, and the busy state goes ahead of the search.
 */
#include "commands/key_translation.h"

#include "commands/key_map.h"
#include "win16/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A map whose every slot holds its own byte offset in the record, so that a
// lookup shows exactly which slot it read.
KeyMap OffsetMap() {
  KeyMap map;
  SetDefaultKeyMap(&map);
  // Slot 0 holds 36 and slot 359 holds 1472. These fit in 16 bits, so the WORD that LookUpKey
  // returns carries the full offset.
  for (int i = 0; i < KEYMAP_SLOT_COUNT; ++i) map.slots[i] = static_cast<DWORD>(KEYMAP_SLOTS_OFFSET + i * 4);
  return map;
}

// The virtual keys of each group in key-index order, with the group's first
// byte, as the record's layout gives them.
struct GroupKeys {
  size_t offset;
  std::vector<UINT> keys;
};

std::vector<GroupKeys> Groups() {
  std::vector<GroupKeys> groups;
  GroupKeys letters{36, {}};
  for (UINT vk = 'A'; vk <= 'Z'; ++vk) letters.keys.push_back(vk);
  GroupKeys digits{452, {}};
  for (UINT vk = '0'; vk <= '9'; ++vk) digits.keys.push_back(vk);
  // From index 10 on the pad's keys are not in code order, so they are spelled out. The position
  // in this vector serves as the key index and must match the record.
  GroupKeys numpad{612, {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6F, 0x6A, 0x6D, 0x6B, 0x6E}};
  GroupKeys function{852, {}};
  for (UINT vk = 0x70; vk <= 0x7B; ++vk) function.keys.push_back(vk);
  GroupKeys cursor{1044, {0x25, 0x27, 0x26, 0x28, 0x21, 0x22, 0x24, 0x23, 0x2D, 0x2E}};
  GroupKeys special{1204, {0x0D, 0x1B, 0x20, 0x09}};
  GroupKeys other{1268, {0xBD, 0xDE, 0xDC, 0x08, 0xDB, 0xDD, 0xC0, 0xBB, 0xBA, 0xBC, 0xBE, 0xBF, 0xE2}};
  return {letters, digits, numpad, function, cursor, special, other};
}

KeyInput Down(UINT vk, bool shift = false, bool ctrl = false) {
  KeyInput input{};
  input.message = KeyMessage::KeyDown;
  input.key = vk;
  // A repeat count of 1 with bit 30 clear, which means a first press and not a held key.
  input.keyData = 1;
  input.shift = shift;
  input.ctrl = ctrl;
  return input;
}

KeyInput Char(char c, bool searching, bool searchTextEmpty) {
  KeyInput input{};
  input.message = KeyMessage::Char;
  input.key = static_cast<BYTE>(c);
  input.searching = searching;
  input.searchTextEmpty = searchTextEmpty;
  return input;
}

KeyMap DefaultMap() {
  KeyMap map;
  SetDefaultKeyMap(&map);
  return map;
}

}  // namespace

TEST(LookUpKey, EachGroupAndModifierBlockReadsItsOwnSlot) {
  KeyMap map = OffsetMap();
  // The modifier number is the position in both arrays: 0 plain, 1 Shift, 2 Ctrl, 3 both. This is
  // the order of the blocks inside a group.
  const bool shifts[] = {false, true, false, true};
  const bool ctrls[] = {false, false, true, true};
  for (const GroupKeys& group : Groups()) {
    size_t block = group.keys.size() * 4;
    for (int modifier = 0; modifier < 4; ++modifier) {
      for (size_t index = 0; index < group.keys.size(); ++index) {
        WORD code = 0xFFFF;
        ASSERT_TRUE(LookUpKey(map, group.keys[index], shifts[modifier], ctrls[modifier], &code))
            << "vk " << group.keys[index];
        // Ctrl+Delete, for example, must read 1044 + 2 * 40 + 9 * 4 = 1160.
        EXPECT_EQ(code, group.offset + modifier * block + index * 4)
            << "vk 0x" << std::hex << group.keys[index] << " modifier " << modifier;
      }
    }
  }
}

TEST(LookUpKey, TheDefaultMapGivesTheDefaultBindings) {
  struct Case {
    UINT vk;
    bool shift, ctrl;
    WORD code;
  };
  // Expected codes of 0 and CMD_NONE are not interchangeable: both are unbound, but the lookup
  // must return what the slot holds, which is 0 for Ctrl+Shift+G and the explicit no-command for
  // plain G.
  const Case cases[] = {
      {'C', false, false, CMD_COPY},
      {'C', true, false, CMD_COPY_BROWSE},
      {'C', false, true, CMD_PAGE_FORWARD},
      {'C', true, true, CMD_MARK_PAGE_FORWARD},
      {'G', false, false, CMD_NONE},
      {'G', true, true, 0},
      {'H', false, true, CMD_ADD_PATH_HISTORY},
      {'M', false, true, CMD_DISK_EJECT},
      {'0', false, false, CMD_REFRESH},
      {'5', false, false, 0xB655},
      {'6', true, false, 0xB516},
      {'7', true, false, CMD_NONE},
      {'9', false, true, 0xBB19},
      {'0', false, true, CMD_NONE},
      {VK_NUMPAD3, false, false, 0xB653},
      {VK_NUMPAD3, true, false, 0},  // the numeric pad has no Shift bindings
      {VK_SUBTRACT, false, false, CMD_SCREEN_TOP},
      {VK_ADD, false, false, CMD_SCREEN_END},
      {VK_DECIMAL, false, false, CMD_NONE},
      {VK_F1, false, false, CMD_QUICK_HELP},
      {VK_F5, false, false, CMD_LAUNCHER},
      {VK_F10, false, false, CMD_NONE},
      {VK_F10, true, false, 0},
      {VK_LEFT, false, true, CMD_CURSOR_FIRST},
      {VK_DOWN, true, false, CMD_MARK_DOWN},
      {VK_HOME, true, false, CMD_INVERT_MARKS},
      {VK_HOME, false, true, CMD_NONE},
      {VK_RETURN, false, false, CMD_AUTO_VIEW_CONFIRM},
      {VK_RETURN, true, false, CMD_AUTO_EDIT_CONFIRM},
      {VK_RETURN, false, true, CMD_OPEN_WITH},
      {VK_RETURN, true, true, 0},  // Ctrl+Shift+Enter: slot 1252 is empty
      {VK_SPACE, false, false, CMD_MARK_DOWN},
      {VK_TAB, false, false, CMD_NEXT_INSTANCE},
      {VK_OEM_5, false, false, CMD_ROOT_DIR},
      {VK_BACK, false, false, CMD_PARENT_DIR},
      {VK_OEM_3, false, false, CMD_SEARCH_START},
      {VK_OEM_4, false, true, CMD_MAXIMIZE},
      {VK_OEM_6, false, true, CMD_MINIMIZE},
      {VK_OEM_102, false, false, CMD_NONE},
  };
  KeyMap map = DefaultMap();
  for (const Case& c : cases) {
    WORD code = 0xFFFF;
    ASSERT_TRUE(LookUpKey(map, c.vk, c.shift, c.ctrl, &code));
    EXPECT_EQ(code, c.code) << "vk 0x" << std::hex << c.vk << " shift " << c.shift << " ctrl " << c.ctrl;
  }
}

TEST(LookUpKey, KeysOutsideTheMapAreNotFound) {
  KeyMap map = DefaultMap();
  WORD code = 0x1234;
  EXPECT_FALSE(LookUpKey(map, VK_SHIFT, true, false, &code));
  EXPECT_FALSE(LookUpKey(map, VK_F13, false, false, &code));
  EXPECT_EQ(code, 0x1234);
}

TEST(TranslateKeyMessage, PostsTheSlotEvenWhenItIsUnboundWithTheRepeatFlag) {
  KeyMap map = DefaultMap();
  KeyAction first = TranslateKeyMessage(map, Down(VK_DOWN));
  EXPECT_TRUE(first.handled);
  EXPECT_TRUE(first.postCommand);
  EXPECT_EQ(first.code, CMD_CURSOR_DOWN);
  EXPECT_EQ(first.repeat, 0);
  KeyInput held = Down(VK_DOWN);
  held.keyData = 0x40000001;  // bit 30: already down
  EXPECT_EQ(TranslateKeyMessage(map, held).repeat, 1);
  // An unbound slot is still posted and the key counts as handled, so translation does not filter
  // out such codes.
  for (WORD unbound : {static_cast<WORD>(0), CMD_NONE}) {
    KeyMap custom = map;
    // Turns the byte offset back into an array index: for C, (44 - 36) / 4 = 2.
    custom.slots[(KeySlotOffset(KEYGROUP_LETTERS, KEYMOD_PLAIN, 'C' - 'A') - KEYMAP_SLOTS_OFFSET) / 4] = unbound;
    KeyAction action = TranslateKeyMessage(custom, Down('C'));
    EXPECT_TRUE(action.handled);
    EXPECT_TRUE(action.postCommand);
    EXPECT_EQ(action.code, unbound);
  }
  // Only the code's low word is posted.
  KeyMap high = map;
  // 0x0001B400 loses its high word and gives 0xB400, the value of CMD_COPY.
  high.slots[0] = 0x0001B400;
  EXPECT_EQ(TranslateKeyMessage(high, Down('A')).code, CMD_COPY);
}

TEST(TranslateKeyMessage, LeavesKeysOutsideTheMapAndPlainCharactersAlone) {
  KeyMap map = DefaultMap();
  EXPECT_FALSE(TranslateKeyMessage(map, Down(VK_SHIFT, true)).handled);
  EXPECT_FALSE(TranslateKeyMessage(map, Down(VK_CAPITAL)).handled);
  EXPECT_FALSE(TranslateKeyMessage(map, Char('c', false, true)).handled);
}

TEST(TranslateKeyMessage, ABusyWindowSwallowsEveryKey) {
  KeyMap map = DefaultMap();
  // A mapped key, an unmapped one and a search character. Shift shows that busy is tested before
  // the map, since it would otherwise be left unhandled.
  for (KeyInput input : {Down('C'), Down(VK_SHIFT), Char('c', true, false)}) {
    input.busy = true;
    KeyAction action = TranslateKeyMessage(map, input);
    EXPECT_TRUE(action.handled);
    EXPECT_FALSE(action.postCommand);
    EXPECT_FALSE(action.sendSearchInput);
    EXPECT_FALSE(action.sendSearchEnd);
  }
}

TEST(TranslateKeyMessage, IncrementalSearchTakesCharactersAndDropsALeadingSpace) {
  KeyMap map = DefaultMap();
  KeyAction typed = TranslateKeyMessage(map, Char('k', true, true));
  EXPECT_TRUE(typed.handled);
  EXPECT_TRUE(typed.sendSearchInput);
  EXPECT_EQ(typed.character, 'k');
  EXPECT_FALSE(typed.postCommand);

  // The space is swallowed, not passed on: handled is true but nothing is sent. The caller
  // supplies searchTextEmpty, so the same character is accepted once text exists.
  KeyAction leadingSpace = TranslateKeyMessage(map, Char(' ', true, true));
  EXPECT_TRUE(leadingSpace.handled);
  EXPECT_FALSE(leadingSpace.sendSearchInput);

  KeyAction laterSpace = TranslateKeyMessage(map, Char(' ', true, false));
  EXPECT_TRUE(laterSpace.sendSearchInput);
  EXPECT_EQ(laterSpace.character, ' ');

  // A double-byte character arrives one byte at a time, and its lead byte must come through as
  // 0x95, not as a negative value.
  KeyAction leadByte = TranslateKeyMessage(map, Char('\x95', true, true));
  EXPECT_EQ(leadByte.character, 0x95);
}

TEST(TranslateKeyMessage, IncrementalSearchEndsOnEnterEscAndMovingKeys) {
  struct Case {
    UINT vk;
    bool endsSearch;
    bool posts;
    WORD code;
  };
  // Enter and ESC only end the search, although Enter has a command in the default map. Arrows and
  // page keys end it and post their command too. The remaining keys here are swallowed, even
  // Shift, which is left alone outside a search; typed text comes in as Char messages.
  const Case cases[] = {
      {VK_RETURN, true, false, 0}, {VK_ESCAPE, true, false, 0},
      {VK_LEFT, true, true, CMD_COLUMN_BACK}, {VK_RIGHT, true, true, CMD_COLUMN_FORWARD},
      {VK_UP, true, true, CMD_CURSOR_UP}, {VK_DOWN, true, true, CMD_CURSOR_DOWN},
      {VK_PRIOR, true, true, CMD_PAGE_BACK}, {VK_NEXT, true, true, CMD_PAGE_FORWARD},
      {'C', false, false, 0}, {VK_HOME, false, false, 0}, {VK_SPACE, false, false, 0},
      {VK_F1, false, false, 0}, {VK_SHIFT, false, false, 0},
  };
  KeyMap map = DefaultMap();
  for (const Case& c : cases) {
    KeyInput input = Down(c.vk);
    input.searching = true;
    KeyAction action = TranslateKeyMessage(map, input);
    EXPECT_TRUE(action.handled) << std::hex << c.vk;
    EXPECT_EQ(action.sendSearchEnd, c.endsSearch) << std::hex << c.vk;
    EXPECT_EQ(action.postCommand, c.posts) << std::hex << c.vk;
    EXPECT_EQ(action.code, c.code) << std::hex << c.vk;
  }
}

TEST(TranslateKeyMessage, OfTheSystemKeysOnlyF10IsTranslatedEvenWhenBusy) {
  KeyMap map = DefaultMap();
  // Index 9 in the function group is F10, so this is byte 852 + 2 * 48 + 36 = 984.
  SetKeySlot(&map, KEYGROUP_FUNCTION, KEYMOD_CTRL, 9, CMD_TREE);
  KeyInput f10 = Down(VK_F10, false, true);
  // Windows reports F10 as a system key even without Alt, so it would not reach its slot if system
  // keys were ignored altogether.
  f10.message = KeyMessage::SysKeyDown;
  f10.busy = true;
  f10.searching = true;
  KeyAction action = TranslateKeyMessage(map, f10);
  EXPECT_TRUE(action.handled);
  EXPECT_TRUE(action.postCommand);
  EXPECT_FALSE(action.sendSearchEnd);
  EXPECT_EQ(action.code, CMD_TREE);

  // C has a plain binding, but as a system key it must not fire. Leaving it and Alt+F4 unhandled
  // lets the normal system handling go on.
  KeyInput altC = Down('C');
  altC.message = KeyMessage::SysKeyDown;
  EXPECT_FALSE(TranslateKeyMessage(map, altC).handled);
  KeyInput altF4 = Down(VK_F4);
  altF4.message = KeyMessage::SysKeyDown;
  EXPECT_FALSE(TranslateKeyMessage(map, altF4).handled);
}
