/*
 * Holds the parts of drag and drop that need no window: the bytes of the dropped block, the held
 * keys packed into a message parameter, the choice between move and copy, and the splitting of a
 * path. DropKeysParam and DropKeysFromParam are two halves of one format, so the marker and the
 * key bits must change together.
 */
#include "views/drop_rules.h"

#include "base/paths.h"
#include "win16/shell.h"
#include "win16/text.h"

#include <cctype>
#include <cstring>

namespace {

// The low word that tells this program's drops from every other lParam.
constexpr WORD kKeysMarker = 0x4B44;
constexpr WORD kCtrl = 1;
constexpr WORD kShift = 2;

}  // namespace

std::string DropBlockBytes(const std::vector<std::string>& names, POINT point, bool nonClient) {
  DROPFILESHEADER header{};
  header.pFiles = sizeof header;
  header.x = static_cast<short>(point.x);
  header.y = static_cast<short>(point.y);
  header.fNC = nonClient ? 1 : 0;
  // The extra byte is the empty name that ends the list: names of 4 and 6 bytes need 5 + 7 + 1 =
  // 13 bytes after the header.
  size_t total = sizeof header + 1;
  for (const std::string& n : names) total += n.size() + 1;
  std::string bytes;
  bytes.reserve(total);
  bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  for (const std::string& n : names) {
    bytes.append(n);
    bytes.push_back('\0');
  }
  bytes.push_back('\0');
  return bytes;
}

LPARAM DropKeysParam(bool ctrl, bool shift) {
  return MAKELONG(kKeysMarker, (ctrl ? kCtrl : 0) | (shift ? kShift : 0));
}

bool DropKeysFromParam(LPARAM lParam, bool* ctrl, bool* shift) {
  // A high word above 3 is refused even with the marker present, and both outputs then stay
  // untouched.
  if (LOWORD(lParam) != kKeysMarker || (static_cast<DWORD>(lParam) >> 16) > (kCtrl | kShift)) return false;
  *ctrl = (HIWORD(lParam) & kCtrl) != 0;
  *shift = (HIWORD(lParam) & kShift) != 0;
  return true;
}

// Ctrl forces a copy even with Shift held; with neither key, the same drive means move and another
// drive copy.
bool DropIsMove(bool ctrl, bool shift, bool sameDrive) { return !ctrl && (shift || sameDrive); }

bool SplitDroppedPath(const char* path, char* out, char* name) {
  out[0] = name[0] = '\0';
  if (!path || !path[0] || EndsWithBackslash(path)) return false;
  // In code page 932 the second byte of a character can equal a backslash, so a plain byte search
  // could split inside a character.
  const char* last = Cp932FindLastByte(path, '\\');
  if (!last || !last[1] || std::strlen(last + 1) >= 262) return false;
  size_t folder = static_cast<size_t>(last - path);
  // "C:\X" has the folder "C:\"; "\\SERVER\SHARE\X" keeps its share.
  if (folder == 2 && path[1] == ':') folder = 3;
  if (folder == 0 || folder >= DOS_PATH_SIZE) return false;
  std::memcpy(out, path, folder);
  out[folder] = '\0';
  std::strcpy(name, last + 1);
  return true;
}

// A path without a drive letter never matches, so a drop from or to a network path copies unless
// Shift alone is held.
bool SameDriveLetter(const char* a, const char* b) {
  return HasDriveLetter(a) && HasDriveLetter(b) &&
         std::toupper(static_cast<unsigned char>(a[0])) == std::toupper(static_cast<unsigned char>(b[0]));
}
