// A window's values: long and word values, subclassing, properties, text
// and the enabled state.
#include "ipc/ipc.h"
#include "user/user_internal.h"
#include "win16/resources.h"
#include "win16/text.h"

#include <cstring>

using user::Window;

namespace {

// An integer name such as 12 becomes "#12", the same key as the string "#12". In string names
// ASCII letters are folded to upper case, so "Icon" and "ICON" reach one property. Callers rule
// out null first.
std::string PropKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  std::string key = name;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// The sign test comes first because a negative index cast to size_t would turn huge. With 6 extra
// bytes, a 4-byte value fits at index 2 (2 + 4 = 6) but not at index 3.
bool ExtraFits(const Window* w, int index, size_t bytes) {
  return index >= 0 && static_cast<size_t>(index) + bytes <= w->extra.size();
}

}  // namespace

LONG_PTR GetWindowLong(HWND hwnd, int index) {
  if (user::IsForeignWindow(hwnd)) return user::ForeignWindowLong(index);
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetWindowLong(hwnd, index);
  Window* w = user::Find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(w, index, 4)) return 0;
    LONG v;
    std::memcpy(&v, &w->extra[index], 4);
    return v;
  }
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case GWW_HINSTANCE: return static_cast<LONG_PTR>(HANDLE_VALUE(w->instance));
    case GWW_HWNDPARENT: return static_cast<LONG_PTR>(HANDLE_VALUE(GetParent(hwnd)));
    default: return 0;
  }
}

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = user::Find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(w, index, 2)) return 0;
    WORD v;
    std::memcpy(&v, &w->extra[index], 2);
    return v;
  }
  // Negative indexes reuse the switch in GetWindowLong and keep only the low 16 bits of its
  // result.
  return static_cast<WORD>(GetWindowLong(hwnd, index));
}

// Returns the previous value. A result of 0 can also mean an unknown window, the desktop, or an
// index that is out of range or not writable.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return 0;
  LONG_PTR old = GetWindowLong(hwnd, index);
  if (index >= 0) {
    if (!ExtraFits(w, index, 4)) return 0;
    LONG v = static_cast<LONG>(value);
    std::memcpy(&w->extra[index], &v, 4);
    return old;
  }
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure would leave the window deaf; keep the old one.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    // Only the stored bits change: setting WS_DISABLED here sends no WM_ENABLE and leaves the
    // focus alone, unlike EnableWindow.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    case GWL_ID: w->id = static_cast<WORD>(value); return old;
    case GWW_HINSTANCE: w->instance = MAKE_HANDLE(HINSTANCE, value); return old;
    default: return 0;
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = user::Find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(w, index, 2)) return 0;
    WORD old;
    std::memcpy(&old, &w->extra[index], 2);
    std::memcpy(&w->extra[index], &value, 2);
    return old;
  }
  if (index == GWW_ID || index == GWW_HINSTANCE) return static_cast<WORD>(SetWindowLong(hwnd, index, value));
  return 0;
}

// Calls the procedure directly without looking up the window. A subclass passes messages on this
// way to the procedure SetWindowLong returned.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, message, wParam, lParam);
}

// Replacing in place keeps each key at most once in the list, which lets GetProp and RemoveProp
// stop at the first match. A replaced handle is not freed here.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  Window* w = user::Find(hwnd);
  if (!w || !name) return FALSE;
  std::string key = PropKey(name);
  for (auto& p : w->props) {
    if (p.first == key) {
      p.second = data;
      return TRUE;
    }
  }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  Window* w = user::Find(hwnd);
  if (!w || !name) return nullptr;
  std::string key = PropKey(name);
  for (auto& p : w->props) {
    if (p.first == key) return p.second;
  }
  return nullptr;
}

// Hands the stored handle back without freeing it. A null result means either no such property or
// a stored null.
HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  Window* w = user::Find(hwnd);
  if (!w || !name) return nullptr;
  std::string key = PropKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (it->first == key) {
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  }
  return nullptr;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!user::Find(hwnd)) return FALSE;
  return user::Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Done before the lookups so that a failed call still leaves the caller an empty string.
  buffer[0] = '\0';
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetWindowText(hwnd, buffer, size);
  if (!user::Find(hwnd)) return 0;
  return static_cast<int>(user::Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetWindowTextLength(hwnd);
  if (!user::Find(hwnd)) return 0;
  return static_cast<int>(user::Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL IsWindowVisible(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteIsWindowVisible(hwnd);
  Window* w = user::Find(hwnd);
  return w && user::Visible(w);
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = user::Find(hwnd);
  return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Disabling an already disabled window compares true with true and returns early, so WM_ENABLE
  // is sent only on a real change.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    // The bit is set before the focus is dropped and WM_ENABLE is sent, so code run by either
    // already sees the window as disabled.
    w->style |= WS_DISABLED;
    user::ForgetFocus(w, false);
  }
  user::Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsIconic(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteIsIconic(hwnd);
  Window* w = user::Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteIsZoomed(hwnd);
  Window* w = user::Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}
