// One static-Huffman block: its statistics, its tables, its exact size and
// its bits.
#pragma once

#include "bit_writer.h"
#include "lh_format.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh {

// Symbol frequencies of a stretch of parsed symbols.
struct BlockStats {
  uint32_t c[kNC] = {};
  uint32_t p[kMaxNP] = {};
  uint64_t extraBits = 0;  // position extra bits, the same however the block is coded
  uint32_t symbols = 0;

  // Counts one parsed symbol.
  void Add(Symbol s) {
    ++symbols;
    int code = CodeOf(s);
    ++c[code];
    if (code >= kLiteralCount) {
      int cls = PositionClass(OffsetOf(s));
      ++p[cls];
      if (cls >= 2) extraBits += cls - 1;
    }
  }
  // Adds the counts of another stretch.
  void Merge(const BlockStats& other);
};

// The tables of one block, ready to write.
struct BlockPlan {
  uint8_t cLength[kNC];
  uint16_t cCode[kNC];
  uint8_t pLength[kMaxNP];
  uint16_t pCode[kMaxNP];
  uint8_t tLength[kNT];
  uint16_t tCode[kNT];
  int cSingle = -1;  // the only C symbol when the C table has one, else -1
  int pSingle = -1;  // likewise for P (0 when the block has no match)
  int tSingle = -1;
  int cSent = 0;     // C lengths sent
  // The C lengths as T symbols: low 8 bits the symbol, high bits its extra value.
  std::vector<uint32_t> cTableRuns;
};

// Builds the tables for `stats` and returns the block's exact size in bits.
uint64_t PlanBlock(const BlockStats& stats, const MethodShape& shape, BlockPlan& plan);

// Returns the exact size in bits of a block with these statistics.
uint64_t BlockBits(const BlockStats& stats, const MethodShape& shape);

// Writes one block: the symbol count, the three tables, then the symbols.
void WriteBlock(const Symbol* symbols, size_t count, const BlockPlan& plan, const MethodShape& shape,
                BitWriter& out);

}  // namespace lh
