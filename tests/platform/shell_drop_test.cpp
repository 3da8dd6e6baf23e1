// Reading a drop block: the names, their lengths, cut copies and the point.
#include "support/sandbox.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/styles.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds global memory blocks laid out as a drop header followed by file names, then checks what
// the drag-and-drop calls read back. Block copies both parts into one moveable allocation and
// leaves the caller to release it, through DragFinish or GlobalFree. Its default header puts the
// names at offset 8, straight after itself, and the drop point at (3, 4). The name strings are
// built with explicit lengths because they contain embedded zeros.
HGLOBAL Block(const std::string& names, DROPFILESHEADER header = {8, 3, 4, 0}) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(sizeof header + names.size()));
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, names.data(), names.size());
  GlobalUnlock(block);
  return block;
}

TEST(DragQueryFile, GivesTheCountEachNameAndItsLength) {
  std::string table = sj(u8"表");  // trail byte 0x5C
  HGLOBAL drop = Block(std::string("C:\\A.TXT\0C:\\", 12) + table + std::string("\0\0", 2));
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 8u);
  EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 5u);
  char name[304];
  EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), 5u);
  EXPECT_EQ(std::string(name), "C:\\" + table);
  // A short buffer never ends inside the double-byte character.
  EXPECT_EQ(DragQueryFile(drop, 1, name, 5), 3u);
  // Five bytes leave four for text beside the terminator. "C:\" takes three and the fourth could
  // hold just the lead byte of 表, so the copy stops at 3.
  EXPECT_STREQ(name, "C:\\");
  EXPECT_EQ(DragQueryFile(drop, 2, name, sizeof name), 0u);
  POINT p{};
  EXPECT_TRUE(DragQueryPoint(drop, &p));
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  DragFinish(drop);
  EXPECT_EQ(GlobalSize(drop), 0u);
}

// One bad detail voids the whole block: in the first case "C:\A" is ended properly but "C:\B" runs
// to the last byte, and the count is still 0, not 1.
TEST(DragQueryFile, AMalformedBlockHasNoNames) {
  struct Case {
    const char* what;
    HGLOBAL block;
  } cases[] = {
      {"names never ended", Block(std::string("C:\\A\0C:\\B", 9))},
      {"offset inside the header", Block(std::string("C:\\A\0\0", 6), DROPFILESHEADER{4, 0, 0, 0})},
      {"offset past the end", Block(std::string("C:\\A\0\0", 6), DROPFILESHEADER{200, 0, 0, 0})},
      {"not a block", reinterpret_cast<HGLOBAL>(uintptr_t{0x7777})},
  };
  for (const Case& c : cases) {
    char name[16] = "x";
    EXPECT_EQ(DragQueryFile(c.block, 0xFFFF, nullptr, 0), 0u) << c.what;
    EXPECT_EQ(DragQueryFile(c.block, 0, name, sizeof name), 0u) << c.what;
    GlobalFree(c.block);
  }
}

// FALSE does not mean the point is missing: it is written either way, negative x included, and the
// result comes from the header's last field, here 1.
TEST(DragQueryPoint, IsFalseForTheNonClientArea) {
  HGLOBAL drop = Block(std::string("C:\\A\0\0", 6), DROPFILESHEADER{8, -2, 7, 1});
  POINT p{};
  EXPECT_FALSE(DragQueryPoint(drop, &p));
  EXPECT_EQ(p.x, -2);
  EXPECT_EQ(p.y, 7);
  DragFinish(drop);
}

TEST(DragAcceptFiles, SetsAndClearsTheStyle) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "DropTarget";
  RegisterClass(&wc);
  HWND h = CreateWindow("DropTarget", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  DragAcceptFiles(h, TRUE);
  EXPECT_TRUE(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  DragAcceptFiles(h, FALSE);
  EXPECT_FALSE(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  HostResetWindowSystem();
}

}  // namespace
