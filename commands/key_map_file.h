// The key map file: reading and writing the 1476-byte record byte for byte,
// and the start-up load that offers to create a missing file.
#pragma once

#include "commands/key_map.h"

// Reads the key map file `path` (exclusive share) and, when exactly 1476 bytes
// were read and the version field is 100, copies the whole record, header
// included, over `map`; the header text is not compared and bytes past the
// record are ignored. On failure `map` is untouched and, when `showErrors`,
// an "Error!" box names the path: "キーマップファイルが開けません" for a file
// that cannot be opened or is short, "キーマップファイルは破損しているか古い
// バージョンです" for another version. Returns true when `map` was replaced.
bool LoadKeyMap(KeyMap* map, const char* path, bool showErrors);

// Writes `map` as the key map file `path`, through a temporary file renamed
// into place so that a failure leaves the old file whole. On failure a
// "Message!" box says "キーマップファイルが開けません". Returns true on success.
bool SaveKeyMap(const KeyMap& map, const char* path);

// What the start-up load ended with.
enum class KeyMapLoad {
  FromFile,       // the file was read into the map
  NewFileWritten, // the file was missing or bad; the user had the map written to it
  MapOnly,        // the file was missing or bad; the map in memory stays, nothing written
};

// Loads the key map as the main window does at start and on reload: the
// program's directory `programDir` becomes the current directory (so that a
// bare file name is found beside the program), then `path` is read without
// error boxes. When that fails a Yes/No/Cancel box "Kovra ｷｰﾏｯﾌﾟ読込み" offers
// to create the file; Yes writes the map held in memory to `path`, No and
// Cancel write nothing. Returns how it ended.
KeyMapLoad LoadKeyMapOrOfferNew(KeyMap* map, const char* path, const char* programDir);
