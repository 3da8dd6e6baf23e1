// Dropped files: reading the drop block of WM_DROPFILES.
#include "shell/drop_block.h"

#include "win16/kernel.h"
#include "win16/styles.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstring>

namespace shell {

// Walks the NUL-separated names from offset pFiles. If the list there is "A", "BC" and the closing
// NUL, `at` moves by 2, then by 3, then meets the empty name and returns true. An immediate NUL is
// a valid empty list. On false, `header` and `names` may already be partly filled.
bool ReadDropBlock(const void* data, size_t size, DROPFILESHEADER* header, std::vector<std::string>* names) {
  if (!data || size < sizeof(DROPFILESHEADER)) return false;
  const char* bytes = static_cast<const char*>(data);
  std::memcpy(header, bytes, sizeof *header);
  size_t at = header->pFiles;
  // The list may not overlap the header.
  if (at < sizeof(DROPFILESHEADER)) return false;
  names->clear();
  while (at < size) {
    const void* end = std::memchr(bytes + at, '\0', size - at);
    if (!end) return false;
    size_t length = static_cast<size_t>(static_cast<const char*>(end) - (bytes + at));
    if (length == 0) return true;  // the empty name ends the list
    names->emplace_back(bytes + at, length);
    at += length + 1;
  }
  // The last name ended exactly at the block's end, with no empty name to close the list.
  return false;
}

}  // namespace shell

namespace {

// The names of a locked drop block; false for a bad handle or block.
bool Names(HDROP drop, DROPFILESHEADER* header, std::vector<std::string>* names) {
  // A size of 0 skips the lock, so GlobalUnlock only runs after a successful GlobalLock.
  DWORD size = GlobalSize(drop);
  void* data = size ? GlobalLock(drop) : nullptr;
  if (!data) return false;
  bool ok = shell::ReadDropBlock(data, size, header, names);
  GlobalUnlock(drop);
  return ok;
}

}  // namespace

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  DROPFILESHEADER header;
  std::vector<std::string> names;
  if (!Names(drop, &header, &names)) return 0;
  // The count request has to be handled before the range test, which would reject 0xFFFF as an
  // index.
  if (index == 0xFFFF) return static_cast<UINT>(names.size());
  if (index >= names.size()) return 0;
  // This length leaves out the terminator, so the caller's buffer needs one byte more.
  if (!buffer) return static_cast<UINT>(names[index].size());
  if (size == 0) return 0;
  // `size` counts the terminator: with 4, at most 3 bytes are copied, or 2 if a double-byte
  // character would straddle the cut.
  return static_cast<UINT>(Cp932CopyCut(buffer, names[index].c_str(), size));
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  DROPFILESHEADER header;
  std::vector<std::string> names;
  if (!Names(drop, &header, &names)) return FALSE;
  if (point) *point = POINT{header.x, header.y};
  // The point is written in either case; only the result depends on fNC.
  return header.fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { GlobalFree(drop); }

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) return;
  LONG_PTR style = GetWindowLong(hwnd, GWL_EXSTYLE);
  style = accept ? (style | WS_EX_ACCEPTFILES) : (style & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
  SetWindowLong(hwnd, GWL_EXSTYLE, style);
}
