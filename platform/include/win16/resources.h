// Resources: the dialogs, menus, bitmaps, icons, cursors, string tables and
// accelerators that the resource compiler builds into a module, found by type
// and name, loaded into global memory, and read back into the structures the
// window system builds dialogs and menus from.
#pragma once

#include "win16/kernel.h"
#include "win16/types.h"

#include <string>
#include <vector>

#pragma GCC visibility push(default)

// ---- Names and types ------------------------------------------------------

// A numeric resource name or type in the place of a string.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
// True when `p` is a numeric name made by MAKEINTRESOURCE.
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)

WIN16_DECLARE_HANDLE(HRSRC);

// ---- Finding and loading --------------------------------------------------

// Finds the resource of `type` named `name` in `module`: a library handle from
// LoadLibrary names that library's resources, any other handle (null included)
// the program's own. Names and types are MAKEINTRESOURCE numbers, "#number"
// strings or names compared without regard to ASCII case. Returns the
// resource's handle, or null when the module has none of that type and name.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
// Copies the resource into a new moveable global block; returns the block
// (lock it with LockResource, free it with FreeResource), or null for a bad
// handle or when memory runs out.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
// The address of a loaded resource's bytes (its lock count goes up), or null.
void* LockResource(HGLOBAL loaded);
// Lowers the lock count of a loaded resource; TRUE while it stays locked.
#define UnlockResource(h) GlobalUnlock(h)
// Frees a loaded resource; returns FALSE (zero) on success, TRUE for a bad handle.
BOOL FreeResource(HGLOBAL loaded);
// The size of the resource's data in bytes, 0 for a bad handle.
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// Copies string `id` of `module`'s string tables into `buffer`, cut to at most
// `size` - 1 bytes without splitting a double-byte character, and terminates
// it. Returns the number of bytes copied (0 when there is no such string; the
// buffer then holds an empty string).
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// ---- Compiled resource tables -----------------------------------------------

// One resource of a compiled table (written by the resource compiler).
struct ResourceEntry {
  WORD type;         // RT_* number
  WORD id;           // the resource's number when `name` is null
  const char* name;  // the resource's cp932 name, or null for a numbered one
  const BYTE* data;  // its bytes, in the layout documented in HACKING.md
  DWORD size;        // their count
};

// The resources of one compiled script.
struct ResourceTable {
  const ResourceEntry* entries;
  size_t count;
};

// Enters `table` among the resources of the module whose code holds it (the
// program, or the library it was linked into). Generated code calls it while
// the module starts; a table entered twice is entered once.
void RegisterResourceTable(const ResourceTable* table);
// Removes `table` again (when its module is unloaded); handles found in it
// become invalid.
void UnregisterResourceTable(const ResourceTable* table);

// ---- Templates ------------------------------------------------------------

// A name in a template: a number, or a cp932 text.
struct TemplateName {
  WORD ordinal = 0;   // the number, or 0 when `text` is the name
  std::string text;   // the name; empty with ordinal 0 for "none"
};

// Class atoms of the built-in control classes.
#define CTLCLASS_BUTTON 0x80
#define CTLCLASS_EDIT 0x81
#define CTLCLASS_STATIC 0x82
#define CTLCLASS_LISTBOX 0x83
#define CTLCLASS_SCROLLBAR 0x84
#define CTLCLASS_COMBOBOX 0x85

// One control of a dialog template. Coordinates are dialog units.
struct DialogItemTemplate {
  WORD id = 0;               // control id (0xFFFF for -1)
  TemplateName className;    // a CTLCLASS_* ordinal or a class name
  TemplateName text;         // window text, or a resource number (ICON controls)
  DWORD style = 0;           // WS_* and class styles, defaults included
  DWORD exStyle = 0;         // WS_EX_* styles
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string creationData;  // bytes passed with WM_CREATE; usually empty
};

// A dialog template read back from a resource. Coordinates are dialog units.
struct DialogTemplate {
  DWORD style = 0;           // DS_SETFONT is set when a font is named
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;         // none, a number or a name
  TemplateName className;    // none (the dialog class), a number or a name
  std::string caption;       // cp932
  WORD pointSize = 0;        // 0 when the template names no font
  std::string faceName;      // cp932, empty without a font
  std::vector<DialogItemTemplate> items;  // in creation (tab) order
};

// Reads a compiled dialog template of `size` bytes. Returns FALSE (leaving
// `out` unspecified) when the data is truncated or malformed.
BOOL ReadDialogTemplate(const void* data, DWORD size, DialogTemplate* out);

// One item of a menu template; a popup has its items in `items`.
struct MenuTemplateItem {
  WORD flags = 0;            // MF_* as written (MF_POPUP, MF_SEPARATOR, ...), never MF_END
  WORD id = 0;               // command id; 0 for popups and separators
  std::string text;          // cp932, with its "&" and "\t" as written
  std::vector<MenuTemplateItem> items;
};

// Reads a compiled menu template into its top-level items. Returns FALSE when
// the data is truncated or malformed.
BOOL ReadMenuTemplate(const void* data, DWORD size, std::vector<MenuTemplateItem>* out);

// Accelerator flags.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

// One accelerator: a key (a virtual key with FVIRTKEY, else a character) and
// the command it sends.
struct AcceleratorEntry {
  WORD flags = 0;  // F* flags above
  WORD key = 0;
  WORD id = 0;
};

// Reads a compiled accelerator table. Returns FALSE when malformed.
BOOL ReadAcceleratorTable(const void* data, DWORD size, std::vector<AcceleratorEntry>* out);

// An icon or cursor image: top-down rows of 0xAARRGGBB pixels whose alpha is
// 0 (transparent) or 0xFF (opaque), and the hot spot (0, 0 for most icons).
struct ImageTemplate {
  WORD width = 0, height = 0;
  WORD hotX = 0, hotY = 0;
  std::vector<DWORD> pixels;  // width * height
};

// Reads a compiled icon or cursor. Returns FALSE when malformed.
BOOL ReadImageTemplate(const void* data, DWORD size, ImageTemplate* out);

#pragma GCC visibility pop
