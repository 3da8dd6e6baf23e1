// Reads arbitrary bytes as a tree file, directly and through the text file
// layer, then draws its lines and sorts it: every node must stay inside its
// fields and be a path the tree can name.
#include "views/tree_file.h"
#include "views/tree_list.h"

#include "tests/fuzz/fuzz_drive.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void CheckTree(const TreeList& tree) {
  for (const TreeNode& node : tree.nodes()) {
    if (strnlen(node.path, sizeof node.path) >= sizeof node.path) std::abort();
    if (strnlen(node.lines, sizeof node.lines) >= sizeof node.lines) std::abort();
    if (node.path[0] != 'F' || node.path[1] != ':' || node.path[2] != '\\') std::abort();
    if (node.depth > 150 || node.labelOffset > std::strlen(node.path)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TreeList tree;
  ParseTreeFile(reinterpret_cast<const char*>(data), size, 'F', tree);
  CheckTree(tree);
  ComputeLines(tree);
  CheckTree(tree);
  SortTree(tree);
  CheckTree(tree);

  WriteFuzzFile("kovra_f.dir", data, size);
  TreeList loaded;
  LoadTreeFile(loaded, 6, "F:\\");
  if (loaded.count() != tree.count()) std::abort();
  return 0;
}
