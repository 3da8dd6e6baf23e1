// Loads arbitrary bytes as a key map file and checks that the load either
// takes exactly the first 1476 bytes (a full record of version 100) or leaves
// the map as it was, never writing outside the record; then translates every
// virtual key with every Shift/Ctrl state through whatever was loaded.
#include "commands/key_map_file.h"
#include "commands/key_names.h"
#include "commands/key_translation.h"

#include "tests/fuzz/fuzz_drive.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzFile("FUZZ.KEY", data, size);

  static Guarded<KeyMap> g;
  g.Arm();
  KeyMap& map = g.value;
  SetDefaultKeyMap(&map);
  BYTE previous[KEYMAP_SIZE];
  KeyMapToBytes(map, previous);

  bool loaded = LoadKeyMap(&map, path.c_str(), true);
  g.Check();

  BYTE now[KEYMAP_SIZE];
  KeyMapToBytes(map, now);
  if (loaded) {
    if (size < KEYMAP_SIZE || map.version != KEYMAP_VERSION) std::abort();
    if (std::memcmp(now, data, KEYMAP_SIZE) != 0) std::abort();
  } else if (std::memcmp(now, previous, KEYMAP_SIZE) != 0) {
    std::abort();
  }

  for (UINT vk = 0; vk < 0x100; ++vk) {
    for (int modifier = 0; modifier < KEYMOD_COUNT; ++modifier) {
      bool shift = (modifier & KEYMOD_SHIFT) != 0;
      bool ctrl = (modifier & KEYMOD_CTRL) != 0;
      WORD code = 0;
      KeyPlace place{};
      bool known = LookUpKey(map, vk, shift, ctrl, &code);
      if (known != FindKeyPlace(vk, &place)) std::abort();
      if (known && code != LOWORD(GetKeySlot(map, place.group, modifier, place.index))) std::abort();
      KeyInput input{KeyMessage::KeyDown, vk, 0x40000000, shift, ctrl, false, false, true};
      KeyAction action = TranslateKeyMessage(map, input);
      if (action.handled != known || (known && action.code != code)) std::abort();
    }
  }
  return 0;
}
