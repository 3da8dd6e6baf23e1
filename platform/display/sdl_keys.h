// Host keys to virtual keys for the sdl display.
#pragma once

#include <SDL.h>

namespace display {

// The Japanese-keyboard virtual key for a host key (`sym` is the character
// or key the layout gives it unshifted); 0 for keys the layer does not know.
int VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode sym);

// Whether TranslateMessage makes a character from virtual key `vk` (the host's
// text for such a key is then not passed on a second time).
bool KeyTypesCharacter(int vk);

}  // namespace display
