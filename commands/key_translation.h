// Key translation for the file list window: what a WM_KEYDOWN, WM_CHAR or
// WM_SYSKEYDOWN does, given the key map, the Shift/Ctrl state, the window's
// busy count and its incremental search. The window carries out the result:
// it sends the search messages, then posts the command to itself.
#pragma once

#include "commands/key_map.h"
#include "win16/types.h"

// The code of virtual key `vk` with the Shift/Ctrl state, as its slot holds it
// (0 and CMD_NONE included), into `code`. Returns false for a key the map does
// not hold.
bool LookUpKey(const KeyMap& map, UINT vk, bool shift, bool ctrl, WORD* code);

// The kind of key message.
enum class KeyMessage { KeyDown, Char, SysKeyDown };

// One key message with the state of the window that received it.
struct KeyInput {
  KeyMessage message;
  WPARAM key;            // the virtual key, or the character of WM_CHAR
  LPARAM keyData;        // the message's lParam: bit 30 is set for an auto-repeat
  bool shift;            // Shift is down
  bool ctrl;             // Ctrl is down
  bool busy;             // a command is executing in the window
  bool searching;        // incremental search is on
  bool searchTextEmpty;  // nothing has been typed into the search yet
};

// What the window does with a key message, in this order.
struct KeyAction {
  bool handled;          // the message was taken (else default handling)
  bool sendSearchEnd;    // send CMD_SEARCH_END to the window
  bool sendSearchInput;  // send CMD_SEARCH_INPUT with `character` in lParam's high word
  WORD character;
  bool postCommand;      // post WM_COMMAND `code` with `repeat` in lParam's high word
  WORD code;             // the slot's code; 0 and CMD_NONE are posted too (the dispatcher ignores them)
  WORD repeat;           // 1 for an auto-repeated key, else 0
};

// Decides what a key message does:
// - a busy window swallows every key (F10 as a system key excepted);
// - during incremental search a character goes to the search (a Space as the
//   first character is dropped), Enter and ESC end the search, the arrow and
//   page keys end it and then move, any other key does nothing;
// - a key the map holds posts its slot's code; others are not handled;
// - of the system keys only F10 is translated (through the function keys,
//   without the busy and search checks); every Alt combination is left alone.
KeyAction TranslateKeyMessage(const KeyMap& map, const KeyInput& input);
