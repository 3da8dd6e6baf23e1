/*
 * Cuts the symbol stream into blocks greedily, one segment at a time. Add queues symbols and has
 * each full segment priced against the open block, which either absorbs it or is emitted to make
 * room for it. Finish must follow the last Add, or the open block is never handed out.
 */
#include "block_splitter.h"

namespace lh {

namespace {

// Symbols per segment: small enough to follow changes in the data, large
// enough that tables are worth comparing.
constexpr size_t kSegment = 4096;

}  // namespace

BlockSplitter::BlockSplitter(const MethodShape& shape, Emit emit) : shape_(shape), emit_(std::move(emit)) {}

void BlockSplitter::Add(const std::vector<Symbol>& symbols) {
  for (Symbol s : symbols) {
    pending_.push_back(s);
    if (pending_.size() - blockEnd_ == kSegment) DecideSegment(pending_.size());
  }
}

void BlockSplitter::Finish() {
  if (pending_.size() > blockEnd_) DecideSegment(pending_.size());
  if (blockEnd_ > 0) EmitBlock();
}

void BlockSplitter::DecideSegment(size_t end) {
  BlockStats segment;
  for (size_t i = blockEnd_; i < end; ++i) segment.Add(pending_[i]);
  if (blockEnd_ == 0) {
    block_ = segment;
    blockBits_ = BlockBits(block_, shape_);
    blockEnd_ = end;
    return;
  }
  if (block_.symbols + segment.symbols <= static_cast<uint32_t>(kMaxBlockSymbols)) {
    BlockStats merged = block_;
    merged.Merge(segment);
    uint64_t mergedBits = BlockBits(merged, shape_);
    // On a tie the segments are merged, which leaves fewer blocks.
    if (mergedBits <= blockBits_ + BlockBits(segment, shape_)) {
      block_ = merged;
      blockBits_ = mergedBits;
      blockEnd_ = end;
      return;
    }
  }
  // Taken first because EmitBlock resets blockEnd_ and moves the segment to the front: with
  // blockEnd_ 8192 and end 12288, the new open block is the first 4096 symbols.
  const size_t segmentLength = end - blockEnd_;
  EmitBlock();
  block_ = segment;
  blockBits_ = BlockBits(block_, shape_);
  blockEnd_ = segmentLength;
}

void BlockSplitter::EmitBlock() {
  // The pointer is valid only during the call, since the symbols are erased right after it.
  emit_(pending_.data(), blockEnd_, block_);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(blockEnd_));
  blockEnd_ = 0;
}

}  // namespace lh
