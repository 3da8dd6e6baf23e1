// Code lengths and canonical codes of the block tables.
#include "unlha/encoder/huffman.h"

#include "lh_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <vector>

namespace {

// Each code of length len takes 2^(limit - len) of the 2^limit possible bit strings, so a complete
// prefix code sums to exactly 2^limit. Lengths {3, 3, 2, 1} with limit 16 give 8192 + 8192 + 16384
// + 32768 = 65536. No length may exceed the limit, or the shift count turns negative.
uint64_t KraftSum(const std::vector<uint8_t>& lengths, int limit) {
  uint64_t sum = 0;
  for (uint8_t len : lengths)
    if (len) sum += uint64_t{1} << (limit - len);
  return sum;
}

// Frequencies {1, 1, 2, 4} with lengths {3, 3, 2, 1} cost 3 + 3 + 4 + 4 = 14 bits. Unused symbols
// have length 0 and add nothing.
uint64_t Cost(const std::vector<uint32_t>& freq, const std::vector<uint8_t>& lengths) {
  uint64_t bits = 0;
  for (size_t s = 0; s < freq.size(); ++s) bits += uint64_t{freq[s]} * lengths[s];
  return bits;
}

// The cost of an unlimited Huffman code, by the textbook merge of the two
// lightest weights.
uint64_t OptimalCost(const std::vector<uint32_t>& freq) {
  // std::greater turns the queue into a min-heap, so top() is the lightest weight.
  std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<uint64_t>> heap;
  for (uint32_t f : freq)
    if (f) heap.push(f);
  uint64_t cost = 0;
  while (heap.size() > 1) {
    uint64_t a = heap.top();
    heap.pop();
    uint64_t b = heap.top();
    heap.pop();
    // A merge puts one more bit on everything below it, so the merged weights add up to the total
    // cost: {1, 1, 2, 4} gives 2 + 4 + 8 = 14. With fewer than two weights the cost stays 0.
    cost += a + b;
    heap.push(a + b);
  }
  return cost;
}

std::vector<uint8_t> Lengths(const std::vector<uint32_t>& freq, int limit, int* used = nullptr) {
  std::vector<uint8_t> lengths(freq.size());
  int n = BuildCodeLengths(freq.data(), static_cast<int>(freq.size()), limit, lengths.data());
  if (used) *used = n;
  return lengths;
}

}  // namespace

TEST(HuffmanLengths, SkewedFrequenciesAreCutToTheLimitAndStayComplete) {
  struct Case {
    int symbols;
    int limit;
  };
  for (Case c : {Case{30, 16}, Case{40, 16}, Case{510, 16}, Case{19, 7}, Case{17, 5}}) {
    // Fibonacci weights give the deepest possible tree.
    std::vector<uint32_t> freq(c.symbols);
    uint32_t a = 1, b = 1;
    for (int s = 0; s < c.symbols; ++s) {
      freq[s] = a;
      // Added in 64 bits and capped at 2^30 to stay within uint32_t. Only the case of 510 symbols
      // gets that far; its weights are all equal from symbol 44 on.
      uint32_t next = std::min<uint64_t>(uint64_t{a} + b, 1u << 30);
      a = b;
      b = next;
    }
    int used = 0;
    std::vector<uint8_t> lengths = Lengths(freq, c.limit, &used);
    EXPECT_EQ(used, c.symbols);
    EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), c.limit);
    EXPECT_EQ(KraftSum(lengths, c.limit), uint64_t{1} << c.limit) << c.symbols << " symbols, limit " << c.limit;
    for (int s = 0; s < c.symbols; ++s) EXPECT_GT(lengths[s], 0) << s;
  }
}

TEST(HuffmanLengths, WithinTheLimitTheCodeIsOptimal) {
  lhtest::Random r(5);
  for (int round = 0; round < 300; ++round) {
    const int count = 2 + static_cast<int>(r.Below(509));
    std::vector<uint32_t> freq(count);
    for (auto& f : freq) f = r.Below(3) == 0 ? 0 : 1 + r.Below(r.Below(2) ? 10 : 100000);
    // These two increments may hit the same symbol, so a round can still end up with a single used
    // symbol.
    freq[r.Below(count)] += 1;
    freq[r.Below(count)] += 1;
    int used = 0;
    std::vector<uint8_t> lengths = Lengths(freq, 16, &used);
    // With one symbol every length is zero and there is no code to check.
    if (used < 2) continue;
    EXPECT_EQ(KraftSum(lengths, 16), uint64_t{1} << 16) << "round " << round;
    for (int s = 0; s < count; ++s) EXPECT_EQ(lengths[s] > 0, freq[s] > 0) << "round " << round;
    // Without a binding limit the code is a true Huffman code; with one it
    // can only cost more.
    std::vector<uint8_t> unlimited = Lengths(freq, 60);
    EXPECT_EQ(Cost(freq, unlimited), OptimalCost(freq)) << "round " << round;
    if (*std::max_element(unlimited.begin(), unlimited.end()) <= 16)
      EXPECT_EQ(Cost(freq, lengths), OptimalCost(freq)) << "round " << round;
    else
      EXPECT_GT(Cost(freq, lengths), OptimalCost(freq)) << "round " << round;
  }
}

TEST(HuffmanLengths, SmallCasesHaveTheKnownLengths) {
  EXPECT_EQ(Lengths({1, 1, 2, 4}, 16), (std::vector<uint8_t>{3, 3, 2, 1}));
  EXPECT_EQ(Lengths({5, 0, 5}, 16), (std::vector<uint8_t>{1, 0, 1}));
  // Under a limit of 2 four symbols all get 2 bits, however skewed.
  EXPECT_EQ(Lengths({1, 1, 2, 400}, 2), (std::vector<uint8_t>{2, 2, 2, 2}));
}

TEST(HuffmanLengths, FewerThanTwoSymbolsLeaveEveryLengthZero) {
  // Starts at a value that is no valid count, so the check below proves that it was set.
  int used = -1;
  EXPECT_EQ(Lengths({0, 0, 0}, 16, &used), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(used, 0);
  EXPECT_EQ(Lengths({0, 9, 0}, 16, &used), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(used, 1);
}

// Each next code is the previous one plus 1, shifted left by the growth in length: 0, then (0 + 1)
// << 1 = 10, then 110, then 1110, and 1111 for the second symbol of length 4. Symbols 1 and 5 have
// length 0, and their codes are not looked at.
TEST(CanonicalCodes, ShorterCodesComeFirstAndEqualLengthsGoBySymbol) {
  const std::vector<uint8_t> lengths = {3, 0, 2, 4, 1, 0, 4};
  std::vector<uint16_t> codes(lengths.size());
  MakeCanonicalCodes(lengths.data(), static_cast<int>(lengths.size()), codes.data());
  EXPECT_EQ(codes[4], 0b0);
  EXPECT_EQ(codes[2], 0b10);
  EXPECT_EQ(codes[0], 0b110);
  EXPECT_EQ(codes[3], 0b1110);
  EXPECT_EQ(codes[6], 0b1111);
}
