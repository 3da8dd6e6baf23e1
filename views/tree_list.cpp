#include "views/tree_list.h"

#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// The connector pieces, three bytes each in cp932.
const char kVertical[] = " \x84\xA0";  // " │"
const char kBranch[] = " \x84\xA5";    // " ├"
const char kLast[] = " \x84\xA4";      // " └"
const char kBlank[] = "   ";

bool SameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// The sort key of each byte of `path`, written into `out` (NUL-terminated).
void SortKey(const char* path, unsigned char* out) {
  size_t i = 0;
  bool trail = false;
  for (; path[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (trail) {
      out[i] = c;
      trail = false;
      continue;
    }
    if (IsDBCSLeadByte(c)) {
      trail = true;
      out[i] = c;
    } else if (c == '\\') {
      out[i] = 1;
    } else {
      out[i] = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }
  }
  out[i] = 0;
}

}  // namespace

void TreeNode::SetPath(const char* text) {
  Cp932CopyCut(path, text, sizeof path);
  size_t length = std::strlen(path);
  if (length == 3 && path[1] == ':') {
    labelOffset = 0;
    return;
  }
  const char* slash = Cp932FindLastByte(path, '\\');
  labelOffset = static_cast<uint16_t>(slash ? slash - path + 1 : 0);
}

void TreeList::Clear() {
  nodes_.clear();
  cursor = 0;
}

void TreeList::Append(const TreeNode& node) {
  nodes_.push_back(node);
  if (cursor == 0) cursor = 1;
}

void TreeList::InsertAfter(int32_t index, const TreeNode& node) {
  if (index < 1 || index >= count()) {
    Append(node);
    return;
  }
  nodes_.insert(nodes_.begin() + index, node);
}

int32_t TreeList::Find(const char* path) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (SameIgnoringCase(nodes_[i].path, path)) return static_cast<int32_t>(i + 1);
  return 0;
}

void ComputeLines(TreeList& tree) {
  std::vector<TreeNode>& nodes = tree.nodes();
  size_t n = nodes.size();
  // Whether each node has a later sibling: walking backwards, `pending[d]`
  // tells whether the first node after this point that is not deeper than d
  // has depth d exactly.
  std::vector<char> later(n, 0);
  std::vector<char> pending;
  for (size_t k = n; k-- > 0;) {
    size_t d = nodes[k].depth;
    if (pending.size() <= d) pending.resize(d + 1, 0);
    later[k] = pending[d];
    pending[d] = 1;
    std::fill(pending.begin() + static_cast<std::ptrdiff_t>(d) + 1, pending.end(), 0);
  }
  // Walking forwards, `open[d]` tells whether the current ancestor at depth
  // d has a later sibling (a level without one draws the vertical line).
  std::vector<char> open;
  constexpr size_t kColumns = (kTreeLinesSize - 1) / 3;
  for (size_t k = 0; k < n; ++k) {
    TreeNode& node = nodes[k];
    size_t d = node.depth;
    if (open.size() <= d) open.resize(d + 1, 1);
    open[d] = later[k];
    std::fill(open.begin() + static_cast<std::ptrdiff_t>(d) + 1, open.end(), 1);
    char* out = node.lines;
    if (d > 0) {
      // A tree deeper than the prefix can show keeps its last columns.
      size_t first = d > kColumns ? d - kColumns + 1 : 1;
      for (size_t level = first; level < d; ++level, out += 3)
        std::memcpy(out, open[level] ? kVertical : kBlank, 3);
      std::memcpy(out, k + 1 == n || !later[k] ? kLast : kBranch, 3);
      out += 3;
    }
    *out = '\0';
  }
}

bool TreePathLess(const char* a, const char* b) {
  unsigned char ka[DOS_PATH_SIZE + 1], kb[DOS_PATH_SIZE + 1];
  SortKey(a, ka);
  SortKey(b, kb);
  return std::strcmp(reinterpret_cast<const char*>(ka), reinterpret_cast<const char*>(kb)) < 0;
}

void SortTree(TreeList& tree) {
  std::vector<TreeNode>& nodes = tree.nodes();
  char remembered[DOS_PATH_SIZE] = {};
  if (tree.cursor >= 1 && tree.cursor <= tree.count()) std::strcpy(remembered, tree.at(tree.cursor).path);
  // The keys once per node, then a stable sort of the order.
  std::vector<std::vector<unsigned char>> keys(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    keys[i].resize(std::strlen(nodes[i].path) + 1);
    SortKey(nodes[i].path, keys[i].data());
  }
  std::vector<size_t> order(nodes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return std::strcmp(reinterpret_cast<const char*>(keys[x].data()),
                       reinterpret_cast<const char*>(keys[y].data())) < 0;
  });
  std::vector<TreeNode> sorted;
  sorted.reserve(nodes.size());
  for (size_t i : order) sorted.push_back(nodes[i]);
  nodes.swap(sorted);
  ComputeLines(tree);
  int32_t found = remembered[0] ? tree.Find(remembered) : 0;
  tree.cursor = found ? found : (tree.count() ? 1 : 0);
}
