// The clipboard: blocks of global memory by format, one opener at a time, an
// owner told when its data go. CF_TEXT is shared with the desktop through
// the display: cp932 with CR LF here, UTF-8 with LF there.
#include "win16/clipboard.h"

#include "display/display.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"
#include "win16/window.h"

#include <cstring>
#include <map>
#include <string>

namespace {

struct Clipboard {
  bool open = false;
  HWND opener = nullptr;          // the window that has it open (may be null)
  HWND owner = nullptr;           // the window that last emptied it
  std::map<UINT, HGLOBAL> data;   // format -> the clipboard's block, in format order
  bool textChanged = false;       // CF_TEXT was set while open
  std::string hostSeen;           // the desktop's text when last taken or given

  // What the clipboard holds goes with the process. The global heap was set
  // up before the clipboard's first use, so it is still there now.
  ~Clipboard() {
    for (auto& entry : data) GlobalFree(entry.second);
  }
};

Clipboard& State() {
  static Clipboard clipboard;
  return clipboard;
}

// Host text as Windows text: LF becomes CR LF, CR LF stays.
std::string FromHost(const std::string& utf8) {
  std::string cp932 = Utf8ToCp932(utf8);
  std::string text;
  text.reserve(cp932.size() + cp932.size() / 8);
  for (size_t i = 0; i < cp932.size(); ++i) {
    if (cp932[i] == '\n' && (i == 0 || cp932[i - 1] != '\r')) text += '\r';
    text += cp932[i];
  }
  return text;
}

// Windows text as host text: CR LF becomes LF.
std::string ToHost(const std::string& cp932) {
  std::string text;
  text.reserve(cp932.size());
  for (size_t i = 0; i < cp932.size(); ++i) {
    if (cp932[i] == '\r' && i + 1 < cp932.size() && cp932[i + 1] == '\n') continue;
    text += cp932[i];
  }
  return Cp932ToUtf8(text);
}

// The text of a block: its bytes up to the first NUL or its end.
std::string BlockText(HGLOBAL block) {
  DWORD size = GlobalSize(block);
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return std::string();
  std::string text(bytes, strnlen(bytes, size));
  GlobalUnlock(block);
  return text;
}

// Frees every block and tells the owner its data are gone.
void Drop(Clipboard& c) {
  HWND owner = c.owner;
  for (auto& entry : c.data) GlobalFree(entry.second);
  c.data.clear();
  c.owner = nullptr;
  if (owner && IsWindow(owner)) SendMessage(owner, WM_DESTROYCLIPBOARD, 0, 0);
}

// Text another program put on the desktop's clipboard since the layer last
// looked replaces what the clipboard held.
void TakeHostText(Clipboard& c) {
  std::string utf8;
  if (!display::Current().ClipboardText(&utf8) || utf8 == c.hostSeen) return;
  c.hostSeen = utf8;
  std::string text = FromHost(utf8);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  if (!block) return;
  char* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  Drop(c);
  c.data[CF_TEXT] = block;
}

// The opener is gone when its window was destroyed with the clipboard open.
void ForgetDeadOpener(Clipboard& c) {
  if (c.open && c.opener && !IsWindow(c.opener)) {
    c.open = false;
    c.opener = nullptr;
  }
}

}  // namespace

BOOL OpenClipboard(HWND hwnd) {
  Clipboard& c = State();
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  ForgetDeadOpener(c);
  if (c.open) return c.opener == hwnd && hwnd ? TRUE : FALSE;
  c.open = true;
  c.opener = hwnd;
  c.textChanged = false;
  TakeHostText(c);
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = State();
  if (!c.open) return FALSE;
  c.open = false;
  c.opener = nullptr;
  if (c.textChanged) {
    c.textChanged = false;
    auto it = c.data.find(CF_TEXT);
    std::string utf8 = it == c.data.end() ? std::string() : ToHost(BlockText(it->second));
    if (display::Current().SetClipboardText(utf8)) c.hostSeen = utf8;
  }
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = State();
  if (!c.open) return FALSE;
  HWND opener = c.opener;
  Drop(c);
  c.owner = opener;
  // The desktop's clipboard is emptied too when the clipboard closes.
  c.textChanged = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = State();
  if (!c.open || format == 0 || !data || GlobalSize(data) == 0) return nullptr;
  HGLOBAL& slot = c.data[format];
  if (slot && slot != data) GlobalFree(slot);
  slot = data;
  if (format == CF_TEXT) c.textChanged = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = State();
  if (!c.open) return nullptr;
  auto it = c.data.find(format);
  return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = State();
  if (!c.open) TakeHostText(c);
  return c.data.count(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  Clipboard& c = State();
  if (!c.open) TakeHostText(c);
  return static_cast<int>(c.data.size());
}

UINT EnumClipboardFormats(UINT format) {
  Clipboard& c = State();
  if (!c.open) return 0;
  auto it = c.data.upper_bound(format);
  return it == c.data.end() ? 0 : it->first;
}

HWND GetClipboardOwner() {
  Clipboard& c = State();
  if (c.owner && !IsWindow(c.owner)) c.owner = nullptr;
  return c.owner;
}

HWND GetOpenClipboardWindow() {
  Clipboard& c = State();
  ForgetDeadOpener(c);
  return c.open ? c.opener : nullptr;
}

void HostSetClipboardText(const std::string& utf8) { display::Current().SetClipboardText(utf8); }

std::string HostClipboardText() {
  std::string utf8;
  display::Current().ClipboardText(&utf8);
  return utf8;
}
