// Host keys to the virtual keys of the Japanese 106/109-key keyboard, for the
// sdl display: printable keys by the character they type unshifted, so a US
// keyboard reaches the same codes for the keys it has; the rest by position.
#include "display/sdl_keys.h"

#include "win16/keys.h"

namespace display {

namespace {

// The keys that type a character unshifted, by that character.
int VkForCharacter(int ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  if (ch >= 'A' && ch <= 'Z') return ch;
  if (ch >= '0' && ch <= '9') return ch;
  switch (ch) {
    case ' ': return VK_SPACE;
    case ':': return VK_OEM_1;
    case ';': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '@': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case 0xA5: return VK_OEM_5;  // a layout that names the key the yen sign
    case ']': return VK_OEM_6;
    case '^': return VK_OEM_7;
    case '_': return VK_OEM_102;
    // Characters no Japanese key types unshifted: the Japanese key in the
    // same place ("=" beside "-", "'" beside ";", "`" left of "1").
    case '=': return VK_OEM_7;
    case '\'': return VK_OEM_1;
    case '`': return VK_KANJI;
    default: return 0;
  }
}

}  // namespace

int VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode sym) {
  // Keys only a Japanese keyboard has, and the two that both type a
  // backslash there, go by position.
  switch (scancode) {
    case SDL_SCANCODE_INTERNATIONAL1: return VK_OEM_102;  // the "ro" key beside right Shift
    case SDL_SCANCODE_INTERNATIONAL3: return VK_OEM_5;    // the yen key beside Backspace
    case SDL_SCANCODE_INTERNATIONAL4: return VK_CONVERT;
    case SDL_SCANCODE_INTERNATIONAL5: return VK_NONCONVERT;
    case SDL_SCANCODE_INTERNATIONAL2: return VK_KANA;
    case SDL_SCANCODE_LANG5: return VK_KANJI;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;  // the extra key of 102-key keyboards
    default: break;
  }
  if (scancode == SDL_SCANCODE_GRAVE && sym == SDLK_UNKNOWN) return VK_KANJI;  // Zenkaku/Hankaku
  if (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) {
    switch (scancode) {
      case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
      case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
      case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
      case SDL_SCANCODE_KP_PLUS: return VK_ADD;
      case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
      case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
      case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
      default: return VK_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1);
    }
  }
  if (sym > 0x20 && sym < 0x7F) return VkForCharacter(sym);
  if (sym == 0xA5) return VkForCharacter(sym);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return VK_F1 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F16) return VK_F13 + (scancode - SDL_SCANCODE_F13);
  switch (scancode) {
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_HELP: return VK_HELP;
    default: return 0;
  }
}

bool KeyTypesCharacter(int vk) {
  if (vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return true;
  if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) return true;
  if (vk >= VK_OEM_1 && vk <= VK_OEM_3) return true;
  return (vk >= VK_OEM_4 && vk <= VK_OEM_7) || vk == VK_OEM_102;
}

}  // namespace display
