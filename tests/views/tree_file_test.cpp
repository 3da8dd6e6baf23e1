// The tree file: its bytes, its reading with every kind of damage, and where
// it is looked for.
#include "views/tree_file.h"

#include "support/sandbox.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tree file written by hand: the header, the root, C:\A, C:\A\X, C:\B and
// a double-byte name whose trail byte is 0x5C.
const std::string kGolden = std::string("[KovraTreeFile 2.5]\r\n"
                                        "  0 \\\r\n"
                                        "  1 \\A\r\n"
                                        "  2 \\A\\X\r\n"
                                        "  1 \\B\r\n"
                                        "  2 \\B\\") +
                            "\x95\x5C" + "\r\n";

// Builds the five nodes that kGolden lists, in the same order, so that one tree serves both as
// what is written and as what must be read back.
TreeList GoldenTree(char letter) {
  TreeList tree;
  const std::vector<std::pair<int, std::string>> nodes = {
      {0, ""}, {1, "\\A"}, {2, "\\A\\X"}, {1, "\\B"}, {2, std::string("\\B\\") + "\x95\x5C"}};
  for (const auto& [depth, rest] : nodes) {
    TreeNode node;
    // The root carries an empty rest and still needs its backslash: with 'T', "" becomes "T:\"
    // while "\A\X" becomes "T:\A\X".
    node.SetPath((std::string(1, letter) + ":" + (rest.empty() ? "\\" : rest)).c_str());
    node.depth = static_cast<uint16_t>(depth);
    tree.Append(node);
  }
  return tree;
}

// Joins depth and path into one string such as "2 T:\A\X", so a single vector comparison checks
// depths, paths and order together.
std::vector<std::string> Paths(const TreeList& tree) {
  std::vector<std::string> out;
  for (const TreeNode& node : tree.nodes()) out.push_back(std::to_string(node.depth) + " " + node.path);
  return out;
}

// Drive numbers count from 1 for A:, so 20 is T:.
TEST(TreeFile, ASavedTreeHasTheGoldenBytesAndReadsBackTheSame) {
  SandboxDrive drive('T');
  TreeList tree = GoldenTree('T');
  ASSERT_TRUE(WriteTreeFile(tree, drive.dos("KOVRA_T.DIR").c_str()));
  // The stored paths start at the backslash and name no drive. The letter is put back on loading,
  // from the drive number that is passed in.
  EXPECT_EQ(drive.readFile("KOVRA_T.DIR"), kGolden);

  TreeList back;
  ASSERT_TRUE(LoadTreeFile(back, 20, drive.dos().c_str()));
  EXPECT_EQ(Paths(back), Paths(tree));
  EXPECT_EQ(back.drive, 20);
}

TEST(TreeFile, TheDrivesOwnFileComesBeforeTheProgramDirectorysOne) {
  SandboxDrive home('H');
  SandboxDrive disk('T');
  home.writeFile("kovra_t.dir", "[KovraTreeFile 2.5]\r\n  0 \\\r\n  1 \\HOME\r\n");
  TreeList tree;
  ASSERT_TRUE(LoadTreeFile(tree, 20, "H:\\"));
  EXPECT_EQ(Paths(tree), (std::vector<std::string>{"0 T:\\", "1 T:\\HOME"}));
  disk.writeFile("Kovra.dir", "[KovraTreeFile 2.5]\r\n  0 \\\r\n  1 \\DISK\r\n");
  ASSERT_TRUE(LoadTreeFile(tree, 20, "H:\\"));
  EXPECT_EQ(Paths(tree), (std::vector<std::string>{"0 T:\\", "1 T:\\DISK"}));
  char path[DOS_PATH_SIZE];
  ASSERT_TRUE(HomeTreeFilePath(path, "C:\\KOVRA", 3));
  EXPECT_STREQ(path, "C:\\KOVRA\\kovra_c.dir");
  // A root already ends in a backslash, so no second one is put in, while "C:\KOVRA" above gets
  // one.
  ASSERT_TRUE(HomeTreeFilePath(path, "C:\\", 1));
  EXPECT_STREQ(path, "C:\\kovra_a.dir");
  DriveTreeFilePath(path, 4);
  EXPECT_STREQ(path, "D:\\Kovra.dir");
  // The directory has 3 + 296 = 299 bytes; a separator and the 11 bytes of kovra_c.dir would make
  // 311, so the call must report failure.
  EXPECT_FALSE(HomeTreeFilePath(path, (std::string("C:\\") + std::string(296, 'A')).c_str(), 3));
}

