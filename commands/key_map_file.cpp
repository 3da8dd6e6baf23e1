#include "commands/key_map_file.h"

#include "base/drives.h"
#include "base/text_file.h"
#include "win16/kernel.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>

namespace {

// "キーマップファイルが開けません\n%s"
const char kCannotOpenPath[] =
    "\x83\x4C\x81\x5B\x83\x7D\x83\x62\x83\x76\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8A\x4A\x82\xAF\x82\xDC"
    "\x82\xB9\x82\xF1\n%s";
// "キーマップファイルは破損しているか古いバージョンです\n%s"
const char kBadVersion[] =
    "\x83\x4C\x81\x5B\x83\x7D\x83\x62\x83\x76\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCD\x94\x6A\x91\xB9\x82\xB5"
    "\x82\xC4\x82\xA2\x82\xE9\x82\xA9\x8C\xC3\x82\xA2\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93\x82\xC5\x82\xB7\n%s";
// "キーマップファイルが開けません"
const char kCannotOpen[] =
    "\x83\x4C\x81\x5B\x83\x7D\x83\x62\x83\x76\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8A\x4A\x82\xAF\x82\xDC"
    "\x82\xB9\x82\xF1";
// "キーマップファイルが開けません\n新規キーマップファイルを作成します\n\n%s"
const char kOfferNew[] =
    "\x83\x4C\x81\x5B\x83\x7D\x83\x62\x83\x76\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8A\x4A\x82\xAF\x82\xDC"
    "\x82\xB9\x82\xF1\n\x90\x56\x8B\x4B\x83\x4C\x81\x5B\x83\x7D\x83\x62\x83\x76\x83\x74\x83\x40\x83\x43\x83\x8B"
    "\x82\xF0\x8D\xEC\x90\xAC\x82\xB5\x82\xDC\x82\xB7\n\n%s";
// "Kovra ｷｰﾏｯﾌﾟ読込み"
const char kOfferCaption[] = "Kovra \xB7\xB0\xCF\xAF\xCC\xDF\x93\xC7\x8D\x9E\x82\xDD";
const char kErrorCaption[] = "Error!";
const char kMessageCaption[] = "Message!";

// Formats `format` with `path`, the path cut to a whole path buffer without
// splitting a character, into `out`.
void FormatWithPath(char* out, size_t size, const char* format, const char* path) {
  // The path is shortened on its own first, so that a long one cannot split a two-byte character
  // in the message; a null path is shown as empty.
  char cut[DOS_PATH_SIZE];
  Cp932CopyCut(cut, path ? path : "", sizeof cut);
  std::snprintf(out, size, format, cut);
}

void ShowPathError(const char* format, const char* path) {
  char text[512];
  FormatWithPath(text, sizeof text, format, path);
  MessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Reads up to `count` bytes, going on after short reads; returns the bytes read.
UINT ReadFully(HFILE file, BYTE* buffer, UINT count) {
  UINT total = 0;
  while (total < count) {
    UINT got = _lread(file, buffer + total, count - total);
    // _lread returns an unsigned count, so the error value is cast to compare with it. This test
    // must come before the addition, or the error value would be added to the total. A return of 0
    // is the end of the file.
    if (got == static_cast<UINT>(HFILE_ERROR) || got == 0) break;
    total += got;
  }
  return total;
}

}  // namespace

bool LoadKeyMap(KeyMap* map, const char* path, bool showErrors) {
  BYTE bytes[KEYMAP_SIZE];
  UINT got = 0;
  OFSTRUCT info{};
  // A null or empty path is never passed to OpenFile; it counts as a file that cannot be opened.
  HFILE file = path && *path ? OpenFile(path, &info, OF_READ | OF_SHARE_EXCLUSIVE) : HFILE_ERROR;
  if (file != HFILE_ERROR) {
    // Only the record is read; whatever follows it in a longer file is ignored.
    got = ReadFully(file, bytes, KEYMAP_SIZE);
    _lclose(file);
  }
  // `got` is still 0 when the file did not open, so this one test covers both a failed open and a
  // short file.
  if (got != KEYMAP_SIZE) {
    if (showErrors) ShowPathError(kCannotOpenPath, path);
    return false;
  }
  // Decoded into a local record so that a wrong version leaves the caller's map as it was.
  KeyMap read;
  KeyMapFromBytes(bytes, &read);
  if (read.version != KEYMAP_VERSION) {
    if (showErrors) ShowPathError(kBadVersion, path);
    return false;
  }
  *map = read;
  return true;
}

bool SaveKeyMap(const KeyMap& map, const char* path) {
  BYTE bytes[KEYMAP_SIZE];
  KeyMapToBytes(map, bytes);
  TextFile file;
  // Write runs only if Open succeeded, and a short write counts as failure. Close stands on the
  // left of its own && below, so it is called even after a failure here.
  bool saved = file.Open(path, TextFile::MODE_CREATE, false) &&
               file.Write(bytes, static_cast<UINT>(KEYMAP_SIZE)) == KEYMAP_SIZE;
  // Close renames the temporary into place only when every write went through.
  saved = file.Close() && saved;
  if (!saved) MessageBox(nullptr, kCannotOpen, kMessageCaption, MB_OK | MB_ICONEXCLAMATION);
  return saved;
}

// `map` must hold a complete map on entry, such as the defaults, because Yes writes it to the file
// as it stands.
KeyMapLoad LoadKeyMapOrOfferNew(KeyMap* map, const char* path, const char* programDir) {
  // Done before the load, so a relative `path` means the same place for the load and for the save.
  // A null or empty directory leaves the current one in force.
  if (programDir && *programDir) ChangeDirectory(programDir, false);
  if (LoadKeyMap(map, path, false)) return KeyMapLoad::FromFile;
  char text[512];
  FormatWithPath(text, sizeof text, kOfferNew, path);
  if (MessageBox(nullptr, text, kOfferCaption, MB_YESNOCANCEL | MB_ICONINFORMATION) != IDYES) {
    return KeyMapLoad::MapOnly;
  }
  // SaveKeyMap has already shown its own box when it fails, so the failure is only reported as
  // MapOnly.
  return SaveKeyMap(*map, path) ? KeyMapLoad::NewFileWritten : KeyMapLoad::MapOnly;
}
