// Window classes: registration, lookup and class values.
#include "ipc/ipc.h"
#include "user/user_internal.h"
#include "win16/resources.h"
#include "win16/text.h"

#include <cstring>
#include <list>

namespace user {
namespace {

// Stable addresses: windows point at their class.
std::list<Class>& Classes() {
  // Allocated on first use and never deleted, so no destructor runs at process exit.
  static std::list<Class>* classes = new std::list<Class>;
  return *classes;
}
ATOM nextAtom = 0xC000;

}  // namespace

// A value that IS_INTRESOURCE accepts is compared as an atom and never read as a pointer. Other
// names go through lstrcmpi, which folds single-byte ASCII letters, so "Edit" and "EDIT" find the
// same class. Returns null when nothing matches.
Class* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (Class& c : Classes()) {
      if (c.atom == atom) return &c;
    }
    return nullptr;
  }
  for (Class& c : Classes()) {
    if (lstrcmpi(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

// Destroys every Class, so no window's `cls` pointer may be used after this. Atom numbering starts
// over as well, so an atom kept from before can come to name a different class.
void ResetClasses() {
  Classes().clear();
  ResetSystemClasses();
  nextAtom = 0xC000;
}

}  // namespace user

using user::Class;

// Returns the new class's atom, or 0 when the name is missing, empty or an atom, the extra sizes
// are out of range, or the name is already registered in any letter case.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) return 0;
  // Rejecting negative sizes here matters for the cast to size_t further down, which would turn -1
  // into a huge allocation.
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 0x4000 || wc->cbWndExtra > 0x4000) return 0;
  if (user::FindClass(wc->lpszClassName)) return 0;
  Class c;
  c.name = wc->lpszClassName;
  c.atom = user::nextAtom++;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc ? wc->lpfnWndProc : DefWindowProc;
  c.wndExtra = wc->cbWndExtra;
  c.instance = wc->hInstance;
  c.icon = wc->hIcon;
  c.cursor = wc->hCursor;
  c.background = wc->hbrBackground;
  // A text menu name is copied, so the class does not depend on the caller's string staying alive.
  // A null or integer name has no text to copy and is kept as the bare value.
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
    c.menuText = wc->lpszMenuName;
  } else {
    c.menuName = wc->lpszMenuName;
  }
  c.extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  user::Classes().push_back(std::move(c));
  Class& stored = user::Classes().back();
  // menuName is set only now because moving a std::string can relocate its characters: a pointer
  // taken from the local `c` could dangle. The stored element does not move within the list, so
  // this pointer lasts as long as its menuText is left unchanged.
  if (!stored.menuText.empty()) stored.menuName = stored.menuText.c_str();
  return stored.atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  Class* c = user::FindClass(className);
  // Windows hold a pointer to their class, so a class still counted as in use must stay.
  if (!c || c->windows > 0) return FALSE;
  // Compares addresses, so exactly the element found above is removed.
  user::Classes().remove_if([c](const Class& x) { return &x == c; });
  return TRUE;
}

// The class name handed back is the caller's own argument, which may be an atom. The menu name may
// point into the stored class, so it must not be used after the class is unregistered.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  user::EnsureSystemClasses();
  Class* c = user::FindClass(className);
  if (!c || !wc) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = static_cast<int>(c->extra.size());
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menuName;
  wc->lpszClassName = className;
  return TRUE;
}

