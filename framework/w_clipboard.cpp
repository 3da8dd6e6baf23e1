// Clipboard helpers.
#include "framework/w_clipboard.h"

#include <cstring>

// Both helpers move raw bytes through a global block that is locked only for the copy. Reading
// leaves the block with the clipboard, while setting builds a new block and hands it over.
DWORD GetClipboardBytes(UINT format, void* buffer, size_t size) {
  HANDLE block = GetClipboardData(format);
  if (!block) return 0;
  DWORD count = GlobalSize(block);
  const void* bytes = GlobalLock(block);
  if (!bytes) return 0;
  // Another program's data can be of any size: never more than the buffer holds.
  if (count > size) count = static_cast<DWORD>(size);
  std::memcpy(buffer, bytes, count);
  GlobalUnlock(block);
  return count;
}

BOOL SetClipboardBytes(UINT format, const void* data, DWORD count) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, count == 0 ? 1 : count);
  if (!block) return FALSE;
  void* bytes = GlobalLock(block);
  if (count) std::memcpy(bytes, data, count);
  GlobalUnlock(block);
  if (!SetClipboardData(format, block)) {
    // Ownership passes to the clipboard only on success, so a refused block is freed here.
    GlobalFree(block);
    return FALSE;
  }
  return TRUE;
}
