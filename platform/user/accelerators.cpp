// Accelerator tables: loaded once per resource, and key presses matched
// against them with the shift, control and alt keys as the entries ask.
#include "win16/accelerators.h"

#include "resources/resources_internal.h"
#include "win16/keys.h"
#include "win16/messages.h"
#include "win16/user.h"

#include <map>
#include <vector>

namespace {

// Table handles are numbered from here.
constexpr uintptr_t kFirstTable = 0x40000;

struct Tables {
  std::vector<std::vector<AcceleratorEntry>> tables;  // kFirstTable + index
  std::map<const BYTE*, uintptr_t> byData;            // resource bytes -> handle
};

Tables& TheTables() {
  static Tables* tables = new Tables;  // shared for the whole process
  return *tables;
}

const std::vector<AcceleratorEntry>* Find(HACCEL handle) {
  Tables& t = TheTables();
  uintptr_t value = HANDLE_VALUE(handle);
  if (value < kFirstTable || value - kFirstTable >= t.tables.size()) return nullptr;
  return &t.tables[value - kFirstTable];
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

// Whether one entry stands for `msg`.
bool Matches(const AcceleratorEntry& e, const MSG& msg) {
  bool alt = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR || Down(VK_MENU);
  if (e.flags & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.wParam != e.key) return false;
    return Down(VK_SHIFT) == ((e.flags & FSHIFT) != 0) && Down(VK_CONTROL) == ((e.flags & FCONTROL) != 0) &&
           alt == ((e.flags & FALT) != 0);
  }
  // A character entry: the character typed, with Alt only when it asks.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return msg.wParam == e.key && (msg.message == WM_SYSCHAR) == ((e.flags & FALT) != 0);
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name) {
  ResourceEntry entry;
  if (!name || !resources::FindEntry(module, name, RT_ACCELERATOR, &entry)) return nullptr;
  Tables& t = TheTables();
  auto known = t.byData.find(entry.data);
  if (known != t.byData.end()) return MAKE_HANDLE(HACCEL, known->second);
  std::vector<AcceleratorEntry> table;
  if (!ReadAcceleratorTable(entry.data, entry.size, &table)) return nullptr;
  t.tables.push_back(std::move(table));
  uintptr_t value = kFirstTable + t.tables.size() - 1;
  t.byData[entry.data] = value;
  return MAKE_HANDLE(HACCEL, value);
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, MSG* msg) {
  const std::vector<AcceleratorEntry>* table = Find(handle);
  if (!table || !msg || !hwnd || !IsWindow(hwnd)) return 0;
  for (const AcceleratorEntry& e : *table) {
    if (!Matches(e, *msg)) continue;
    SendMessage(hwnd, WM_COMMAND, e.id, MAKELONG(0, 1));
    return 1;
  }
  return 0;
}
