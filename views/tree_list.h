// The nodes of a drive's directory tree: one record per directory (or
// archive file shown as a leaf), in tree order, with a cursor; their
// connector prefixes and their sort.
#pragma once

#include "win16/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of a node's connector prefix: three per level (a blank and a
// double-byte box-drawing character) for the deepest tree a 303-byte path
// can hold ("C:\" and 150 one-byte names), and the NUL.
constexpr size_t kTreeLinesSize = 3 * 151 + 1;

// One node: its full path, its depth (0 for the root) and its connector
// prefix. A fixed record copied by value.
struct TreeNode {
  char path[DOS_PATH_SIZE] = {};   // "C:\" for the root, "C:\WINDOWS\SYSTEM" below it
  char lines[kTreeLinesSize] = {}; // drawn before the label
  uint16_t depth = 0;
  // ATTR_DIRECTORY for a folder, the class word of an archive leaf, 0 when
  // not known (a node read from a tree file).
  uint32_t attributes = 0;
  uint16_t labelOffset = 0;        // where the label starts in `path`

  // The last component of `path` (the whole path for a root).
  const char* label() const { return path + labelOffset; }
  // Sets `path` (cut to 303 bytes at a character boundary) and its label.
  void SetPath(const char* text);
};

class TreeList {
 public:
  // Empties the list (cursor 0).
  void Clear();
  // Appends a copy of `node`; on an empty list it becomes the cursor node.
  void Append(const TreeNode& node);
  // Inserts `node` directly after node `index` (1-based; appended when
  // `index` is the last or out of range).
  void InsertAfter(int32_t index, const TreeNode& node);

  // Number of nodes.
  int32_t count() const { return static_cast<int32_t>(nodes_.size()); }
  // Node `index` (1-based, 1 ... count()).
  TreeNode& at(int32_t index) { return nodes_[static_cast<size_t>(index - 1)]; }
  const TreeNode& at(int32_t index) const { return nodes_[static_cast<size_t>(index - 1)]; }
  // The first node whose path equals `path` ignoring ASCII case, or 0.
  int32_t Find(const char* path) const;

  // The 1-based cursor index (0 when empty).
  int32_t cursor = 0;
  // The drive the tree describes (A = 1).
  int drive = 0;

  std::vector<TreeNode>& nodes() { return nodes_; }
  const std::vector<TreeNode>& nodes() const { return nodes_; }

 private:
  std::vector<TreeNode> nodes_;
};

// Gives every node its connector prefix: " │" under an ancestor that has
// siblings still to come, blanks under one that has none, " ├" before a node
// with a later sibling and " └" before a last child.
void ComputeLines(TreeList& tree);

// Orders the nodes so that each directory is directly followed by its
// subtree and siblings are in name order (TreePathLess), stably, then
// computes the lines; the cursor stays on the same path.
void SortTree(TreeList& tree);

// The tree order of two paths: bytes compared as unsigned values, ASCII
// letters upper-cased except a double-byte character's trail byte, and a
// backslash that is not a trail byte counted as 1.
bool TreePathLess(const char* a, const char* b);
