// The tree's nodes: their connector lines and their sort.
#include "views/tree_list.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Appends the nodes exactly in the order given and takes each depth from the caller, so a test can
// build unsorted trees or depths that do not fit their path.
TreeList Tree(const std::vector<std::pair<int, std::string>>& nodes) {
  TreeList tree;
  for (const auto& [depth, path] : nodes) {
    TreeNode node;
    node.SetPath(path.c_str());
    node.depth = static_cast<uint16_t>(depth);
    tree.Append(node);
  }
  return tree;
}

std::vector<std::string> Lines(const TreeList& tree) {
  std::vector<std::string> out;
  for (const TreeNode& node : tree.nodes()) out.push_back(node.lines);
  return out;
}

std::vector<std::string> Paths(const TreeList& tree) {
  std::vector<std::string> out;
  for (const TreeNode& node : tree.nodes()) out.push_back(node.path);
  return out;
}

// Each level below the root adds one three-byte column. A folder's own column shows whether a
// sibling follows; the columns before it show the same for its ancestors.
TEST(TreeLines, ConnectorsShowSiblingsStillToCome) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> nodes;
    std::vector<std::string> lines;  // UTF-8
  };
  // In the first case A still has B to come, so X below it starts with a bar. In the second A is
  // the last at its depth, so everything below it starts with three blanks, and X gets a branch
  // because Z follows, although Y stands between them.
  const Case cases[] = {
      {"a folder with a child, then its sibling",
       {{0, "C:\\"}, {1, "C:\\A"}, {2, "C:\\A\\X"}, {1, "C:\\B"}},
       {"", u8" ├", u8" │ └", u8" └"}},
      {"the last folder's subtree has blanks under it",
       {{0, "C:\\"}, {1, "C:\\A"}, {2, "C:\\A\\X"}, {3, "C:\\A\\X\\Y"}, {2, "C:\\A\\Z"}},
       {"", u8" └", u8"    ├", u8"    │ └", u8"    └"}},
      {"the root alone", {{0, "C:\\"}}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeList tree = Tree(c.nodes);
    ComputeLines(tree);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(sj(line));
    EXPECT_EQ(Lines(tree), expected);
  }
}

TEST(TreeLines, LabelsAreTheLastComponentAndTheWholeRoot) {
  // Node positions count from 1, so the root is at(1) and SYSTEM is at(3).
  TreeList tree = Tree({{0, "C:\\"}, {1, "C:\\WINDOWS"}, {2, "C:\\WINDOWS\\SYSTEM"}});
  EXPECT_STREQ(tree.at(1).label(), "C:\\");
  EXPECT_STREQ(tree.at(3).label(), "SYSTEM");
  // "表" ends in 0x5C: its trail byte is no separator.
  TreeNode node;
  // A bytewise search for the last backslash would stop inside this character and give an empty
  // label.
  node.SetPath(sj(u8"C:\\A\\表").c_str());
  EXPECT_EQ(std::string(node.label()), sj(u8"表"));
}

TEST(TreeLines, ADeepTreeKeepsItsLastColumnsInThePrefix) {
  // 150 levels below the root: the deepest a 303-byte path reaches.
  std::vector<std::pair<int, std::string>> nodes{{0, "C:\\"}};
  std::string path = "C:";
  for (int depth = 1; depth <= 150; ++depth) {
    path += "\\A";
    nodes.emplace_back(depth, path);
  }
  TreeList tree = Tree(nodes);
  ComputeLines(tree);
  const std::string last = tree.at(151).lines;
  // Nothing is cut at this depth: 150 levels of 3 bytes make 450, and the root adds none.
  EXPECT_EQ(last.size(), 150u * 3);
  EXPECT_EQ(last.substr(last.size() - 3), sj(u8" └"));
  // A depth no path can have still fits the prefix.
  TreeList deeper = Tree({{0, "C:\\"}, {400, "C:\\X"}});
  ComputeLines(deeper);
  // Strictly less, because the terminating zero needs a byte too.
  EXPECT_LT(std::string(deeper.at(2).lines).size(), kTreeLinesSize);
}

TEST(TreeSort, EachFolderIsFollowedByItsSubtreeAndSiblingsByName) {
  TreeList tree = Tree({{0, "C:\\"}, {1, "C:\\A B"}, {1, "C:\\b"}, {1, "C:\\A"}, {2, "C:\\A\\X"}, {1, "C:\\a-"}});
  // The cursor is a position, so the sort has to move it with its node: C:\A\X goes from 5 to 3.
  tree.cursor = 5;  // C:\A\X
  SortTree(tree);
  // The separator ranks below every other byte here. By plain byte values the space (0x20) would
  // come before the backslash (0x5C) and put "C:\A B" between C:\A and its child.
  EXPECT_EQ(Paths(tree), (std::vector<std::string>{"C:\\", "C:\\A", "C:\\A\\X", "C:\\A B", "C:\\a-", "C:\\b"}));
  EXPECT_EQ(tree.cursor, 3);
  // The sort also brings the connector lines up to date; the test never calls ComputeLines.
  EXPECT_EQ(Lines(tree)[2], sj(u8" │ └"));
}

TEST(TreeSort, ATrailByteThatLooksLikeABackslashOrALetterIsNotFolded) {
  // "表" is 0x95 0x5C: after 0x95 0x5A, not before it as a separator would
  // be. "バ" is 0x83 0x6F: after 0x83 0x50, not before it as an upper-cased
  // "o" would be.
  TreeList tree = Tree({{0, "C:\\"}, {1, sj(u8"C:\\表")}, {1, "C:\\\x95Z"}, {1, sj(u8"C:\\バ")}, {1, "C:\\\x83P"}});
  SortTree(tree);
  EXPECT_EQ(Paths(tree), (std::vector<std::string>{"C:\\", "C:\\\x83P", sj(u8"C:\\バ"), "C:\\\x95Z", sj(u8"C:\\表")}));
  EXPECT_TRUE(TreePathLess(sj(u8"C:\\A\\Z").c_str(), "C:\\A B"));
  // Paths that differ only in ASCII case are equal, so neither may be less than the other, as a
  // sort's ordering requires.
  EXPECT_FALSE(TreePathLess("C:\\a", "C:\\A"));
  EXPECT_FALSE(TreePathLess("C:\\A", "C:\\a"));
}

TEST(TreeList, FindIgnoresAsciiCaseAndInsertAfterKeepsOrder) {
  TreeList tree = Tree({{0, "C:\\"}, {1, "C:\\Work"}, {1, "C:\\Z"}});
  EXPECT_EQ(tree.Find("c:\\WORK"), 2);
  // Positions start at 1, which leaves 0 free to mean not found.
  EXPECT_EQ(tree.Find("C:\\none"), 0);
  TreeNode node;
  node.SetPath("C:\\Work\\NEW");
  node.depth = 2;
  tree.InsertAfter(2, node);
  // The first insertion made four nodes, so 4 is the last position. The same path goes in twice:
  // inserting does not look for duplicates.
  tree.InsertAfter(4, node);  // after the last: appended
  EXPECT_EQ(Paths(tree), (std::vector<std::string>{"C:\\", "C:\\Work", "C:\\Work\\NEW", "C:\\Z", "C:\\Work\\NEW"}));
}

}  // namespace
