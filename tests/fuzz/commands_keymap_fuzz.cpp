// Loads arbitrary bytes as a key map file and checks that the load either
// takes exactly the first 1476 bytes (a full record of version 100) or leaves
// the map as it was, never writing outside the record; then translates every
// virtual key with every Shift/Ctrl state through whatever was loaded.
#include "commands/key_map_file.h"
#include "commands/key_names.h"
#include "commands/key_translation.h"

#include "win16/host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Guarded {
  unsigned char before[64];
  KeyMap map;
  unsigned char after[64];
};

std::string g_folder;

void Setup() {
  if (!g_folder.empty()) return;
  char pattern[] = "/tmp/kovra-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  g_folder = pattern;
  HostMapDrive('F', g_folder, DriveKind::Fixed);
  HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return 1; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  std::string host = g_folder + "/FUZZ.KEY";
  FILE* f = std::fopen(host.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  static Guarded g;
  std::memset(g.before, 0xA5, sizeof g.before);
  std::memset(g.after, 0x5A, sizeof g.after);
  SetDefaultKeyMap(&g.map);
  BYTE previous[KEYMAP_SIZE];
  KeyMapToBytes(g.map, previous);

  bool loaded = LoadKeyMap(&g.map, "F:\\FUZZ.KEY", true);
  for (unsigned char b : g.before) if (b != 0xA5) std::abort();
  for (unsigned char b : g.after) if (b != 0x5A) std::abort();

  BYTE now[KEYMAP_SIZE];
  KeyMapToBytes(g.map, now);
  if (loaded) {
    if (size < KEYMAP_SIZE || g.map.version != KEYMAP_VERSION) std::abort();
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
      bool known = LookUpKey(g.map, vk, shift, ctrl, &code);
      if (known != FindKeyPlace(vk, &place)) std::abort();
      if (known && code != LOWORD(GetKeySlot(g.map, place.group, modifier, place.index))) std::abort();
      KeyInput input{KeyMessage::KeyDown, vk, 0x40000000, shift, ctrl, false, false, true};
      KeyAction action = TranslateKeyMessage(g.map, input);
      if (action.handled != known || (known && action.code != code)) std::abort();
    }
  }
  return 0;
}
