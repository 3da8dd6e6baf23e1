// The resource registry: the compiled tables of every module, entered by the
// generated code while the module starts, and FindResource, LoadResource and
// their companions over them.
#include "resources/resources_internal.h"

#include "kernel/kernel_internal.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One entered table.
struct Registration {
  const ResourceTable* table;
  std::string module;  // real host path of the library holding it; empty for the program
  size_t firstSlot;    // entries[i] has the handle firstSlot + i + 1
};

// A resource handle's target.
struct Slot {
  const ResourceEntry* entry;  // null once its table is removed
};

// The registry. Tables register from static initialisers of other modules and
// unregister from their static destructors, so it lives on the heap and is
// never destroyed, whatever order the host runs them in.
struct Registry {
  std::mutex lock;
  std::vector<Registration> tables;
  std::vector<Slot> slots;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

std::string RealPath(const char* path) {
  char resolved[PATH_MAX];
  if (!path || !*path || !realpath(path, resolved)) return std::string();
  return resolved;
}

// The module that holds `address`: empty for the program, else the real path
// of the shared object.
std::string ModuleOf(const void* address) {
  Dl_info info;
  struct link_map* map = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) {
    return std::string();
  }
  struct link_map* program = nullptr;
  if (void* self = dlopen(nullptr, RTLD_LAZY)) {
    dlinfo(self, RTLD_DI_LINKMAP, &program);
    dlclose(self);
  }
  if (map == program) return std::string();
  return RealPath(map->l_name);
}

// Resolves a module handle to the key its tables are entered under: a library
// loaded by LoadLibrary is its real host path; any other handle is the program.
bool ModuleKey(HINSTANCE module, std::string& key) {
  key.clear();
  std::string dosPath;
  if (!module || !kernel::LibraryDosPath(module, dosPath)) return true;
  std::string hostPath;
  if (HostPathFromDos(dosPath.c_str(), hostPath) != 0) return false;
  key = RealPath(hostPath.c_str());
  return !key.empty();
}

// The number that a "#123" string stands for, or -1.
long HashNumber(const char* text) {
  if (text[0] != '#' || !text[1]) return -1;
  long value = 0;
  for (const char* p = text + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return -1;
    value = value * 10 + (*p - '0');
    if (value > 0xFFFF) return -1;
  }
  return value;
}

bool NameMatches(LPCSTR wanted, const ResourceEntry& entry) {
  if (IS_INTRESOURCE(wanted)) return !entry.name && entry.id == LOWORD(wanted) && entry.id != 0;
  long number = HashNumber(wanted);
  if (number >= 0) return !entry.name && entry.id == number;
  return entry.name && lstrcmpi(wanted, entry.name) == 0;
}

bool TypeMatches(LPCSTR wanted, const ResourceEntry& entry) {
  if (IS_INTRESOURCE(wanted)) return entry.type == LOWORD(wanted);
  return HashNumber(wanted) == entry.type;
}

// The slot a handle names, or null. Call with the lock held.
const ResourceEntry* EntryOf(Registry& registry, HRSRC resource) {
  uintptr_t value = HANDLE_VALUE(resource);
  if (value == 0 || value > registry.slots.size()) return nullptr;
  return registry.slots[value - 1].entry;
}

}  // namespace

void RegisterResourceTable(const ResourceTable* table) {
  if (!table) return;
  std::string module = ModuleOf(table);
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (const Registration& entered : registry.tables) {
    if (entered.table == table) return;
  }
  size_t first = registry.slots.size();
  for (size_t i = 0; i < table->count; ++i) registry.slots.push_back(Slot{&table->entries[i]});
  registry.tables.push_back(Registration{table, module, first});
}

void UnregisterResourceTable(const ResourceTable* table) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (size_t t = 0; t < registry.tables.size(); ++t) {
    const Registration& entered = registry.tables[t];
    if (entered.table != table) continue;
    // Handles are never reused, so a stale one finds nothing.
    for (size_t i = 0; i < table->count; ++i) registry.slots[entered.firstSlot + i].entry = nullptr;
    registry.tables.erase(registry.tables.begin() + static_cast<long>(t));
    return;
  }
}

namespace resources {

bool FindEntry(HINSTANCE module, LPCSTR name, LPCSTR type, ResourceEntry* out) {
  HRSRC found = FindResource(module, name, type);
  if (!found) return false;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const ResourceEntry* entry = EntryOf(registry, found);
  if (!entry) return false;
  *out = *entry;
  return true;
}

}  // namespace resources

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
  if (!name || !type) return nullptr;
  std::string key;
  if (!ModuleKey(module, key)) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // The table entered first wins when two of one module hold the same name.
  for (const Registration& entered : registry.tables) {
    if (entered.module != key) continue;
    for (size_t i = 0; i < entered.table->count; ++i) {
      const ResourceEntry& entry = entered.table->entries[i];
      if (TypeMatches(type, entry) && NameMatches(name, entry)) {
        return MAKE_HANDLE(HRSRC, entered.firstSlot + i + 1);
      }
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const ResourceEntry* entry = EntryOf(registry, resource);
  if (!entry || entry->size == 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, entry->size);
  if (!block) return nullptr;
  void* bytes = GlobalLock(block);
  std::memcpy(bytes, entry->data, entry->size);
  GlobalUnlock(block);
  return block;
}

void* LockResource(HGLOBAL loaded) { return loaded ? GlobalLock(loaded) : nullptr; }

BOOL FreeResource(HGLOBAL loaded) {
  if (!loaded) return TRUE;
  return GlobalFree(loaded) == nullptr ? FALSE : TRUE;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const ResourceEntry* entry = EntryOf(registry, resource);
  return entry ? entry->size : 0;
}
