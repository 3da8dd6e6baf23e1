// Global memory: blocks on the host heap named by small handle numbers, with
// lock counts, as the Windows 3.1 global heap hands them out.
#include "win16/kernel.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {

// One block of the global heap.
struct Block {
  void* address = nullptr; // the block's bytes on the host heap
  DWORD size = 0;          // the size that was asked for
  UINT flags = 0;          // GMEM_* flags of the allocation
  unsigned locks = 0;      // lock count of a moveable block
};

// Handle values below 32 never name a block, so they cannot be mistaken for
// the error numbers and stock values the program tests for.
constexpr uintptr_t kFirstHandle = 32;

// The display backend may run callbacks on its own thread.
std::mutex heapLock;
std::unordered_map<uintptr_t, Block> blocks;
std::map<const void*, uintptr_t> owners;  // block address -> handle
uintptr_t nextHandle = kFirstHandle;

Block* Find(HGLOBAL handle) {
  auto it = blocks.find(HANDLE_VALUE(handle));
  return it == blocks.end() ? nullptr : &it->second;
}

uintptr_t NewHandleValue() {
  // Handles are not reused at once, so a stale handle rarely names a new block.
  for (;;) {
    uintptr_t value = nextHandle++;
    if (nextHandle > 0xFFFFFFu) nextHandle = kFirstHandle;
    if (!blocks.count(value)) return value;
  }
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
  if (size == 0) return nullptr;
  void* address = (flags & GMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size);
  if (!address) return nullptr;
  std::lock_guard<std::mutex> guard(heapLock);
  uintptr_t value = NewHandleValue();
  blocks[value] = Block{address, size, flags & ~GMEM_MODIFY, 0};
  owners[address] = value;
  return MAKE_HANDLE(HGLOBAL, value);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD size, UINT flags) {
  std::lock_guard<std::mutex> guard(heapLock);
  Block* block = Find(handle);
  if (!block) return nullptr;
  if (flags & GMEM_MODIFY) {
    // Only the moveable and discardable bits change; the bytes stay.
    block->flags = (block->flags & ~(GMEM_MOVEABLE | GMEM_DISCARDABLE)) |
                   (flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE));
    return handle;
  }
  if (size == 0) return nullptr;
  void* address = std::realloc(block->address, size);
  if (!address) return nullptr;  // realloc left the old block as it was
  if (size > block->size && ((flags | block->flags) & GMEM_ZEROINIT)) {
    std::memset(static_cast<char*>(address) + block->size, 0, size - block->size);
  }
  owners.erase(block->address);
  owners[address] = HANDLE_VALUE(handle);
  block->address = address;
  block->size = size;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  std::lock_guard<std::mutex> guard(heapLock);
  Block* block = Find(handle);
  if (!block) return nullptr;
  // A fixed block is locked for good; only moveable blocks count their locks.
  if (block->flags & GMEM_MOVEABLE) ++block->locks;
  return block->address;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  std::lock_guard<std::mutex> guard(heapLock);
  Block* block = Find(handle);
  if (!block) return FALSE;
  if (block->locks > 0) --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  std::lock_guard<std::mutex> guard(heapLock);
  auto it = blocks.find(HANDLE_VALUE(handle));
  if (it == blocks.end()) return handle;
  owners.erase(it->second.address);
  std::free(it->second.address);
  blocks.erase(it);
  return nullptr;
}

DWORD GlobalSize(HGLOBAL handle) {
  std::lock_guard<std::mutex> guard(heapLock);
  Block* block = Find(handle);
  return block ? block->size : 0;
}

HGLOBAL GlobalHandle(const void* address) {
  std::lock_guard<std::mutex> guard(heapLock);
  auto it = owners.find(address);
  return it == owners.end() ? nullptr : MAKE_HANDLE(HGLOBAL, it->second);
}
