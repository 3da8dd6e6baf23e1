// Window handles: 16-bit numbers, never 0, from this process's own block,
// never reused while the window they named is alive.
#include "user/handles.h"

#include "ipc/ipc.h"

#include <mutex>
#include <unordered_map>

namespace user {
namespace {

using ipc::kBlockSize;

std::mutex& TableLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}
std::unordered_map<unsigned, Window*>& Table() {
  static auto* table = new std::unordered_map<unsigned, Window*>;
  return *table;
}
unsigned nextOffset = 0;

}  // namespace

HWND AllocateHandle(Window* w) {
  // The desktop registry hands each process its own block, so handles are
  // unique among all processes; the first window joins it.
  unsigned base = ipc::HandleBlock();
  std::lock_guard<std::mutex> guard(TableLock());
  auto& table = Table();
  for (unsigned tries = 0; tries < kBlockSize; ++tries) {
    unsigned value = base + nextOffset;
    nextOffset = (nextOffset + 1) % kBlockSize;
    // 0xFFFF is HWND_BROADCAST, never a window of its own.
    if (value == 0xFFFF || table.count(value)) continue;
    table[value] = w;
    return MAKE_HANDLE(HWND, value);
  }
  return nullptr;
}

void ReleaseHandle(HWND hwnd) {
  std::lock_guard<std::mutex> guard(TableLock());
  Table().erase(static_cast<unsigned>(HANDLE_VALUE(hwnd)));
}

Window* LookupHandle(HWND hwnd) {
  uintptr_t v = HANDLE_VALUE(hwnd);
  if (v == 0 || v > 0xFFFF) return nullptr;
  std::lock_guard<std::mutex> guard(TableLock());
  auto it = Table().find(static_cast<unsigned>(v));
  return it == Table().end() ? nullptr : it->second;
}

void ResetHandles() {
  std::lock_guard<std::mutex> guard(TableLock());
  Table().clear();
  nextOffset = 0;
}

}  // namespace user