TEST(TreeFile, WhatCanBeReadIsUsedAndTheRestLeftOut) {
  const std::string header = "[KovraTreeFile 2.5]\r\n";
  const std::string longPath = "  1 \\" + std::string(300, 'P');     // 303 bytes with "T:"
  const std::string tooLong = "  1 \\" + std::string(301, 'P');      // 304 bytes with "T:"
  struct Case {
    const char* name;
    std::string text;
    bool loaded;
    std::vector<std::string> nodes;
  };
  // Loading succeeds as soon as one node could be read: a valid header alone gives false, while a
  // bad line costs only itself. A depth must equal the number of path components, so "3 \A" is
  // dropped, and 99999999999 must not wrap into a usable value. The binary case passes its length
  // of 8 because the text begins with a zero byte, where a plain C string would end.
  const Case cases[] = {
      {"a foreign header", "[OtherTreeFile 1.0]\r\n  0 \\\r\n", false, {}},
      {"an empty file", "", false, {}},
      {"the header alone", header, false, {}},
      {"the header cut short", "[KovraTree", false, {}},
      {"a header with more after it", "[KovraTreeFile 2.5] extra\r\n  0 \\\r\n", true, {"0 T:\\"}},
      {"a truncated last line", header + "  0 \\\r\n  1 \\A\r\n  2 \\A\\", true, {"0 T:\\", "1 T:\\A"}},
      {"bare LF line ends", "[KovraTreeFile 2.5]\n  0 \\\n  1 \\A\n", true, {"0 T:\\", "1 T:\\A"}},
      {"a path of 303 bytes", header + "  0 \\\r\n" + longPath + "\r\n", true,
       {"0 T:\\", "1 T:\\" + std::string(300, 'P')}},
      {"a path of 304 bytes", header + "  0 \\\r\n" + tooLong + "\r\n  1 \\B\r\n", true, {"0 T:\\", "1 T:\\B"}},
      {"a line of 10,000 bytes", header + "  0 \\\r\n  1 \\" + std::string(10000, 'L') + "\r\n  1 \\B\r\n", true,
       {"0 T:\\", "1 T:\\B"}},
      {"a depth that is no number", header + "  0 \\\r\n  x \\A\r\n  1 \\B\r\n", true, {"0 T:\\", "1 T:\\B"}},
      {"a depth that does not match the path", header + "  0 \\\r\n  3 \\A\r\n  1 \\B\r\n", true, {"0 T:\\", "1 T:\\B"}},
      {"a huge depth", header + "  0 \\\r\n99999999999 \\A\r\n", true, {"0 T:\\"}},
      {"a path without its backslash", header + "  0 \\\r\n  1 A\r\n", true, {"0 T:\\"}},
      {"a doubled backslash", header + "  0 \\\r\n  2 \\A\\\\B\r\n", true, {"0 T:\\"}},
      {"a lone lead byte", header + "  0 \\\r\n  1 \\A\x81\r\n  1 \\B\r\n", true, {"0 T:\\", "1 T:\\B"}},
      {"a control character", header + "  0 \\\r\n  1 \\A\x01Z\r\n", true, {"0 T:\\"}},
      {"binary bytes", header + std::string("\0\xff\xfe\r\n\x81\r\n", 8) + "  0 \\\r\n", true, {"0 T:\\"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeList tree;
    // The size goes along with the pointer because the text may hold zero bytes.
    EXPECT_EQ(ParseTreeFile(c.text.data(), c.text.size(), 'T', tree), c.loaded);
    EXPECT_EQ(Paths(tree), c.nodes);
  }
}

TEST(TreeFile, AMissingOrUnwritableFileFailsQuietlyOrWithItsBox) {
  SandboxDrive drive('T');
  TreeList tree;
  EXPECT_FALSE(LoadTreeFile(tree, 20, "T:\\NOWHERE"));
  std::vector<std::string> boxes;
  // The hook answers in place of the user, so the failing write cannot wait on a box, and it keeps
  // the text for the checks below.
  HostSetMessageBoxHook([&](HWND, const char* text, const char*, UINT) {
    boxes.emplace_back(text);
    return IDOK;
  });
  EXPECT_FALSE(WriteTreeFile(GoldenTree('T'), "T:\\NOWHERE\\kovra_t.dir"));
  // The hook refers to the local vector, so it has to go before the function ends. It goes before
  // the ASSERT, which would return early on failure.
  HostSetMessageBoxHook({});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("NOWHERE"), std::string::npos);
  // A failed write must not create the missing directory.
  EXPECT_FALSE(drive.exists("NOWHERE"));
}

}  // namespace
