// LZSS parsing with hash chains and lazy matching over a sliding window.
#pragma once

#include "cost_model.h"
#include "lh_format.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh {

// How hard the match search works.
struct SearchEffort {
  int maxChain;   // candidates tried per position
  int goodLength; // a pending match this long quarters the lazy search
  int niceLength; // a match this long ends the search
  int lazyLimit;  // a match this long is taken without a lazy look
  float minSavings; // bits a match must save over its literals to be taken
};

// Returns the search effort used for a method's window.
SearchEffort DefaultEffort(int dictionaryBits);

// Turns a byte stream into literal and match symbols. The symbols depend
// only on the bytes, never on how they were handed over.
class LzParser {
 public:
  // Sets up a window of 2^dictionaryBits bytes.
  LzParser(int dictionaryBits, const SearchEffort& effort);

  // Buffers up to `size` bytes and returns how many were taken (0 only when
  // the buffered input must be parsed first).
  size_t Append(const uint8_t* data, size_t size);

  // Parses the buffered input into `out`. Without `final` it keeps back the
  // last bytes that a later Append could still extend into a longer match.
  void Parse(bool final, std::vector<Symbol>& out);

 private:
  struct Match {
    int length;
    int distance;
  };

  void Slide();
  uint32_t Hash3At(int32_t pos) const;
  uint32_t Hash4At(int32_t pos) const;
  void Prefetch(int32_t pos) const;
  void Insert(int32_t pos);
  Match FindAndInsert(int32_t pos, int chain, int beat);
  float Savings(const Match& m, int32_t at) const;
  void Emit(Symbol s, std::vector<Symbol>& out);

  int32_t window_;
  SearchEffort effort_;
  int hashBits_;
  std::vector<uint8_t> buffer_;   // the window, then the input not yet parsed
  int32_t capacity_;
  int32_t end_ = 0;               // bytes held
  int32_t pos_ = 0;               // next byte to parse
  int32_t inserted_ = 0;          // positions below this are in the hash chains
  std::vector<int32_t> head3_;    // the latest position of each 3-byte hash
  std::vector<int32_t> head_;     // the latest position of each 4-byte hash
  std::vector<int32_t> prev_;     // the 4-byte chains, by position modulo twice the window
  int32_t prevMask_;
  bool haveNext_ = false;         // the lazy look's match at pos_ is cached
  Match next_{0, 0};
  CostModel costs_;
};

}  // namespace lh
