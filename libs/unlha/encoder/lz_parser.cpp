#include "lz_parser.h"

#include <algorithm>
#include <cstring>

namespace lh {

namespace {

constexpr int32_t kNil = INT32_MIN / 2;
// Bytes kept unparsed until the end of input: a match at the next position
// and the lazy look one byte further can both reach their longest.
constexpr int32_t kLookahead = kMaxMatch + 2;
// New input taken between slides of the window.
constexpr int32_t kBufferSpan = 1 << 18;
constexpr int kCompareSlack = 8;

inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Length of the common prefix of a and b, at most `limit`.
inline int CommonLength(const uint8_t* a, const uint8_t* b, int limit) {
  int len = 0;
  while (len + 8 <= limit) {
    uint64_t x = Load64(a + len) ^ Load64(b + len);
    if (x) return len + (__builtin_ctzll(x) >> 3);
    len += 8;
  }
  while (len < limit && a[len] == b[len]) ++len;
  return len;
}

}  // namespace

SearchEffort DefaultEffort(int dictionaryBits) {
  if (dictionaryBits <= 13) return {96, 32, 128, 64, 2048};
  return {128, 32, 128, 64, 4096};
}

LzParser::LzParser(int dictionaryBits, const SearchEffort& effort)
    : windowBits_(dictionaryBits),
      window_(int32_t{1} << dictionaryBits),
      effort_(effort),
      hashBits_(dictionaryBits + 2 > 16 ? 16 : dictionaryBits + 2),
      capacity_(window_ + kBufferSpan + kLookahead),
      head_(size_t{1} << hashBits_, kNil),
      prev_(size_t{2} << dictionaryBits, kNil),
      prevMask_((int32_t{2} << dictionaryBits) - 1) {
  buffer_.assign(static_cast<size_t>(capacity_) + kCompareSlack, 0);
}

size_t LzParser::Append(const uint8_t* data, size_t size) {
  if (end_ == capacity_) Slide();
  size_t take = std::min(size, static_cast<size_t>(capacity_ - end_));
  std::memcpy(buffer_.data() + end_, data, take);
  end_ += static_cast<int32_t>(take);
  return take;
}

void LzParser::Slide() {
  // A multiple of prev_'s size keeps every chain entry at its index.
  int32_t delta = (pos_ - window_) & ~prevMask_;
  if (delta <= 0) return;
  std::memmove(buffer_.data(), buffer_.data() + delta, static_cast<size_t>(end_ - delta));
  end_ -= delta;
  pos_ -= delta;
  inserted_ -= delta;
  auto rebase = [delta](int32_t& v) { v = v - delta >= 0 ? v - delta : kNil; };
  for (int32_t& v : head_) rebase(v);
  for (int32_t& v : prev_) rebase(v);
}

uint32_t LzParser::HashAt(int32_t pos) const {
  const uint8_t* p = buffer_.data() + pos;
  uint32_t v = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  return (v * 2654435761u) >> (32 - hashBits_);
}

void LzParser::Insert(int32_t pos) {
  if (pos + kMinMatch > end_) return;
  uint32_t h = HashAt(pos);
  prev_[pos & prevMask_] = head_[h];
  head_[h] = pos;
}

LzParser::Match LzParser::FindAndInsert(int32_t pos, int chain, int beat) {
  Match best{0, 0};
  if (pos + kMinMatch > end_) return best;
  uint32_t h = HashAt(pos);
  int32_t cand = head_[h];
  prev_[pos & prevMask_] = cand;
  head_[h] = pos;
  inserted_ = pos + 1;

  const int maxLen = std::min<int32_t>(kMaxMatch, end_ - pos);
  const int32_t limit = pos - window_;
  const uint8_t* here = buffer_.data() + pos;
  int bestLen = std::max(beat, kMinMatch - 1);
  while (cand >= limit && chain-- > 0) {
    const uint8_t* there = buffer_.data() + cand;
    if (there[bestLen] == here[bestLen] && there[0] == here[0]) {
      int len = CommonLength(there, here, maxLen);
      if (len > bestLen) {
        bestLen = len;
        best = {len, pos - cand};
        if (len >= effort_.niceLength || len >= maxLen) break;
      }
    }
    cand = prev_[cand & prevMask_];
  }
  if (best.length == kMinMatch && best.distance > effort_.farLength3) best = {0, 0};
  return best;
}

void LzParser::Parse(bool final, std::vector<Symbol>& out) {
  const uint8_t* buf = buffer_.data();
  for (;;) {
    int32_t avail = end_ - pos_;
    if (avail == 0 || (!final && avail < kLookahead)) break;

    Match cur = haveNext_ ? next_ : FindAndInsert(pos_, effort_.maxChain, 0);
    haveNext_ = false;
    if (cur.length < kMinMatch) {
      out.push_back(LiteralSymbol(buf[pos_]));
      ++pos_;
      continue;
    }
    if (cur.length < effort_.lazyLimit && pos_ + 1 < end_) {
      int chain = cur.length >= effort_.goodLength ? effort_.maxChain / 4 : effort_.maxChain;
      next_ = FindAndInsert(pos_ + 1, chain, cur.length);
      haveNext_ = true;
      if (next_.length > cur.length) {
        out.push_back(LiteralSymbol(buf[pos_]));
        ++pos_;
        continue;
      }
      haveNext_ = false;
    }
    out.push_back(MatchSymbol(cur.length, cur.distance));
    int32_t stop = pos_ + cur.length;
    for (int32_t p = std::max(inserted_, pos_ + 1); p < stop; ++p) Insert(p);
    inserted_ = std::max(inserted_, stop);
    pos_ = stop;
  }
}

}  // namespace lh
