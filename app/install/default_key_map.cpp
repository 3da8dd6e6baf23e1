// Build step: writes the default key map file that the program's home
// folder holds from the start, so a first start finds its keys and does
// not ask to create the file. A file already there (keys the user set)
// stays as it is. Usage: default_key_map FILE
#include "commands/key_map.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: default_key_map FILE\n");
    return 2;
  }
  if (std::FILE* existing = std::fopen(argv[1], "rb")) {
    std::fclose(existing);
    return 0;
  }
  KeyMap map;
  SetDefaultKeyMap(&map);
  BYTE bytes[KEYMAP_SIZE];
  KeyMapToBytes(map, bytes);
  // Written beside the target and renamed over it, so a running program
  // never reads half a map.
  std::string temporary = std::string(argv[1]) + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    std::perror(temporary.c_str());
    return 1;
  }
  bool written = std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
  written = std::fclose(out) == 0 && written;
  if (!written || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
