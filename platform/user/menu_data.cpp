// Menu objects: handles, building and changing menus, reading their items,
// and loading them from RT_MENU resources.
#include "user/menu_internal.h"
#include "win16/text.h"

#include <cctype>
#include <cstring>
#include <map>
#include <memory>

namespace user {
namespace {

// Keeps menus in one table keyed by handle value; the table owns the Menu objects, and an item
// refers to its popup by handle, so a handle whose menu is gone simply finds nothing. The exported
// calls resolve a handle with FindMenu, and those that name an item go through Locate, which
// searches by position or by command id. New items are built by MakeItem before a list is changed,
// so a refused item leaves the menu as it was. LoadMenu parses a resource, then lets Fill build
// the menu through the same AppendMenu that programs call. Destroying a menu takes its popups with
// it.
std::map<unsigned, std::unique_ptr<Menu>>& Table() {
  static std::map<unsigned, std::unique_ptr<Menu>> table;
  return table;
}

// Menu handles are 16-bit values that travel in WM_INITMENU and
// WM_MENUSELECT; they come from a block of their own.
constexpr unsigned kFirstHandle = 0x8000, kLastHandle = 0xFFF0;
// The value to try next. It moves on after each attempt, so a freed handle is not handed out again
// until the counter has gone round the block.
unsigned nextHandle = kFirstHandle;

// Tries each value of the block at most once, 0x7FF1 in all, wrapping from 0xFFF0 to 0x8000 and
// passing over values still in use. Returns null when the whole block is taken.
HMENU NewMenu(bool popup) {
  auto& table = Table();
  for (unsigned tries = 0; tries <= kLastHandle - kFirstHandle; ++tries) {
    unsigned value = nextHandle;
    nextHandle = nextHandle >= kLastHandle ? kFirstHandle : nextHandle + 1;
    if (table.count(value)) continue;
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    table[value] = std::move(m);
    return MAKE_HANDLE(HMENU, value);
  }
  return nullptr;
}

// Where an item named by `position` and `flags` lives: its menu and index.
struct Place {
  Menu* menu = nullptr;
  size_t index = 0;
};

// Searches depth first in item order, so a match inside a popup wins over a later item of the
// outer menu. A popup item matches by its handle value, since it has no command id; separators
// never match.
bool FindByCommand(Menu* m, UINT id, Place* out, int depth) {
  if (depth > 16) return false;  // a popup reachable from itself stops here
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    if (item.flags & MF_POPUP) {
      if (static_cast<UINT>(HANDLE_VALUE(item.popup)) == id) {
        *out = Place{m, i};
        return true;
      }
      if (Menu* sub = FindMenu(item.popup)) {
        if (FindByCommand(sub, id, out, depth + 1)) return true;
      }
    } else if (item.id == id && !IsSeparator(item)) {
      *out = Place{m, i};
      return true;
    }
  }
  return false;
}

// Finds the item for the calls that take MF_BYPOSITION or a command id. A position looks at `menu`
// alone, while an id also searches its popups, so out->menu may be a different menu from the one
// passed in. Ids are compared as 16 bits.
bool Locate(HMENU menu, UINT position, UINT flags, Place* out) {
  Menu* m = FindMenu(menu);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    if (position >= m->items.size()) return false;
    *out = Place{m, position};
    return true;
  }
  return FindByCommand(m, position & 0xFFFF, out, 0);
}

// True when `inner` is `outer` or is reachable from it.
bool Contains(HMENU outer, HMENU inner, int depth) {
  if (outer == inner) return true;
  Menu* m = FindMenu(outer);
  if (!m || depth > 16) return false;
  for (const MenuItem& item : m->items) {
    if ((item.flags & MF_POPUP) && Contains(item.popup, inner, depth + 1)) return true;
  }
  return false;
}

// Builds an item from the arguments of AppendMenu and its kin; false when
// they name no valid popup.
bool MakeItem(HMENU owner, UINT flags, UINT id, LPCSTR text, MenuItem* out) {
  MenuItem item;
  item.flags = flags & ~(MF_BYPOSITION | MF_END);
  if (item.flags & MF_POPUP) {
    item.popup = MAKE_HANDLE(HMENU, id & 0xFFFF);
    Menu* sub = FindMenu(item.popup);
    // Refuses a popup that is the owner or already leads to it. If A opens B, appending A to B
    // fails here, as the two would otherwise contain each other.
    if (!sub || Contains(item.popup, owner, 0)) return false;
    // A menu made by CreateMenu becomes a popup once an item opens it.
    sub->popup = true;
  } else {
    item.id = id & 0xFFFF;
  }
  // The separator flag wins over the popup and bitmap flags, and the item keeps neither id nor
  // popup.
  if (item.flags & MF_SEPARATOR) {
    item.flags &= ~(MF_POPUP | MF_BITMAP);
    item.id = 0;
    item.popup = nullptr;
  } else if (item.flags & MF_BITMAP) {
    // For a bitmap item the string argument carries the bitmap handle, so it must not be read as
    // text. An owner-drawn item's argument is not read either, and its text stays empty.
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  } else if (!(item.flags & MF_OWNERDRAW) && text) {
    item.text = text;
  }
  *out = std::move(item);
  return true;
}

