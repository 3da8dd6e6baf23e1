// Dropped files handed to another process's window: the drop block is
// copied into a new block on the receiving side, which reads it with
// DragQueryFile; the sender's block is handed over.
#include "ipc_child.h"
#include "support/sandbox.h"

namespace {

using ipc_test::Desktop;
using ipc_test::HexBytes;
using ipc_test::Instance;

// A drop block at (x, y) holding `paths`.
HGLOBAL MakeDrop(const std::vector<std::string>& paths, short x, short y, bool ended = true) {
  std::string names;
  for (const std::string& p : paths) names += p + '\0';
  if (ended) names += '\0';
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(sizeof(DROPFILESHEADER) + names.size()));
  auto* bytes = static_cast<char*>(GlobalLock(block));
  DROPFILESHEADER header{sizeof(DROPFILESHEADER), x, y, 0};
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, names.data(), names.size());
  GlobalUnlock(block);
  return block;
}

TEST_F(Desktop, DroppedFilesReachAnotherProcessInOrder) {
  // The first name's trail byte is a backslash.
  std::vector<std::string> paths = {"C:\\DIR\\" + sj(u8"表.TXT"), "D:\\A B\\LONGNAME.DOC", "E:\\X"};
  for (bool posted : {true, false}) {
    Instance& a = Start(1);
    HGLOBAL drop = MakeDrop(paths, 5, -6);
    if (posted) {
      ASSERT_TRUE(PostMessage(a.main, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0));
    } else {
      EXPECT_EQ(SendMessage(a.child, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
    }
    // The target owns its copy; the sender's block went with the message.
    EXPECT_EQ(GlobalSize(drop), 0u) << posted;
    ASSERT_NE(WaitForLine(a, "point"), "") << posted;
    std::vector<std::string> got;
    for (const std::string& line : Lines(a)) {
      if (line.compare(0, 5, "drop ") == 0) got.push_back(line.substr(5));
    }
    EXPECT_EQ(got, (std::vector<std::string>{HexBytes(paths[0]), HexBytes(paths[1]), HexBytes(paths[2])})) << posted;
    EXPECT_EQ(WaitForLine(a, "point"), "point 5 -6 1") << posted;
    Kill(a, true);
  }
}

TEST_F(Desktop, TenThousandLongNamesReachAnotherProcessWhole) {
  // Some three megabytes: far more than one read of the socket brings.
  std::vector<std::string> paths;
  char number[16];
  for (int i = 0; i < 10000; ++i) {
    std::snprintf(number, sizeof number, "\\F%05d.TXT", i);
    paths.push_back("C:\\" + std::string(280, 'D') + number);
  }
  Instance& a = Start(4);
  HGLOBAL drop = MakeDrop(paths, 1, 2);
  ASSERT_TRUE(PostMessage(a.main, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0));
  EXPECT_EQ(GlobalSize(drop), 0u);
  ASSERT_EQ(WaitForLine(a, "point"), "point 1 2 1");
  std::vector<std::string> got;
  for (const std::string& line : Lines(a)) {
    if (line.compare(0, 5, "drop ") == 0) got.push_back(line.substr(5));
  }
  ASSERT_EQ(got.size(), paths.size());
  for (size_t i = 0; i < paths.size(); i += 1111) EXPECT_EQ(got[i], HexBytes(paths[i])) << i;
  EXPECT_EQ(got.back(), HexBytes(paths.back()));
  Kill(a, true);
}

TEST_F(Desktop, AMalformedDropBlockStaysWithTheSender) {
  Instance& a = Start(2);
  HGLOBAL drop = MakeDrop({"C:\\NO-END"}, 0, 0, false);
  // The block's last name has its NUL but the list has no empty name.
  auto* bytes = static_cast<char*>(GlobalLock(drop));
  bytes[GlobalSize(drop) - 1] = 'X';
  GlobalUnlock(drop);
  EXPECT_FALSE(PostMessage(a.main, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0));
  EXPECT_NE(GlobalSize(drop), 0u);
  GlobalFree(drop);
  // Nothing reached the instance, which still answers.
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, ipc_test::kNumberCommand, 0), 2);
  for (const std::string& line : Lines(a)) EXPECT_NE(line.compare(0, 5, "drop "), 0) << line;
}

TEST_F(Desktop, AWindowThatTookNoDropsGetsNone) {
  // Its extra windows never called DragAcceptFiles: nobody there would free
  // the block.
  Instance& a = Start(3, 1);
  HWND other = reinterpret_cast<HWND>(uintptr_t{a.handles.at(0)});
  HGLOBAL drop = MakeDrop({"C:\\A.TXT"}, 0, 0);
  // A post goes out at once; the receiver drops it without a copy.
  PostMessage(other, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  if (GlobalSize(drop) != 0) GlobalFree(drop);
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, ipc_test::kNumberCommand, 0), 3);
  for (const std::string& line : Lines(a)) EXPECT_NE(line.compare(0, 5, "drop "), 0) << line;
}

}  // namespace
