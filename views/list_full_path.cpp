/*
 * Resolves a name in three tries, from most to least complete: drive and root, drive alone, root
 * alone. A name that fits none of them goes to JoinPath. Each of the three checks the length
 * before it copies into `out`, so an overlong name fails there instead of being cut.
 */
#include "views/list_full_path.h"

#include <cctype>
#include <cstring>

#include "base/drives.h"
#include "base/paths.h"
#include "views/file_list_win.h"

namespace {

// One less than the 304 bytes of a lastDirByDrive slot, which leaves room for the terminating
// null.
constexpr size_t kPathLimit = 303;

bool IsDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool Fits(const char* a, const char* b, const char* c) {
  return std::strlen(a) + std::strlen(b) + std::strlen(c) <= kPathLimit;
}

}  // namespace

bool FullPathOf(const FileListWin& w, const char* name, const char* directory, char* out) {
  out[0] = '\0';
  if (!name) return false;
  if (IsDriveLetter(name[0]) && name[1] == ':' && name[2] == '\\') {
    if (std::strlen(name) > kPathLimit) return false;
    std::strcpy(out, name);
    return true;
  }
  if (IsDriveLetter(name[0]) && name[1] == ':') {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Drives count from 1 and the slots from 0: "c:" gives drive 3 and slot 2.
    const int drive = letter - 'A' + 1;
    if (DriveType(drive) <= 1) return false;
    char root[4] = {letter, ':', '\\', '\0'};
    char** slots = w.environment().lastDirByDrive;
    const char* last = slots && slots[drive - 1] && slots[drive - 1][0] ? slots[drive - 1] : root;
    // Only a root such as "C:\" is 3 long and already ends in a backslash; "C:\WORK" needs one
    // added.
    const char* separator = std::strlen(last) > 3 ? "\\" : "";
    if (!Fits(last, separator, name + 2)) return false;
    std::strcpy(out, last);
    std::strcat(out, separator);
    std::strcat(out, name + 2);
    return true;
  }
  if (name[0] == '\\') {
    if (std::strlen(name) + 2 > kPathLimit) return false;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w.path[0])));
    out[1] = ':';
    std::strcpy(out + 2, name);
    return true;
  }
  return JoinPath(out, directory ? directory : w.path, name);
}
