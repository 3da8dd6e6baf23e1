#include "commands/key_translation.h"

#include "base/command_codes.h"
#include "commands/key_names.h"
#include "win16/keys.h"

namespace {

// Bit 30 of a key message's lParam: the key was already down.
constexpr DWORD kRepeatBit = 0x40000000;

KeyAction NotHandled() { return KeyAction{}; }

KeyAction Handled() {
  KeyAction action{};
  action.handled = true;
  return action;
}

// Posts the key's slot after what `action` already holds; a key the map does
// not hold is left to default handling.
KeyAction PostSlot(const KeyMap& map, const KeyInput& input, KeyAction action) {
  WORD code = 0;
  if (!LookUpKey(map, static_cast<UINT>(input.key), input.shift, input.ctrl, &code)) return NotHandled();
  action.handled = true;
  action.postCommand = true;
  action.code = code;
  action.repeat = (static_cast<DWORD>(input.keyData) & kRepeatBit) ? 1 : 0;
  return action;
}

// The keys that end an incremental search and still move the cursor.
bool EndsSearchAndMoves(WPARAM vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool LookUpKey(const KeyMap& map, UINT vk, bool shift, bool ctrl, WORD* code) {
  KeyPlace place{};
  if (!FindKeyPlace(vk, &place)) return false;
  *code = LOWORD(GetKeySlot(map, place.group, KeyModifier(shift, ctrl), place.index));
  return true;
}

KeyAction TranslateKeyMessage(const KeyMap& map, const KeyInput& input) {
  if (input.message == KeyMessage::SysKeyDown) {
    if (input.key != VK_F10) return NotHandled();
    return PostSlot(map, input, KeyAction{});
  }
  if (input.busy) return Handled();
  if (input.message == KeyMessage::Char) {
    if (!input.searching) return NotHandled();
    KeyAction action = Handled();
    if (!(input.searchTextEmpty && input.key == ' ')) {
      action.sendSearchInput = true;
      action.character = static_cast<WORD>(input.key);
    }
    return action;
  }
  KeyAction action{};
  if (input.searching) {
    if (input.key == VK_RETURN || input.key == VK_ESCAPE) {
      action = Handled();
      action.sendSearchEnd = true;
      return action;
    }
    // Any other key only produces its WM_CHAR for the search.
    if (!EndsSearchAndMoves(input.key)) return Handled();
    action.sendSearchEnd = true;
  }
  return PostSlot(map, input, action);
}
