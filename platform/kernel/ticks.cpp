// GetTickCount: milliseconds of the host's monotonic clock, or of a clock a
// test moves by hand, so timer sequences run without sleeping.
#include "kernel/kernel_internal.h"

#include "win16/host.h"
#include "win16/kernel.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace {

std::atomic<bool> testClock{false};
std::atomic<DWORD> testNow{0};

}  // namespace

namespace kernel {

bool TestClockRunning() { return testClock.load(std::memory_order_relaxed); }

}  // namespace kernel

DWORD GetTickCount() {
  if (testClock.load(std::memory_order_relaxed)) return testNow.load(std::memory_order_relaxed);
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);
}

void HostUseTestClock(bool use, DWORD start) {
  testNow.store(start);
  testClock.store(use);
}

void HostAdvanceTestClock(DWORD ms) { testNow.fetch_add(ms); }