namespace {

Class* ClassOf(HWND hwnd) {
  user::Window* w = user::Find(hwnd);
  return w ? w->cls : nullptr;
}

// The class value at `index`; false for an unknown index.
bool ClassValue(Class* c, int index, LONG_PTR* value) {
  // Values are widened to LONG_PTR here; the Word accessors then keep only the low 16 bits.
  switch (index) {
    case GCL_MENUNAME: *value = reinterpret_cast<LONG_PTR>(c->menuName); return true;
    case GCW_HBRBACKGROUND: *value = static_cast<LONG_PTR>(HANDLE_VALUE(c->background)); return true;
    case GCW_HCURSOR: *value = static_cast<LONG_PTR>(HANDLE_VALUE(c->cursor)); return true;
    case GCW_HICON: *value = static_cast<LONG_PTR>(HANDLE_VALUE(c->icon)); return true;
    case GCW_HMODULE: *value = static_cast<LONG_PTR>(HANDLE_VALUE(c->instance)); return true;
    case GCW_CBWNDEXTRA: *value = c->wndExtra; return true;
    case GCW_CBCLSEXTRA: *value = static_cast<LONG_PTR>(c->extra.size()); return true;
    case GCL_WNDPROC: *value = reinterpret_cast<LONG_PTR>(c->proc); return true;
    case GCW_STYLE: *value = c->style; return true;
    case GCW_ATOM: *value = c->atom; return true;
    default: return false;
  }
}

// Accepts fewer indexes than ClassValue: the menu name, module, extra sizes and atom can be read
// but not changed, so setting them fails.
bool SetClassValue(Class* c, int index, LONG_PTR value) {
  switch (index) {
    case GCW_HBRBACKGROUND: c->background = MAKE_HANDLE(HBRUSH, value); return true;
    case GCW_HCURSOR: c->cursor = MAKE_HANDLE(HCURSOR, value); return true;
    case GCW_HICON: c->icon = MAKE_HANDLE(HICON, value); return true;
    case GCL_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); return true;
    case GCW_STYLE: c->style = static_cast<UINT>(value); return true;
    default: return false;
  }
}

}  // namespace

// An index of 0 or more is a byte offset into the class's extra bytes; a negative one selects a
// class field. 0 is returned on failure but can also be a real value.
WORD GetClassWord(HWND hwnd, int index) {
  Class* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    // The whole word must fit: with 4 extra bytes, offset 2 is accepted and offset 3 is refused.
    if (static_cast<size_t>(index) + 2 > c->extra.size()) return 0;
    WORD v;
    std::memcpy(&v, &c->extra[index], 2);
    return v;
  }
  LONG_PTR v = 0;
  return ClassValue(c, index, &v) ? static_cast<WORD>(v) : 0;
}

LONG_PTR GetClassLong(HWND hwnd, int index) {
  Class* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    // Four bytes are needed here, so a class with 4 extra bytes accepts only offset 0.
    if (static_cast<size_t>(index) + 4 > c->extra.size()) return 0;
    LONG v;
    std::memcpy(&v, &c->extra[index], 4);
    return v;
  }
  LONG_PTR v = 0;
  return ClassValue(c, index, &v) ? v : 0;
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  Class* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + 2 > c->extra.size()) return 0;
    WORD old;
    std::memcpy(&old, &c->extra[index], 2);
    std::memcpy(&c->extra[index], &value, 2);
    return old;
  }
  LONG_PTR old = 0;
  // The old value is read before the write replaces it. An index that is unknown or read-only
  // gives 0 and changes nothing.
  if (!ClassValue(c, index, &old) || !SetClassValue(c, index, value)) return 0;
  return static_cast<WORD>(old);
}

LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) {
  Class* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + 4 > c->extra.size()) return 0;
    // Extra bytes hold 32-bit values, so `value` is narrowed here, while class fields below
    // receive it at full LONG_PTR width.
    LONG old, v = static_cast<LONG>(value);
    std::memcpy(&old, &c->extra[index], 4);
    std::memcpy(&c->extra[index], &v, 4);
    return old;
  }
  LONG_PTR old = 0;
  if (!ClassValue(c, index, &old) || !SetClassValue(c, index, value)) return 0;
  return old;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  // Remote windows are handed to ipc first, before the local lookup and its argument checks.
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetClassName(hwnd, buffer, size);
  Class* c = ClassOf(hwnd);
  if (!c || !buffer || size <= 0) return 0;
  // Returns the bytes copied without the terminator; a long name is cut between characters.
  return static_cast<int>(Cp932CopyCut(buffer, c->name.c_str(), static_cast<size_t>(size)));
}
