// Constants and symbol packing shared by the parser and the block writer.
#pragma once

#include <cstdint>

namespace lh {

constexpr int kLiteralCount = 256;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kNC = kLiteralCount + kMaxMatch - kMinMatch + 1;  // 510 literal/length symbols
constexpr int kNT = 19;                                         // code-length code symbols
constexpr int kTBits = 5;                                       // width of the T table's counts
constexpr int kCBits = 9;                                       // width of the C table's counts
constexpr int kMaxNP = 17;
constexpr int kMaxBlockSymbols = 65535;

// Window and position-table shape of one method.
struct MethodShape {
  int dictionaryBits;  // largest distance is 2^dictionaryBits
  int np;              // number of position classes
  int pbit;            // width of the P table's counts
};

// Returns true and fills `shape` for method 5, 6 or 7.
inline bool ShapeOfMethod(int method, MethodShape& shape) {
  switch (method) {
    case 5: shape = {13, 14, 4}; return true;
    case 6: shape = {15, 16, 5}; return true;
    case 7: shape = {16, 17, 5}; return true;
    default: return false;
  }
}

// A parsed symbol: the C symbol in the low 16 bits and, for a match, the
// distance minus one in the high 16 bits.
using Symbol = uint32_t;

// Returns the symbol of a literal byte.
inline Symbol LiteralSymbol(uint8_t byte) { return byte; }

// Returns the symbol of a match of `length` (3..256) at `distance` (1..65536).
inline Symbol MatchSymbol(int length, int distance) {
  return static_cast<uint32_t>(length - kMinMatch + kLiteralCount) |
         (static_cast<uint32_t>(distance - 1) << 16);
}

// Returns the C symbol (0..509) of a parsed symbol.
inline int CodeOf(Symbol s) { return static_cast<int>(s & 0xFFFF); }

// Returns the distance minus one of a match symbol.
inline uint32_t OffsetOf(Symbol s) { return s >> 16; }

// Returns the position class of an offset (distance minus one): 0 for 0, else
// its bit length.
inline int PositionClass(uint32_t offset) {
  return offset == 0 ? 0 : 32 - __builtin_clz(offset);
}

}  // namespace lh
