// Chooses where the Huffman blocks begin and end.
#pragma once

#include "block_writer.h"
#include "lh_format.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace lh {

// Gathers parsed symbols into segments and merges each segment into the open
// block when one block codes them in fewer bits than two; hands every
// finished block to `emit`.
class BlockSplitter {
 public:
  using Emit = std::function<void(const Symbol* symbols, size_t count, const BlockStats& stats)>;

  // Sets up a splitter for a method's position table.
  BlockSplitter(const MethodShape& shape, Emit emit);

  // Takes parsed symbols; full segments are decided at once.
  void Add(const std::vector<Symbol>& symbols);

  // Decides the last partial segment and emits the open block.
  void Finish();

 private:
  void DecideSegment(size_t end);
  void EmitBlock();

  MethodShape shape_;
  Emit emit_;
  std::vector<Symbol> pending_;  // the open block, then the undecided segment
  size_t blockEnd_ = 0;          // pending_[0, blockEnd_) is the open block
  BlockStats block_;
  uint64_t blockBits_ = 0;
};

}  // namespace lh
