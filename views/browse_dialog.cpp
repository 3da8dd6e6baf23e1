#include "views/browse_dialog.h"

#include "views/tree_dialog.h"
#include "win16/win16.h"

#include <cstring>

// Until the browse list comes, a directory is chosen in the tree of the
// start path's drive and a file with the common open dialog.
bool Browse(W_Win* owner, const char* startPath, const char* pattern, char* pathOut, bool forDirectory,
            const RECT* rect) {
  char start[DOS_PATH_SIZE] = {};
  if (startPath && startPath[0]) {
    Cp932CopyCut(start, startPath, sizeof start);
  } else {
    GetWindowsDirectory(start, sizeof start);
    start[3] = '\0';
  }
  if (forDirectory) {
    int drive = (start[0] & ~0x20) - 'A' + 1;
    return ChooseByTree(owner, &drive, pathOut, rect);
  }
  char file[DOS_PATH_SIZE] = {};
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner ? owner->Handle() : nullptr;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = start;
  char filter[300] = {};
  const char* shown = pattern && pattern[0] ? pattern : "*.*";
  size_t length = std::strlen(shown);
  if (length * 2 + 3 < sizeof filter) {
    std::memcpy(filter, shown, length);
    std::memcpy(filter + length + 1, shown, length);
  }
  ofn.lpstrFilter = filter;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetOpenFileName(&ofn)) return false;
  std::memcpy(pathOut, file, sizeof file);
  return true;
}
