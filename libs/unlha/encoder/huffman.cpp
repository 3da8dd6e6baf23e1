#include "huffman.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Leaf {
  uint32_t freq;
  int symbol;
};

// Depths of an unlimited Huffman tree over leaves sorted by rising frequency,
// by the two-queue method; depth[i] belongs to leaves[i].
void TreeDepths(const std::vector<Leaf>& leaves, std::vector<int>& depth) {
  const int n = static_cast<int>(leaves.size());
  // Nodes 0..n-1 are the leaves, n..2n-2 the merged nodes in creation order.
  std::vector<uint64_t> weight(2 * n - 1);
  std::vector<int> parent(2 * n - 1, -1);
  for (int i = 0; i < n; ++i) weight[i] = leaves[i].freq;
  int nextLeaf = 0, nextNode = n, made = n;
  auto takeSmallest = [&]() {
    // Ties go to the leaf, which keeps the tree shallow.
    if (nextLeaf < n && (nextNode >= made || weight[nextLeaf] <= weight[nextNode])) return nextLeaf++;
    return nextNode++;
  };
  while (made < 2 * n - 1) {
    int a = takeSmallest();
    int b = takeSmallest();
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
    ++made;
  }
  std::vector<int> nodeDepth(2 * n - 1, 0);
  for (int i = 2 * n - 3; i >= 0; --i) nodeDepth[i] = nodeDepth[parent[i]] + 1;
  depth.assign(nodeDepth.begin(), nodeDepth.begin() + n);
}

}  // namespace

int BuildCodeLengths(const uint32_t* freq, int count, int limit, uint8_t* lengths) {
  std::memset(lengths, 0, count);
  std::vector<Leaf> leaves;
  for (int s = 0; s < count; ++s)
    if (freq[s] > 0) leaves.push_back({freq[s], s});
  const int used = static_cast<int>(leaves.size());
  if (used < 2) return used;

  std::stable_sort(leaves.begin(), leaves.end(),
                   [](const Leaf& a, const Leaf& b) { return a.freq < b.freq; });
  std::vector<int> depth;
  TreeDepths(leaves, depth);

  // Count leaves per length, clamping the deep ones, then restore the Kraft
  // sum to exactly 2^limit in units of the longest code.
  std::vector<int> perLength(limit + 1, 0);
  for (int d : depth) ++perLength[std::min(d, limit)];
  int64_t kraft = 0;
  for (int len = 1; len <= limit; ++len) kraft += int64_t{perLength[len]} << (limit - len);
  const int64_t full = int64_t{1} << limit;
  while (kraft > full) {
    // Lengthen one code of the deepest level below the limit.
    int len = limit - 1;
    while (perLength[len] == 0) --len;
    --perLength[len];
    ++perLength[len + 1];
    kraft -= int64_t{1} << (limit - len - 1);
  }
  while (kraft < full) {
    // Shorten the deepest code whose gain still fits the gap.
    int len = limit;
    while (perLength[len] == 0 || (int64_t{1} << (limit - len)) > full - kraft) --len;
    --perLength[len];
    ++perLength[len - 1];
    kraft += int64_t{1} << (limit - len);
  }

  // The most frequent symbols take the shortest codes.
  int index = used - 1;
  for (int len = 1; len <= limit; ++len)
    for (int k = 0; k < perLength[len]; ++k) lengths[leaves[index--].symbol] = static_cast<uint8_t>(len);
  return used;
}

void MakeCanonicalCodes(const uint8_t* lengths, int count, uint16_t* codes) {
  int perLength[kMaxCodeLength + 2] = {};
  for (int s = 0; s < count; ++s) ++perLength[lengths[s]];
  perLength[0] = 0;
  uint32_t next[kMaxCodeLength + 2] = {};
  uint32_t code = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    code = (code + perLength[len - 1]) << 1;
    next[len] = code;
  }
  for (int s = 0; s < count; ++s)
    codes[s] = lengths[s] ? static_cast<uint16_t>(next[lengths[s]]++) : 0;
}
