// The KERNEL file handle table: small handle numbers, each holding a host
// descriptor, and the last DOS error of the file calls.
#include "kernel/kernel_internal.h"

#include "win16/kernel.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace kernel {
namespace {

// Handles 0-4 are the standard DOS devices, never handed out; handles stay
// within 16 bits as a Windows 3.1 program expects.
constexpr HFILE kFirstHandle = 5;
constexpr HFILE kLastHandle = 0xFFFF;

std::mutex tableLock;
std::vector<OpenHandle> slots;  // slot i is handle kFirstHandle + i; fd -1 = free
std::atomic<unsigned> lastDosError{0};

OpenHandle* Slot(HFILE file) {
  if (file < kFirstHandle || file > kLastHandle) return nullptr;
  size_t index = static_cast<size_t>(file - kFirstHandle);
  if (index >= slots.size() || slots[index].fd < 0) return nullptr;
  return &slots[index];
}

}  // namespace

unsigned SetLastDosError(unsigned error) {
  lastDosError.store(error);
  return error;
}

HFILE AddFile(int fd, Access access) {
  std::lock_guard<std::mutex> guard(tableLock);
  size_t index = 0;
  // The lowest free number is reused, as DOS does.
  while (index < slots.size() && slots[index].fd >= 0) ++index;
  if (static_cast<HFILE>(index) > kLastHandle - kFirstHandle) return HFILE_ERROR;
  if (index == slots.size()) slots.emplace_back();
  slots[index] = OpenHandle{};
  slots[index].fd = fd;
  slots[index].access = access;
  return kFirstHandle + static_cast<HFILE>(index);
}

bool LookupFile(HFILE file, OpenHandle* out) {
  std::lock_guard<std::mutex> guard(tableLock);
  OpenHandle* slot = Slot(file);
  if (!slot) return false;
  if (out) *out = *slot;
  return true;
}

bool TakeFirstChange(HFILE file) {
  std::lock_guard<std::mutex> guard(tableLock);
  OpenHandle* slot = Slot(file);
  if (!slot || slot->changed) return false;
  slot->changed = true;
  return true;
}

bool KeepFileTime(HFILE file, WORD date, WORD time) {
  std::lock_guard<std::mutex> guard(tableLock);
  OpenHandle* slot = Slot(file);
  if (!slot) return false;
  slot->timeSet = true;
  slot->writtenAfterTime = false;
  slot->date = date;
  slot->time = time;
  return true;
}

void NoteWriteAfterTime(HFILE file) {
  std::lock_guard<std::mutex> guard(tableLock);
  if (OpenHandle* slot = Slot(file)) slot->writtenAfterTime = true;
}

bool RemoveFile(HFILE file, OpenHandle* out) {
  std::lock_guard<std::mutex> guard(tableLock);
  OpenHandle* slot = Slot(file);
  if (!slot) return false;
  if (out) *out = *slot;
  *slot = OpenHandle{};
  while (!slots.empty() && slots.back().fd < 0) slots.pop_back();
  return true;
}

}  // namespace kernel

unsigned GetLastDosError() { return kernel::lastDosError.load(); }
