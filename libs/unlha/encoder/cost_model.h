// Running estimates of what literals and matches cost in bits, from the
// symbols parsed so far.
#pragma once

#include "lh_format.h"

#include <cstdint>

namespace lh {

// Bit costs learnt from recent symbols; refreshed every few thousand symbols
// so that they follow the data the way the block tables will.
class CostModel {
 public:
  // Starts from flat guesses for a table of `np` position classes.
  explicit CostModel(int np);

  // Counts one parsed symbol, refreshing the costs at fixed intervals.
  void Count(Symbol s) {
    ++cFreq_[CodeOf(s)];
    if (CodeOf(s) >= kLiteralCount) ++pFreq_[PositionClass(OffsetOf(s))];
    if (++sinceRefresh_ == kRefreshInterval) Refresh();
  }

  // Returns the cost of one literal byte.
  float Literal(uint8_t byte) const { return cCost_[byte]; }

  // Returns the cost of a match of `length` at `distance`, extra bits included.
  float Match(int length, int distance) const {
    int cls = PositionClass(static_cast<uint32_t>(distance - 1));
    return cCost_[length - kMinMatch + kLiteralCount] + pCost_[cls];
  }

 private:
  static constexpr int kRefreshInterval = 4096;
  void Refresh();

  int np_;
  uint32_t cFreq_[kNC] = {};
  uint32_t pFreq_[kMaxNP] = {};
  float cCost_[kNC];
  float pCost_[kMaxNP];  // the class's code and its extra bits
  int sinceRefresh_ = 0;
};

}  // namespace lh