void DestroyTree(HMENU menu, int depth) {
  auto& table = Table();
  auto it = table.find(static_cast<unsigned>(HANDLE_VALUE(menu)));
  if (it == table.end() || depth > 16) return;
  // The menu leaves the table before its popups are visited, so a path leading back to it finds
  // nothing. `gone` keeps the item list alive during the loop.
  std::unique_ptr<Menu> gone = std::move(it->second);
  table.erase(it);
  for (const MenuItem& item : gone->items) {
    if (item.flags & MF_POPUP) DestroyTree(item.popup, depth + 1);
  }
}

// Adds the items of a template to `menu`; false when a popup cannot be made.
bool Fill(HMENU menu, const std::vector<MenuTemplateItem>& items) {
  for (const MenuTemplateItem& t : items) {
    UINT flags = t.flags & ~MF_END;
    UINT id = t.id;
    if (flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      // The popup is filled before it is attached, so on failure it is still on its own and is
      // destroyed here with whatever it already holds.
      if (!sub || !Fill(sub, t.items)) {
        DestroyMenu(sub);
        return false;
      }
      // AppendMenu takes a popup's handle in the id argument.
      id = static_cast<UINT>(HANDLE_VALUE(sub));
    } else if (t.text.empty() && t.id == 0) {
      flags |= MF_SEPARATOR;
    }
    if (!AppendMenu(menu, flags, id, t.text.c_str())) {
      // The append failed, so no menu refers to the new popup and nothing else would destroy it.
      if (flags & MF_POPUP) DestroyMenu(MAKE_HANDLE(HMENU, id));
      return false;
    }
  }
  return true;
}

}  // namespace

// The pointer belongs to the table and lasts until that menu is destroyed. Adding other menus does
// not move it, but adding or removing items can move the MenuItem objects inside.
Menu* FindMenu(HMENU menu) {
  auto& table = Table();
  auto it = table.find(static_cast<unsigned>(HANDLE_VALUE(menu)));
  return it == table.end() ? nullptr : it->second.get();
}

bool IsSeparator(const MenuItem& item) {
  return (item.flags & MF_SEPARATOR) != 0;
}

// "E&xit" gives 'X', "A&&B" gives 0, and "S&&&ave" gives 'A' because the first two "&" are taken
// as a pair. An "&" at the very end is ignored.
int Mnemonic(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsDBCSLeadByte(c) && i + 1 < text.size()) {
      ++i;  // a trail byte is never an "&"
      continue;
    }
    if (c != '&' || i + 1 >= text.size()) continue;
    unsigned char next = static_cast<unsigned char>(text[i + 1]);
    if (next == '&') {
      ++i;  // "&&" shows one "&"
      continue;
    }
    return next < 0x80 ? std::toupper(next) : next;
  }
  return 0;
}

void DestroyMenuObjects(HMENU menu) { DestroyTree(menu, 0); }

// Handles start again at 0x8000, so a value kept from before the reset may later name a different
// menu.
void ResetMenus() {
  Table().clear();
  nextHandle = kFirstHandle;
}

}  // namespace user

using user::Menu;
using user::MenuItem;

HMENU CreateMenu() { return user::NewMenu(false); }

