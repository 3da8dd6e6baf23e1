// Global memory: handles, zero-filling, reallocation, locks and freeing.
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Takes global memory blocks through their whole life: allocate, lock to get an address, fill or
// compare bytes, resize, unlock and free. AllBytes scans a range that leaves out its end, so 0 to
// 16 and 16 to 5000 join without overlap, and an empty range passes. Tests that expect zeroes
// first free blocks full of other bytes. The address has to be taken again after a reallocation,
// because the handle stays the same while the block may move.
bool AllBytes(const void* block, size_t from, size_t to, unsigned char value) {
  const unsigned char* bytes = static_cast<const unsigned char*>(block);
  for (size_t i = from; i < to; ++i) {
    if (bytes[i] != value) return false;
  }
  return true;
}

TEST(GlobalMemory, ZeroInitBlocksStartZeroedAndReportTheirSize) {
  // Dirty the heap first so that a fresh block is not zero by luck.
  for (int i = 0; i < 8; ++i) {
    HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, 1000);
    std::memset(GlobalLock(dirty), 0xCD, 1000);
    GlobalFree(dirty);
  }
  HGLOBAL block = GlobalAlloc(GHND, 1000);
  ASSERT_NE(block, nullptr);
  // Numbers below 32 serve as error answers in calls such as LoadLibrary, so a handle stays clear
  // of them.
  EXPECT_GE(HANDLE_VALUE(block), 32u);
  EXPECT_EQ(GlobalSize(block), 1000u);
  void* bytes = GlobalLock(block);
  ASSERT_NE(bytes, nullptr);
  EXPECT_TRUE(AllBytes(bytes, 0, 1000, 0));
  GlobalUnlock(block);
  // GlobalFree answers null on success and gives the handle back on failure.
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, SizeZeroGivesNoBlock) { EXPECT_EQ(GlobalAlloc(GHND, 0), nullptr); }

TEST(GlobalMemory, ReallocationKeepsTheContentsAndZeroesTheGrownPart) {
  HGLOBAL block = GlobalAlloc(GHND, 16);
  std::memset(GlobalLock(block), 0xAB, 16);
  GlobalUnlock(block);
  // Dirty blocks of the new size around, so the grown part is not zero by luck.
  std::vector<HGLOBAL> dirty;
  for (int i = 0; i < 4; ++i) {
    dirty.push_back(GlobalAlloc(GMEM_MOVEABLE, 5000));
    std::memset(GlobalLock(dirty.back()), 0xEE, 5000);
  }
  for (HGLOBAL d : dirty) GlobalFree(d);

  // GMEM_ZEROINIT concerns only the added bytes, 16 to 4999; the first 16 keep their 0xAB.
  ASSERT_EQ(GlobalReAlloc(block, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
  EXPECT_EQ(GlobalSize(block), 5000u);
  void* bytes = GlobalLock(block);
  EXPECT_TRUE(AllBytes(bytes, 0, 16, 0xAB));
  EXPECT_TRUE(AllBytes(bytes, 16, 5000, 0));
  GlobalUnlock(block);

  ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalSize(block), 8u);
  EXPECT_TRUE(AllBytes(GlobalLock(block), 0, 8, 0xAB));
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(GlobalMemory, HandleOfAnAddressNamesOnlyTheBlockStart) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
  char* bytes = static_cast<char*>(GlobalLock(block));
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_EQ(GlobalHandle(bytes + 1), nullptr);
  GlobalUnlock(block);
  ASSERT_EQ(GlobalReAlloc(block, 100000, GMEM_MOVEABLE), block);
  char* moved = static_cast<char*>(GlobalLock(block));
  EXPECT_EQ(GlobalHandle(moved), block);
  // If the block grew in place, the old address is still its start, so the old address is checked
  // only after a real move.
  if (moved != bytes) {
    EXPECT_EQ(GlobalHandle(bytes), nullptr);
  }
  GlobalUnlock(block);
  GlobalFree(block);
  // The address is only compared as a value here; its memory is already freed.
  EXPECT_EQ(GlobalHandle(moved), nullptr);
}

TEST(GlobalMemory, FixedBlocksStayLockedMoveableBlocksCountLocks) {
  HGLOBAL fixed = GlobalAlloc(GPTR, 32);
  void* first = GlobalLock(fixed);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(GlobalLock(fixed), first);
  // A fixed block keeps no lock count: unlocking answers FALSE and the address stays the same.
  EXPECT_FALSE(GlobalUnlock(fixed));
  EXPECT_EQ(GlobalLock(fixed), first);
  GlobalFree(fixed);

  HGLOBAL moveable = GlobalAlloc(GHND, 32);
  ASSERT_NE(GlobalLock(moveable), nullptr);
  ASSERT_NE(GlobalLock(moveable), nullptr);
  // TRUE means that locks remain. Two locks give TRUE, then FALSE at zero, and an extra unlock
  // answers FALSE as well.
  EXPECT_TRUE(GlobalUnlock(moveable));
  EXPECT_FALSE(GlobalUnlock(moveable));
  EXPECT_FALSE(GlobalUnlock(moveable));
  GlobalFree(moveable);
}

TEST(GlobalMemory, FreeingTwiceOrAnUnknownHandleFails) {
  HGLOBAL block = GlobalAlloc(GHND, 10);
  EXPECT_EQ(GlobalFree(block), nullptr);
  // No allocation comes in between, so the number cannot have been given to a new block.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalReAlloc(block, 20, GMEM_MOVEABLE), nullptr);
  HGLOBAL unknown = MAKE_HANDLE(HGLOBAL, 5);
  EXPECT_EQ(GlobalFree(unknown), unknown);
}

TEST(GlobalMemory, ModifyChangesFlagsOnly) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 10);
  std::memset(GlobalLock(block), 7, 10);
  // With GMEM_MODIFY the size argument is not used, so the 0 neither shrinks nor discards the ten
  // bytes.
  ASSERT_EQ(GlobalReAlloc(block, 0, GMEM_MODIFY | GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalSize(block), 10u);
  EXPECT_TRUE(AllBytes(GlobalLock(block), 0, 10, 7));
  EXPECT_FALSE(GlobalUnlock(block));  // moveable now: one lock, one unlock
  GlobalFree(block);
}

TEST(GlobalMemory, ThreadsAllocateAndFreeAtTheSameTime) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        // Sizes run from 1 to 300 and are never 0, which would give no block. For i = 43 and t =
        // 0, 301 % 300 + 1 = 2.
        DWORD size = static_cast<DWORD>(1 + (i * 7 + t) % 300);
        HGLOBAL block = GlobalAlloc(GHND, size);
        // The lock taken inside this condition is the one released on the next line.
        if (!block || GlobalSize(block) != size || GlobalHandle(GlobalLock(block)) != block) ++wrong;
        GlobalUnlock(block);
        if (GlobalFree(block) != nullptr) ++wrong;
      }
    });
  }
  // The counter is read only after all threads have ended, so no late fault is missed.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
