// The Edit control and the clipboard: the selection goes out as CF_TEXT
// and text comes in through the same path as typing, under the limit.
#include "user/controls/edit_internal.h"
#include "win16/clipboard.h"
#include "win16/kernel.h"

#include <cstring>

namespace user {
namespace edit {

void Copy(Edit& e) {
  size_t from = SelStart(e), to = SelEnd(e);
  if (from == to || (e.style & ES_PASSWORD)) return;
  if (!OpenClipboard(e.hwnd)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(to - from + 1));
  if (char* p = block ? static_cast<char*>(GlobalLock(block)) : nullptr) {
    std::memcpy(p, e.text.data() + from, to - from);
    p[to - from] = '\0';
    GlobalUnlock(block);
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}

void Cut(Edit& e) {
  if (e.style & ES_READONLY) {
    Copy(e);
    return;
  }
  if (SelStart(e) == SelEnd(e)) return;
  Copy(e);
  if (ReplaceSel(e, "", false)) Changed(e, true);
}

void Paste(Edit& e) {
  if (e.style & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (!OpenClipboard(e.hwnd)) return;
  std::string text;
  HANDLE block = GetClipboardData(CF_TEXT);
  if (const char* p = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    text.assign(p, strnlen(p, GlobalSize(block)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  if (!text.empty() && ReplaceSel(e, text, true)) Changed(e, true);
}

}  // namespace edit
}  // namespace user