HMENU CreatePopupMenu() { return user::NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  Menu* m = user::FindMenu(menu);
  if (!m) return FALSE;
  // A window keeps no dangling bar (its client area stays as it was).
  for (HWND hwnd : user::Descendants(user::Desktop())) {
    user::Window* w = user::Find(hwnd);
    if (w && !(w->style & WS_CHILD) && w->menu == menu) w->menu = nullptr;
  }
  user::DestroyTree(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return user::FindMenu(menu) ? TRUE : FALSE; }

HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResource(module, name, RT_MENU);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  std::vector<MenuTemplateItem> items;
  bool read = data && ReadMenuTemplate(data, SizeofResource(module, found), &items);
  // Freed only after parsing, because `data` points into the loaded resource.
  if (loaded) FreeResource(loaded);
  if (!read) return nullptr;
  HMENU menu = CreateMenu();
  // Fill may have added some items before failing; destroying the menu also removes the popups
  // already attached.
  if (menu && !user::Fill(menu, items)) {
    DestroyMenu(menu);
    return nullptr;
  }
  return menu;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR item) {
  Menu* m = user::FindMenu(menu);
  MenuItem made;
  if (!m || !user::MakeItem(menu, flags, id, item, &made)) return FALSE;
  m->items.push_back(std::move(made));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR item) {
  Menu* m = user::FindMenu(menu);
  if (!m) return FALSE;
  user::Place place;
  if (!user::Locate(menu, position, flags, &place)) {
    // By position, -1 or a position past the end appends.
    if (!(flags & MF_BYPOSITION)) return FALSE;
    // With three items, position 0xFFFFFFFF becomes index 3, the end of the list.
    place = user::Place{m, m->items.size()};
  }
  MenuItem made;
  if (!user::MakeItem(menu, flags, id, item, &made)) return FALSE;
  place.menu->items.insert(place.menu->items.begin() + static_cast<long>(place.index), std::move(made));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR item) {
  user::Place place;
  if (!user::Locate(menu, position, flags, &place)) return FALSE;
  MenuItem made;
  if (!user::MakeItem(menu, flags, id, item, &made)) return FALSE;
  MenuItem& old = place.menu->items[place.index];
  // The popup the item used to open goes, unless the new item opens it too.
  HMENU gone = (old.flags & MF_POPUP) && old.popup != made.popup ? old.popup : nullptr;
  // The whole item is replaced, including its check-mark bitmaps and layout rectangle. This comes
  // before the old popup is destroyed, so the item no longer names it by then.
  old = std::move(made);
  if (gone) DestroyMenu(gone);
  return TRUE;
}

namespace {

BOOL TakeOut(HMENU menu, UINT position, UINT flags, bool destroyPopup) {
  user::Place place;
  if (!user::Locate(menu, position, flags, &place)) return FALSE;
  // A copy, because the erase destroys the element and the popup handle is needed afterwards.
  MenuItem item = place.menu->items[place.index];
  place.menu->items.erase(place.menu->items.begin() + static_cast<long>(place.index));
  if (destroyPopup && (item.flags & MF_POPUP)) DestroyMenu(item.popup);
  return TRUE;
}

}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, true); }

// The popup of a removed item stays in the table, so the caller can attach it elsewhere or must
// destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, false); }

// `enable` carries both the new state and the MF_BYPOSITION choice for Locate. Returns the earlier
// gray and disable bits, so 0 means the item was enabled and -1 that it was not found.
int EnableMenuItem(HMENU menu, UINT id, UINT enable) {
  user::Place place;
  if (!user::Locate(menu, id, enable, &place)) return -1;
  MenuItem& item = place.menu->items[place.index];
  int previous = static_cast<int>(item.flags & (MF_GRAYED | MF_DISABLED));
  item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

int CheckMenuItem(HMENU menu, UINT id, UINT check) {
  user::Place place;
  if (!user::Locate(menu, id, check, &place)) return -1;
  MenuItem& item = place.menu->items[place.index];
  int previous = static_cast<int>(item.flags & MF_CHECKED);
  item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  user::Place place;
  if (!user::Locate(menu, position, flags, &place)) return FALSE;
  MenuItem& item = place.menu->items[place.index];
  item.unchecked = unchecked;
  item.checked = checked;
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = user::FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// Returns -1 for a popup item as well as for a bad position; a separator gives 0.
UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = user::FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = m->items[static_cast<size_t>(position)];
  return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

// Without a usable buffer it returns the text's length in bytes, not counting a terminator.
int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags) {
  user::Place place;
  if (!user::Locate(menu, id, flags, &place)) return 0;
  const MenuItem& item = place.menu->items[place.index];
  if (!buffer || size <= 0) return static_cast<int>(item.text.size());
  return static_cast<int>(Cp932CopyCut(buffer, item.text.c_str(), static_cast<size_t>(size)));
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = user::FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  const MenuItem& item = m->items[static_cast<size_t>(position)];
  return (item.flags & MF_POPUP) ? item.popup : nullptr;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  user::Place place;
  if (!user::Locate(menu, id, flags, &place)) return static_cast<UINT>(-1);
  const MenuItem& item = place.menu->items[place.index];
  UINT state = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_BITMAP | MF_MENUBARBREAK |
                             MF_MENUBREAK | MF_SEPARATOR | MF_OWNERDRAW | MF_HELP);
  if (item.flags & MF_POPUP) {
    Menu* sub = user::FindMenu(item.popup);
    UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
    // A popup's item count goes above the low byte, so flags from 0x100 up are dropped to make
    // room. A plain popup item with three entries gives 0x0310: MF_POPUP (0x10) below, 3 above.
    state = (state & 0xFF) | (count << 8);
  }
  return state;
}
