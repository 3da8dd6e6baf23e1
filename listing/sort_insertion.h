// The order that the list's stable insertion sort produces, found in
// O(n log n). Insertion takes each item in turn (from the second), walks back
// over the run of items it sorts strictly before and lands in front of that
// run, except that when the run starts with an anchored item it lands right
// behind that item instead. Anchors make the result differ from a plain
// stable sort, so a listing with an anchor anywhere but in front is replayed
// insertion by insertion on a balanced tree; otherwise a stable sort gives
// the same order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sort_detail {

// A treap over positions of the sequence built so far. Each tree node is one
// item (numbered by its place in the input) and knows the smallest item of its
// subtree, so that "the last position whose item E does not sort before" is one
// walk from the root.
template <class Item, class Before>
class InsertionReplay {
 public:
  InsertionReplay(const std::vector<Item>& items, Before& before)
      : items_(items), before_(before), nodes_(items.size()) {}

  // Replays the insertions of every item; `anchored[i]` tells whether item i
  // is anchored. Returns the item numbers in their final order.
  std::vector<int32_t> Run(const std::vector<char>& anchored) {
    const int32_t n = static_cast<int32_t>(items_.size());
    for (int32_t i = 0; i < n; ++i) {
      nodes_[i] = Node{-1, -1, 1, NextPriority(), i};
      if (i == 0) {
        root_ = 0;
        continue;
      }
      const int32_t built = i;
      const int32_t last = LastNotAfter(items_[i]);
      int32_t position = built;
      if (last != built - 1) {
        const int32_t front = last + 1;  // the first item of the run E passes
        position = anchored[ItemAt(front)] ? front + 1 : front;
      }
      Insert(position, i);
    }
    std::vector<int32_t> order;
    order.reserve(n);
    InOrder(order);
    return order;
  }

 private:
  struct Node {
    int32_t left, right;  // children, -1 for none
    int32_t size;         // nodes in the subtree
    uint32_t priority;    // heap order of the treap
    int32_t least;        // an item of the subtree that no other item there sorts before
  };

  uint32_t NextPriority() {
    // xorshift32: a fixed seed keeps runs reproducible.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
  }

  int32_t Size(int32_t t) const { return t < 0 ? 0 : nodes_[t].size; }

  void Update(int32_t t) {
    Node& node = nodes_[t];
    node.size = 1 + Size(node.left) + Size(node.right);
    int32_t least = t;
    if (node.left >= 0 && before_(items_[nodes_[node.left].least], items_[least]))
      least = nodes_[node.left].least;
    if (node.right >= 0 && before_(items_[nodes_[node.right].least], items_[least]))
      least = nodes_[node.right].least;
    node.least = least;
  }

  // True when subtree `t` holds an item that `e` does not sort strictly before.
  bool HasNotAfter(int32_t t, const Item& e) const {
    return t >= 0 && !before_(e, items_[nodes_[t].least]);
  }

  // The last position (0-based) whose item `e` does not sort strictly before,
  // or -1 when `e` sorts before every item.
  int32_t LastNotAfter(const Item& e) const {
    int32_t t = root_;
    if (!HasNotAfter(t, e)) return -1;
    int32_t base = 0;
    for (;;) {
      const Node& node = nodes_[t];
      if (HasNotAfter(node.right, e)) {
        base += Size(node.left) + 1;
        t = node.right;
      } else if (!before_(e, items_[t])) {
        return base + Size(node.left);
      } else {
        t = node.left;
      }
    }
  }

  // The item at `position` (0-based, inside the sequence).
  int32_t ItemAt(int32_t position) const {
    int32_t t = root_;
    for (;;) {
      const int32_t left = Size(nodes_[t].left);
      if (position < left) {
        t = nodes_[t].left;
      } else if (position == left) {
        return t;
      } else {
        position -= left + 1;
        t = nodes_[t].right;
      }
    }
  }

  // Splits `t` into the first `count` positions and the rest.
  void Split(int32_t t, int32_t count, int32_t& first, int32_t& rest) {
    if (t < 0) {
      first = rest = -1;
      return;
    }
    if (Size(nodes_[t].left) < count) {
      Split(nodes_[t].right, count - Size(nodes_[t].left) - 1, nodes_[t].right, rest);
      first = t;
    } else {
      Split(nodes_[t].left, count, first, nodes_[t].left);
      rest = t;
    }
    Update(t);
  }

  int32_t Merge(int32_t a, int32_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (nodes_[a].priority > nodes_[b].priority) {
      nodes_[a].right = Merge(nodes_[a].right, b);
      Update(a);
      return a;
    }
    nodes_[b].left = Merge(a, nodes_[b].left);
    Update(b);
    return b;
  }

  void Insert(int32_t position, int32_t item) {
    int32_t first, rest;
    Split(root_, position, first, rest);
    root_ = Merge(Merge(first, item), rest);
  }

  void InOrder(std::vector<int32_t>& out) const {
    std::vector<int32_t> stack;
    int32_t t = root_;
    while (t >= 0 || !stack.empty()) {
      while (t >= 0) {
        stack.push_back(t);
        t = nodes_[t].left;
      }
      t = stack.back();
      stack.pop_back();
      out.push_back(t);
      t = nodes_[t].right;
    }
  }

  const std::vector<Item>& items_;
  Before& before_;
  std::vector<Node> nodes_;
  int32_t root_ = -1;
  uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace sort_detail

// Reorders `items` as the stable insertion sort would: `before(a, b)` is true
// when a sorts strictly before b (a strict weak order), `anchored(item)` marks
// items that nothing is inserted in front of. Throws std::bad_alloc when memory
// runs out, with `items` unchanged.
template <class Item, class Before, class Anchored>
void OrderByInsertion(std::vector<Item>& items, Before before, Anchored anchored) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<char> anchor(n);
  bool anchorBehindFront = false;
  for (size_t i = 0; i < n; ++i) {
    anchor[i] = anchored(items[i]) ? 1 : 0;
    if (i > 0 && anchor[i]) anchorBehindFront = true;
  }
  if (!anchorBehindFront) {
    // An anchor in front keeps its place and everything behind it is sorted
    // as if it were not there: nothing lands before it, and what would land
    // there lands right behind it, where a stable sort puts it too.
    std::stable_sort(items.begin() + (anchor[0] ? 1 : 0), items.end(), before);
    return;
  }
  sort_detail::InsertionReplay<Item, Before> replay(items, before);
  const std::vector<int32_t> order = replay.Run(anchor);
  std::vector<Item> sorted;
  sorted.reserve(n);
  for (int32_t i : order) sorted.push_back(items[i]);
  items.swap(sorted);
}
