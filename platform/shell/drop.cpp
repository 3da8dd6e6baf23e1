// Dropped files: reading the drop block of WM_DROPFILES.
#include "shell/drop_block.h"

#include "user/user_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/styles.h"
#include "win16/text.h"
#include "win16/user.h"

#include <algorithm>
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

HDROP MakeDropBlock(const std::vector<std::string>& names, POINT point, bool nonClient) {
  DROPFILESHEADER header{};
  header.pFiles = sizeof header;
  header.x = static_cast<short>(point.x);
  header.y = static_cast<short>(point.y);
  header.fNC = nonClient ? 1 : 0;
  size_t size = sizeof header + 1;
  for (const std::string& n : names) size += n.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
  char* data = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!data) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(data, &header, sizeof header);
  size_t at = sizeof header;
  for (const std::string& n : names) {
    std::memcpy(data + at, n.c_str(), n.size() + 1);
    at += n.size() + 1;
  }
  GlobalUnlock(block);
  return block;
}

namespace {

bool TakesFiles(HWND hwnd) { return hwnd && (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES); }

// The first window at or below `hwnd` that takes files, depth first.
HWND FirstTaking(HWND hwnd) {
  if (TakesFiles(hwnd)) return hwnd;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (HWND found = FirstTaking(c)) return found;
  }
  return nullptr;
}

}  // namespace

void DeliverHostDrop(const std::vector<std::string>& hostPaths, POINT point, HWND top) {
  std::vector<std::string> names;
  for (const std::string& host : hostPaths) {
    char dos[DOS_PATH_SIZE];
    if (_dos_fromhost(host.c_str(), dos, sizeof dos) == 0) names.emplace_back(dos);
  }
  if (names.empty()) return;
  HWND target = user::LocalWindowFromPoint(point);
  if (!TakesFiles(target)) target = TakesFiles(target ? GetParent(target) : nullptr) ? GetParent(target) : nullptr;
  if (!target && top && IsWindow(top)) target = FirstTaking(top);
  if (!target) return;
  RECT client{};
  GetClientRect(target, &client);
  POINT at = point;
  ScreenToClient(target, &at);
  bool outside = at.x < client.left || at.y < client.top || at.x >= client.right || at.y >= client.bottom;
  HDROP block = MakeDropBlock(names, at, outside);
  if (block && !PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) GlobalFree(block);
}

}  // namespace shell

namespace {

// The block read last: a receiver asks for every name in turn (and for each
// name's length first), so a drop of many files is parsed once, not once
// per question. It is read again when the handle, the block's size, its
// place or its first and last bytes differ (a block freed without
// DragFinish and another one made under the same handle).
struct ReadBlock {
  HDROP handle = nullptr;
  const char* data = nullptr;  // where the block lay
  std::string bytes;
  DROPFILESHEADER header{};
  std::vector<std::string> names;
};

ReadBlock& LastRead() {
  static ReadBlock last;
  return last;
}

// The names of drop block `drop` and its header; false for a bad handle or block.
const ReadBlock* Names(HDROP drop) {
  DWORD size = GlobalSize(drop);
  const char* data = size ? static_cast<const char*>(GlobalLock(drop)) : nullptr;
  if (!data) return nullptr;
  ReadBlock& last = LastRead();
  const size_t ends = std::min<size_t>(size, 256);
  bool same = last.handle == drop && last.data == data && last.bytes.size() == size &&
              std::memcmp(last.bytes.data(), data, ends) == 0 &&
              std::memcmp(last.bytes.data() + size - ends, data + size - ends, ends) == 0;
  if (!same) {
    last.handle = nullptr;
    last.bytes.assign(data, size);
    last.data = data;
    if (shell::ReadDropBlock(last.bytes.data(), last.bytes.size(), &last.header, &last.names)) last.handle = drop;
  }
  GlobalUnlock(drop);
  return last.handle == drop ? &last : nullptr;
}

}  // namespace

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  const ReadBlock* block = Names(drop);
  if (!block) return 0;
  const std::vector<std::string>& names = block->names;
  if (index == 0xFFFF) return static_cast<UINT>(names.size());
  if (index >= names.size()) return 0;
  if (!buffer) return static_cast<UINT>(names[index].size());
  if (size == 0) return 0;
  return static_cast<UINT>(Cp932CopyCut(buffer, names[index].c_str(), size));
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  const ReadBlock* block = Names(drop);
  if (!block) return FALSE;
  if (point) *point = POINT{block->header.x, block->header.y};
  return block->header.fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
  ReadBlock& last = LastRead();
  if (last.handle == drop) {
    last = ReadBlock{};
  }
  GlobalFree(drop);
}

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) return;
  LONG_PTR style = GetWindowLong(hwnd, GWL_EXSTYLE);
  style = accept ? (style | WS_EX_ACCEPTFILES) : (style & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
  SetWindowLong(hwnd, GWL_EXSTYLE, style);
}
